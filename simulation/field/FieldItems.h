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

  // The items' collision spheres; each rests this high above the snow. They match what the models draw,
  // so a tap on a coin's rim still collects it (a coin 1.3 units across is about 16 px at the home view's
  // distance). A dropping is never tapped and keeps the sphere its wash push was tuned with.
  static constexpr float MealRadius = 0.35f;
  static constexpr float CoinRadius = 0.6f;
  static constexpr float SmallCoinRadius = 0.34f;
  static constexpr float UnchiRadius = 0.3f;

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
