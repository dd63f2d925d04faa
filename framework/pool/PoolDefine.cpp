/*
 * Gives each pooled kind a readable name, which PoolManager puts into its error line.
 */
#include "framework/pool/PoolDefine.h"

namespace CommonMorvel {

const char* PoolDefine::Name(PooledObjType type) {
  switch (type) {
    case PooledObjType::Penguin01: return "Penguin01";
    case PooledObjType::Penguin02: return "Penguin02";
    case PooledObjType::Penguin03: return "Penguin03";
    case PooledObjType::Meal: return "Meal";
    case PooledObjType::Product: return "Product";
    case PooledObjType::ProductSmall: return "ProductSmall";
    case PooledObjType::Unchi: return "Unchi";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

}  // namespace CommonMorvel
