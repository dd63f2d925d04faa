/*
 * Converts a penguin's genome between named fields and the flat float list kept in the save.
 * ToFloatList and FromFloatList must use the same slot for each field, or saved penguins change.
 * FromFloatList does not judge the values it casts, so a list from a save file has to pass
 * CheckFloatList first, as PenguinData::FromJson arranges.
 */
#include "simulation/data/PenguinDnaElement.h"

#include <cmath>
#include <fmt/format.h>

namespace HomeScene {

namespace {
using D = PenguinDnaElement::Def;
constexpr std::size_t at(D d) { return static_cast<std::size_t>(d); }
// Drops the fraction toward zero: 2.9 gives 2 and -0.5 gives 0. The value must fit an int, as the
// cast is undefined otherwise.
int truncated(float v) { return static_cast<int>(std::trunc(v)); }
}  // namespace

// The type is written HomeScene::ProductType because the member of the same name hides it inside
// the class.
PenguinDnaElement::PenguinDnaElement(engine::Color eggBodyColor, engine::Color childBodyColor,
                                     engine::Color adultBodyColor, PenguinDnaSetting::ShaderType shaderType,
                                     float bodyScale, HomeScene::ProductType productType, int productionAmount,
                                     PenguinHiddenType hiddenType, float durationToChild, float durationToAdult,
                                     float durationToDie)
    : EggBodyColor(eggBodyColor),
      ChildBodyColor(childBodyColor),
      AdultBodyColor(adultBodyColor),
      ShaderType(shaderType),
      BodyScale(bodyScale),
      ProductType(productType),
      ProductAmount(productionAmount),
      HiddenType(hiddenType),
      DurationToChild(durationToChild),
      DurationToAdult(durationToAdult),
      DurationToDie(durationToDie) {}

// Colour alpha has no slot and is lost here. Enums and the amount travel as floats, which hold
// whole numbers exactly up to 16777216; an amount of 16777217 would come back as 16777216.
std::vector<float> PenguinDnaElement::ToFloatList() const {
  std::vector<float> l(Num, 0.0f);
  l[at(D::E01_eggColor_r)] = EggBodyColor.r;
  l[at(D::E02_eggColor_g)] = EggBodyColor.g;
  l[at(D::E03_eggColor_b)] = EggBodyColor.b;
  l[at(D::E04_childColor_r)] = ChildBodyColor.r;
  l[at(D::E05_childColor_g)] = ChildBodyColor.g;
  l[at(D::E06_childColor_b)] = ChildBodyColor.b;
  l[at(D::E07_adultColor_r)] = AdultBodyColor.r;
  l[at(D::E08_adultColor_g)] = AdultBodyColor.g;
  l[at(D::E09_adultColor_b)] = AdultBodyColor.b;
  l[at(D::E10_shaderNum)] = static_cast<float>(ShaderType);
  l[at(D::E11_bodyScale)] = BodyScale;
  l[at(D::E12_productType)] = static_cast<float>(ProductType);
  l[at(D::E13_productionAmount)] = static_cast<float>(ProductAmount);
  l[at(D::E14_hiddenType)] = static_cast<float>(HiddenType);
  l[at(D::E15_durataionToChild)] = DurationToChild;
  l[at(D::E16_durataionToAdult)] = DurationToAdult;
  l[at(D::E17_durataionToDie)] = DurationToDie;
  return l;
}

PenguinDnaElement PenguinDnaElement::FromFloatList(const std::vector<float>& list) {
  // Slots beyond the end of a short list read as 0 instead of running past it.
  auto v = [&](D d) { return at(d) < list.size() ? list[at(d)] : 0.0f; };
  // The arguments are positional and several neighbours are plain floats, so a swapped pair would
  // still compile. Alpha is set to 1 for all three colours.
  return PenguinDnaElement(
      {v(D::E01_eggColor_r), v(D::E02_eggColor_g), v(D::E03_eggColor_b), 1.0f},
      {v(D::E04_childColor_r), v(D::E05_childColor_g), v(D::E06_childColor_b), 1.0f},
      {v(D::E07_adultColor_r), v(D::E08_adultColor_g), v(D::E09_adultColor_b), 1.0f},
      static_cast<PenguinDnaSetting::ShaderType>(truncated(v(D::E10_shaderNum))), v(D::E11_bodyScale),
      static_cast<HomeScene::ProductType>(truncated(v(D::E12_productType))), truncated(v(D::E13_productionAmount)),
      static_cast<PenguinHiddenType>(truncated(v(D::E14_hiddenType))), v(D::E15_durataionToChild),
      v(D::E16_durataionToAdult), v(D::E17_durataionToDie));
}

// Returns an empty string for a usable list, otherwise the reason. The length test comes first
// because the later checks index fixed slots without a bounds test. Slots in the messages count
// from 0, so E10 is slot 9.
std::string PenguinDnaElement::CheckFloatList(const std::vector<float>& list) {
  if (list.size() != static_cast<std::size_t>(Num))
    return fmt::format("the genome has {} numbers instead of {}", list.size(), Num);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!std::isfinite(list[i])) return fmt::format("genome slot {} is not a finite number", i);
  auto inRange = [&](D d, int count) {
    float f = list[at(d)];
    // With a count of 3, 2.9 passes and becomes 2, 3.0 fails, and -0.5 passes because it truncates
    // to 0.
    return f > -1.0f && f < static_cast<float>(count);  // truncates to 0 .. count-1
  };
  if (!inRange(D::E10_shaderNum, PenguinDnaSetting::ShaderTypeCount)) return "genome slot 9 names no shader";
  if (!inRange(D::E12_productType, ProductTypeCount)) return "genome slot 11 names no coin colour";
  if (!inRange(D::E14_hiddenType, 2)) return "genome slot 13 names no hidden type";
  // 2147483520 is the largest float below 2 to the power 31. Refusing it and anything larger in
  // size, of either sign, keeps the cast to int in FromFloatList defined.
  if (std::fabs(list[at(D::E13_productionAmount)]) >= 2147483520.0f) return "genome slot 12 is out of range";
  return {};
}

// Enums are printed by name and colours to three decimals, so this text is for reading in logs and
// cannot restore exact values.
std::string PenguinDnaElement::DebugString() const {
  auto c = [](const engine::Color& k) { return fmt::format("({:.3f}, {:.3f}, {:.3f}, {:.3f})", k.r, k.g, k.b, k.a); };
  return fmt::format(
      "EggBodyColor:{} ChildBodyColor:{} AdultBodyColor:{} ShaderType:{} BodyScale:{} ProductType:{} "
      "ProductAmount:{} HiddenType:{} DurationToChild:{} DurationToAdult:{} DurationToDie:{}",
      c(EggBodyColor), c(ChildBodyColor), c(AdultBodyColor), PenguinDnaSetting::Name(ShaderType), BodyScale,
      ProductTypeName(ProductType), ProductAmount, PenguinHiddenTypeName(HiddenType), DurationToChild,
      DurationToAdult, DurationToDie);
}

}  // namespace HomeScene
