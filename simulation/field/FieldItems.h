#pragma once
#include "framework/pool/PoolManager.h"

namespace engine {
class Transform;
}

namespace HomeScene {

class MealManager;
class ProductManager;
class UnchiManager;

// The home scene's meals, coins and droppings: their templates, pool settings, managers and effects, and
// the dump members that count them.
struct FieldItems {
  MealManager& mealManager;
  ProductManager& productManager;
  UnchiManager& unchiManager;

  // Template names of the four pooled kinds.
  static constexpr const char* MealTemplate = "Meal";
  static constexpr const char* ProductTemplate = "Product";
  static constexpr const char* ProductSmallTemplate = "ProductSmall";
  static constexpr const char* UnchiTemplate = "Unchi";

  // Registers the four templates (once; later calls do nothing).
  static void RegisterTemplates();
  // Under `homeRoot`: the objects "MealManager", "ProductManager" (with the collection sparkle "PsCoinGet")
  // and "UnchiManager" (with the wash splash "PsWash"); appends the pool settings of the four kinds to
  // `poolManager` and hands it to the coin and dropping managers. Call while building the scene, before
  // PoolManager.Init.
  static FieldItems Build(engine::Transform& homeRoot, CommonMorvel::PoolManager& poolManager);
  // The pool settings Build appends.
  static std::vector<CommonMorvel::PoolManager::PoolSetting> PoolSettings();
  // The dump's "counts": shown meals, coins, small coins and droppings.
  static void RegisterDump();
};

}  // namespace HomeScene
