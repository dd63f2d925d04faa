#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "simulation/data/PenguinDnaSetting.h"
#include "simulation/data/PenguinHiddenType.h"
#include "simulation/data/ProductType.h"

namespace HomeScene {

// A penguin's genome in working form; also the content of a genome preset asset.
// The three durations are ages in minutes, all counted from the birth moment.
struct PenguinDnaElement {
  // The slots of the packed genome (PenguinData::DnaFloatList).
  enum class Def {
    E01_eggColor_r = 0,
    E02_eggColor_g = 1,
    E03_eggColor_b = 2,
    E04_childColor_r = 3,
    E05_childColor_g = 4,
    E06_childColor_b = 5,
    E07_adultColor_r = 6,
    E08_adultColor_g = 7,
    E09_adultColor_b = 8,
    E10_shaderNum = 9,
    E11_bodyScale = 10,
    E12_productType = 11,
    E13_productionAmount = 12,
    E14_hiddenType = 13,
    E15_durataionToChild = 14,
    E16_durataionToAdult = 15,
    E17_durataionToDie = 16,
  };
  static constexpr int Num = 17;

  engine::Color EggBodyColor;
  engine::Color ChildBodyColor;
  engine::Color AdultBodyColor;
  PenguinDnaSetting::ShaderType ShaderType = PenguinDnaSetting::ShaderType::Standard;
  float BodyScale = 1.0f;
  HomeScene::ProductType ProductType = HomeScene::ProductType::Blue;
  int ProductAmount = 0;
  PenguinHiddenType HiddenType = PenguinHiddenType::Normal;
  float DurationToChild = 0;
  float DurationToAdult = 0;
  float DurationToDie = 0;

  PenguinDnaElement() = default;
  PenguinDnaElement(engine::Color eggBodyColor, engine::Color childBodyColor, engine::Color adultBodyColor,
                    PenguinDnaSetting::ShaderType shaderType, float bodyScale, HomeScene::ProductType productType,
                    int productionAmount, PenguinHiddenType hiddenType, float durationToChild, float durationToAdult,
                    float durationToDie);

  // The 17 slots in Def order, exactly as the fields hold them (alpha is not stored).
  std::vector<float> ToFloatList() const;
  // The genome of a packed list: colours opaque, enumerations and the amount truncated toward zero.
  // Slots missing from a short list read as 0.
  static PenguinDnaElement FromFloatList(const std::vector<float>& list);

  // Whether a packed list can be unpacked into a genome the game can use: 17 finite numbers whose
  // enumeration slots name a member. The reason when it cannot.
  static std::string CheckFloatList(const std::vector<float>& list);

  std::string DebugString() const;

  friend bool operator==(const PenguinDnaElement&, const PenguinDnaElement&) = default;
};

}  // namespace HomeScene
