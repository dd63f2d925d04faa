#pragma once

namespace HomeScene {

// Colour of the coins a penguin drops (Product::ProductType).
enum class ProductType { Blue = 0, Red = 1, Purple = 2, Yellow = 3 };
inline constexpr int ProductTypeCount = 4;
const char* ProductTypeName(ProductType type);

}  // namespace HomeScene
