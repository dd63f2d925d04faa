/*
 * Converts a genome between the colony's floats and the integers of a transfer. A slot's index
 * alone decides its scale and whether it is rounded or cut, and both directions use the same
 * scale, so a body scale of 1.25 goes out as 12500 and comes back as 1.25.
 */
#include "scenes/eggtransfer/TransferDna.h"

#include <climits>
#include <cmath>

#include "simulation/data/PenguinDnaElement.h"

namespace EggTransferScene {

namespace {

using Def = HomeScene::PenguinDnaElement::Def;

int scaleOf(std::size_t slot) {
  if (slot <= static_cast<std::size_t>(Def::E09_adultColor_b)) return TransferDna::ColorScale;
  if (slot == static_cast<std::size_t>(Def::E11_bodyScale)) return TransferDna::BodyScaleScale;
  return 1;
}

bool isWholeNumberSlot(std::size_t slot) {
  return slot == static_cast<std::size_t>(Def::E10_shaderNum) || slot == static_cast<std::size_t>(Def::E12_productType) ||
         slot == static_cast<std::size_t>(Def::E13_productionAmount) ||
         slot == static_cast<std::size_t>(Def::E14_hiddenType);
}

int toCarriedInt(double value, bool cut) {
  if (!std::isfinite(value)) return 0;
  value = cut ? std::trunc(value) : std::round(value);
  // Clamped before the cast, because converting a double outside the range of int is undefined
  // behaviour.
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

std::vector<int> TransferDna::getTransferDnaIntArray(const std::vector<float>& dnaFloatList) {
  std::vector<int> out;
  out.reserve(dnaFloatList.size());
  for (std::size_t k = 0; k < dnaFloatList.size(); ++k)
    out.push_back(toCarriedInt(static_cast<double>(dnaFloatList[k]) * scaleOf(k), isWholeNumberSlot(k)));
  return out;
}

std::vector<float> TransferDna::getPenDnaFloatArray(const std::vector<int>& dnaIntList) {
  // The result has Num slots whatever the input's length, so surplus integers are dropped; the
  // other direction keeps the length it is given.
  std::vector<float> out(HomeScene::PenguinDnaElement::Num, 0.0f);
  for (std::size_t k = 0; k < out.size() && k < dnaIntList.size(); ++k)
    out[k] = static_cast<float>(static_cast<double>(dnaIntList[k]) / scaleOf(k));
  return out;
}

}  // namespace EggTransferScene
