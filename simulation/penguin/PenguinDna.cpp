/*
 * Gives the body colour for a growth form and mixes two parents' DNA into a child's. Crossover
 * changes neither parent: it builds a new element and hands it to the callback, if there is one.
 */
#include "simulation/penguin/PenguinDna.h"

#include "engine/core/Log.h"
#include "framework/utility/RandomManager.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;

engine::Color PenguinDna::BodyColor(PooledObjType penguinType) const {
  switch (penguinType) {
    case PooledObjType::Penguin01: return dnaElement_.EggBodyColor;
    case PooledObjType::Penguin02: return dnaElement_.ChildBodyColor;
    case PooledObjType::Penguin03: return dnaElement_.AdultBodyColor;
    default: break;
  }
  // Any form other than the three above gets white and a warning.
  engine::Log::warning("正しくない体色を返しています");
  return {1, 1, 1, 1};
}

// Draws 0 or 1, so each parent is equally likely.
bool PenguinDna::randInherit() { return CommonMorvel::RandomManager::Instance().IntRandomRangeIncludeMax(0, 1) == 0; }

void PenguinDna::Crossover(const PenguinDna& otherDna, const std::function<void(const PenguinDnaElement&)>& cb) const {
  const PenguinDnaElement& mine = dnaElement_;
  const PenguinDnaElement& other = otherDna.DnaElement();
  // The coins are thrown in this order; each picks one parent for its group.
  const PenguinDnaElement& colors = randInherit() ? mine : other;
  const PenguinDnaElement& scale = randInherit() ? mine : other;
  const PenguinDnaElement& product = randInherit() ? mine : other;
  const PenguinDnaElement& amount = randInherit() ? mine : other;
  const PenguinDnaElement& hidden = randInherit() ? mine : other;
  // If the first coin picks mine and the second other, all three form colours are mine and the
  // size is the other's. The shader type and the three durations are not drawn: the type is
  // Standard and the durations are mine, so it matters on which parent this is called.
  PenguinDnaElement child(colors.EggBodyColor, colors.ChildBodyColor, colors.AdultBodyColor,
                          PenguinDnaSetting::ShaderType::Standard, scale.BodyScale, product.ProductType,
                          amount.ProductAmount, hidden.HiddenType, mine.DurationToChild, mine.DurationToAdult,
                          mine.DurationToDie);
  if (cb) cb(child);
}

}  // namespace HomeScene
