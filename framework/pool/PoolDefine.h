#pragma once

namespace CommonMorvel {

struct PoolDefine {
  // The pooled kinds of scene objects.
  enum class PooledObjType {
    Penguin01 = 0,  // egg
    Penguin02 = 1,  // child
    Penguin03 = 2,  // adult
    Meal = 3,
    Product = 4,
    ProductSmall = 5,
    Unchi = 6,
  };
  static const char* Name(PooledObjType type);
};

using PooledObjType = PoolDefine::PooledObjType;

}  // namespace CommonMorvel
