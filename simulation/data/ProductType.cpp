/*
 * Turns a coin colour into its preset name; a new member needs a case here and a higher
 * ProductTypeCount.
 */
#include "simulation/data/ProductType.h"

namespace HomeScene {

const char* ProductTypeName(ProductType type) {
  switch (type) {
    case ProductType::Blue: return "Blue";
    case ProductType::Red: return "Red";
    case ProductType::Purple: return "Purple";
    case ProductType::Yellow: return "Yellow";
  }
  return "Unknown";
}

}  // namespace HomeScene
