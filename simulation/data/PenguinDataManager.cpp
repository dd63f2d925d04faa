/*
 * Builds or renews penguin records. Each Load function picks a genome, may recolour it, and passes
 * it to setData, which stamps the times, packs the genome and draws the sex. Colours must be
 * settled before setData, because the record keeps only the packed copy.
 */
#include "simulation/data/PenguinDataManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/utility/RandomManager.h"
#include "simulation/data/PenginDataExtend.h"

namespace HomeScene {

using CommonMorvel::RandomManager;
using Common::RewardPenDnaBase;

// Hue wraps, so 1.25 equals 0.25. For (0.166, 0.266, 1.0), h6 is 0.996, the sector is 0 and the
// result is about (1, 0.999, 0.734), a pale yellow.
engine::Color PenguinDataManager::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  float h6 = (h - std::floor(h)) * 6.0f;
  // A tiny negative hue can round up to exactly 1 after wrapping, giving sector 6; the remainder
  // brings it back to 0.
  int sector = static_cast<int>(std::floor(h6)) % 6;
  float f = h6 - std::floor(h6);
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

// A bound belongs to the band above it: 0.366 is already Color and 0.966 is Rare. The forced draws
// 0 and 1 in setColoringRule rely on the ends being Normal and Rare.
PenguinDataManager::ColorType PenguinDataManager::GetColorType(float r) {
  if (r < 0.366f) return ColorType::Normal;
  if (r < 0.966f) return ColorType::Color;
  return ColorType::Rare;
}

void PenguinDataManager::ApplyColoring(PenguinDnaElement& d, ColorType colorType, float hue) {
  switch (colorType) {
    case ColorType::Normal:
      d.EggBodyColor = HSVToRGB(0.166f, 0.266f, 1.0f);
      d.ChildBodyColor = HSVToRGB(0.0f, 0.0f, 0.666f);
      d.AdultBodyColor = HSVToRGB(0.0f, 0.0f, 0.366f);
      break;
    case ColorType::Color:
      d.EggBodyColor = HSVToRGB(0.166f, 0.5f, 1.0f);
      d.ChildBodyColor = HSVToRGB(hue, 0.4f, 0.9f);
      d.AdultBodyColor = HSVToRGB(hue, 0.6f, 0.966f);
      break;
    case ColorType::Rare:
      d.EggBodyColor = HSVToRGB(0.666f, 0.5f, 1.0f);
      d.ChildBodyColor = HSVToRGB(0.0f, 0.0f, 0.9f);
      d.AdultBodyColor = HSVToRGB(0.0f, 0.0f, 1.0f);
      break;
  }
}

// isFirst alone forces Normal and isRare alone forces Rare. With both flags equal the draw stands,
// so an egg not marked rare can still come out Rare.
void PenguinDataManager::setColoringRule(PenguinDnaElement& dnaElement, bool isFirst, bool isRare) {
  auto& rnd = RandomManager::Instance();
  float r = rnd.FloatRandomRange(0.0f, 1.0f);
  if (isFirst && !isRare) r = 0.0f;
  if (isRare && !isFirst) r = 1.0f;
  ColorType type = GetColorType(r);
  float hue = type == ColorType::Color ? rnd.FloatRandomRange(0.0f, 1.0f) : 0.0f;
  ApplyColoring(dnaElement, type, hue);
}

// Exactly 1.0 counts as "not chosen" and is replaced by a draw; a preset with any other scale
// keeps it.
void PenguinDataManager::setBodyScale(PenguinDnaElement& dnaElement) {
  if (dnaElement.BodyScale == 1.0f)
    dnaElement.BodyScale = RandomManager::Instance().FloatRandomRange(MinBodyScale, MaxBodyScale);
}

// Leaves Id, relations, item and parent names alone, so callers reusing a record must reset those
// themselves.
void PenguinDataManager::setData(PenguinData& penData, const std::string& name, const PenguinDnaElement& dnaElement) {
  penData.Name = name;
  PenginDataExtend::InitCreatedTimeStr(penData);
  PenginDataExtend::InitDnaElement(penData, dnaElement);
  penData.IsMale = RandomManager::Instance().IntRandomRange(0, 2) == 0;
}

// Works on copies, since colouring the scene's own templates would carry over into later penguins.
// The body scale stays as authored.
PenguinDataPtr PenguinDataManager::LoadFirstGamePenguinData(int id) {
  PenguinDataAsset penAsset = firstPenAsset;
  PenguinDnaElementAsset dnaAsset = firstPenDnaElemAsset;
  auto data = std::make_shared<PenguinData>(id);
  setColoringRule(dnaAsset.dnaElement, true, false);
  setData(*data, penAsset.data.Name, dnaAsset.dnaElement);
  return data;
}

PenguinDataPtr PenguinDataManager::LoadPenguinDataWithDna(int id, RewardPenDnaBase::Type penDnaType) {
  PenguinDataAsset penAsset = firstPenAsset;
  auto preset = RewardPenDnaBase::CreateDnaElementAsset(penDnaType);
  if (!preset) {
    // The egg is still given: a missing preset must not swallow a reward.
    engine::Log::error("報酬の卵の遺伝子プリセットがないので、最初のペンギンの遺伝子で作ります");
    preset = firstPenDnaElemAsset;
  }
  auto data = std::make_shared<PenguinData>(id);
  setBodyScale(preset->dnaElement);
  bool isRare = RewardPenDnaBase::GetEggColorType(penDnaType) == RewardPenDnaBase::EggColorType::Rare;
  setColoringRule(preset->dnaElement, false, isRare);
  setData(*data, penAsset.data.Name, preset->dnaElement);
  return data;
}

// Changes the shared record in place, so its other holders see the new life at once. Parent names
// stay. The restored lifespan already includes earlier additions, and setData may add another.
PenguinDataPtr PenguinDataManager::LoadPenguinDataWithInLifeData(PenguinDataPtr inLifePenData) {
  if (!inLifePenData) return inLifePenData;
  PenguinDnaElement dna = PenginDataExtend::RestoreDnaElement(*inLifePenData);
  float r = RandomManager::Instance().FloatRandomRange(0.0f, 1.0f);
  // At 0.66 or below the old colours are kept. Above it, a product type other than Blue always
  // becomes Rare, while Blue takes the ordinary draw.
  if (r > 0.66f) setColoringRule(dna, false, dna.ProductType != ProductType::Blue);
  std::string name = inLifePenData->Name;
  setData(*inLifePenData, name, dna);
  inLifePenData->LikePenId = -1;
  inLifePenData->HatePenId = -1;
  inLifePenData->PartnerId = -1;
  inLifePenData->ItemId = -1;
  return inLifePenData;
}

}  // namespace HomeScene
