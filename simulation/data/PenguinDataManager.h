#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "simulation/data/PenguinDataAsset.h"
#include "simulation/data/PenguinDnaElementAsset.h"
#include "simulation/reward/RewardPenDnaBase.h"

namespace HomeScene {

using PenguinDataPtr = std::shared_ptr<PenguinData>;

// Makes the record of a new penguin: the first of a new game, a reward egg, a rebirth.
class PenguinDataManager : public engine::Component {
 public:
  enum class ColorType { Normal = 0, Color = 1, Rare = 2 };

  static constexpr float MinBodyScale = 0.9f;
  static constexpr float MaxBodyScale = 1.05f;

  // Set in the scene: the template whose Name every new penguin gets, and the first penguin's genome.
  PenguinDataAsset firstPenAsset;
  PenguinDnaElementAsset firstPenDnaElemAsset;

  PenguinDataPtr LoadFirstGamePenguinData(int id);
  PenguinDataPtr LoadPenguinDataWithDna(int id, Common::RewardPenDnaBase::Type penDnaType);
  // The same record, renewed for its next life: same Id and Name; new birth, meal, genome list and sex; no
  // relations and no hat.
  PenguinDataPtr LoadPenguinDataWithInLifeData(PenguinDataPtr inLifePenData);

  // The colouring of a draw r in [0, 1].
  static ColorType GetColorType(float r);
  // Egg, child and adult colours of a colouring; `hue` is used by ColorType::Color only.
  static void ApplyColoring(PenguinDnaElement& dnaElement, ColorType colorType, float hue);
  static engine::Color HSVToRGB(float h, float s, float v);

 private:
  void setColoringRule(PenguinDnaElement& dnaElement, bool isFirst, bool isRare);
  void setBodyScale(PenguinDnaElement& dnaElement);
  void setData(PenguinData& penData, const std::string& name, const PenguinDnaElement& dnaElement);
};

}  // namespace HomeScene
