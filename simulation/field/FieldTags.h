#pragma once

namespace HomeScene {

// The tags of the home scene that meals, coins and droppings react to (the same as HomeSetting's).
struct FieldTags {
  static constexpr const char* Field = "Field";
  static constexpr const char* BottomPlane = "BottomPlane";
  static constexpr const char* Meal = "Meal";
  static constexpr const char* Product = "Product";
};

}  // namespace HomeScene
