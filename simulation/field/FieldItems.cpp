/*
 * Sets up the things lying on the field and reports them to the state dump. Build registers the
 * object templates, adds the pool settings that refer to them by name, then creates the managers
 * under the home root. The dump callbacks look up the current world each time they run, so they do
 * not depend on what Build returned. The pool type links the two halves: it labels each pool
 * setting and later finds the same pool for the dump.
 */
#include "simulation/field/FieldItems.h"

#include "engine/app/StateDump.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BodyPresets.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "simulation/field/DumpPoint.h"
#include "simulation/field/FieldLook.h"
#include "simulation/field/FieldTags.h"
#include "simulation/field/Meal.h"
#include "simulation/field/MealManager.h"
#include "simulation/field/Product.h"
#include "simulation/field/ProductManager.h"
#include "simulation/field/Unchi.h"
#include "simulation/field/UnchiManager.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;
using CommonMorvel::PoolManager;

namespace {

// Dropping bodies are heavier than the small items, so the wash's push sends them off the field rather
// than out of sight at once.
constexpr engine::presets::BodyTuning kUnchiBody{2.0f, 0.4f, 0.05f, {0.8f, 0.0f}};

// Makes the parts common to every field item. The body and collider must both exist before the
// tuning is applied to them; the caller then adds the component that gives the item its behaviour.
engine::SceneObject& itemObject(const char* name, const char* tag, engine::Transform* parent, const char* model,
                                const char* material, FieldLook::Shading shading, float radius,
                                const engine::presets::BodyTuning& tuning) {
  auto& o = engine::SceneObject::create(name, parent);
  o.setTag(tag);
  FieldLook::AddModel(o, model, material, shading);
  auto& body = o.addComponent<engine::RigidBody>();
  auto& collider = o.addComponent<engine::SphereCollider>(radius);
  engine::presets::apply(tuning, collider, body);
  return o;
}

// Indexed by ProductType, like kCoinTypeNames below: entry 2 is Purple in both, so a new colour
// has to go into the same place in each.
const char* const kCoinModels[ProductTypeCount] = {"Models/Field/CoinBlue", "Models/Field/CoinRed",
                                                   "Models/Field/CoinPurple", "Models/Field/CoinYellow"};
const char* const kSmallCoinModels[] = {"Models/Field/SmallCoinSilver", "Models/Field/SmallCoinCopper"};

const char* const kCoinTypeNames[ProductTypeCount] = {"Blue", "Red", "Purple", "Yellow"};

// The shown objects of one pool, in the pool's order, each as `entry` writes it.
template <class T, class Entry>
engine::StateDump::Json shownOf(PoolManager* pools, PooledObjType type, Entry entry) {
  // A missing pool manager or pool gives an empty array rather than null, so the dump keeps its
  // shape.
  auto out = engine::StateDump::Json::array();
  CommonMorvel::Pool* pool = pools ? pools->FindPool(type) : nullptr;
  if (!pool) return out;
  for (const auto& ref : pool->list()) {
    engine::SceneObject* o = ref.get();
    // The pool's list can hold dead references and items that are not in use; only objects active
    // in the scene are reported.
    if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
    T* item = o->getComponent<T>();
    if (!item) continue;
    const engine::Vec3 at = o->transform().position();
    engine::StateDump::Json j;
    j["position"] = DumpPoint::World(at);
    entry(*item, j);
    // Null for an item outside the screen, which still has its world position in the entry.
    j["screen"] = DumpPoint::Screen(at);
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace

void FieldItems::RegisterTemplates() {
  auto& t = engine::Templates::instance();
  // The meal template stands for all four, as they are registered together; a repeated call adds
  // nothing.
  if (t.has(MealTemplate)) return;
  t.add(MealTemplate, [](engine::Transform* parent) -> engine::SceneObject& {
    auto& o = itemObject("Meal", FieldTags::Meal, parent, "Models/Field/Meal", "Meal", FieldLook::Shading::Toon,
                         MealRadius, engine::presets::kSmallItem);
    o.addComponent<Meal>();
    return o;
  });
  t.add(ProductTemplate, [](engine::Transform* parent) -> engine::SceneObject& {
    // Built with the blue model; the meshes for the other colours are given to ProductManager in
    // Build.
    auto& o = itemObject("Product", FieldTags::Product, parent, kCoinModels[0], "Coin", FieldLook::Shading::Glossy,
                         CoinRadius, engine::presets::kSmallItem);
    o.addComponent<Product>();
    return o;
  });
  t.add(ProductSmallTemplate, [](engine::Transform* parent) -> engine::SceneObject& {
    // Shares the Product tag with the large coins, so the tag alone does not tell the two sizes
    // apart.
    auto& o = itemObject("ProductSmall", FieldTags::Product, parent, kSmallCoinModels[0], "Coin",
                         FieldLook::Shading::Glossy, SmallCoinRadius, engine::presets::kSmallItem);
    o.addComponent<ProductSmall>();
    return o;
  });
  t.add(UnchiTemplate, [](engine::Transform* parent) -> engine::SceneObject& {
    // The only item here with its own body tuning; the others use the small-item preset.
    auto& o = itemObject("Unchi", "Untagged", parent, "Models/Field/Unchi", "Unchi", FieldLook::Shading::Toon,
                         UnchiRadius, kUnchiBody);
    o.addComponent<Unchi>();
    return o;
  });
}

// Each row's template name must be one that RegisterTemplates adds, and its type must be the one
// RegisterDump asks for.
std::vector<PoolManager::PoolSetting> FieldItems::PoolSettings() {
  // Enough for a large colony's two days away; the maxima keep a runaway from filling the scene.
  return {
      {PooledObjType::Meal, MealTemplate, 10, 80, "Meals"},
      {PooledObjType::Product, ProductTemplate, 20, 300, "Products"},
      {PooledObjType::ProductSmall, ProductSmallTemplate, 30, 200, "ProductSmalls"},
      {PooledObjType::Unchi, UnchiTemplate, 20, 300, "Unchis"},
  };
}

FieldItems FieldItems::Build(engine::Transform& homeRoot, PoolManager& poolManager) {
  RegisterTemplates();
  // Appended to whatever the manager already holds, so Build should run once per pool manager: a
  // second call would list the same four pools again.
  for (auto& s : PoolSettings()) poolManager.poolSettings.push_back(s);

  auto& meal = engine::SceneObject::create("MealManager", &homeRoot).addComponent<MealManager>();

  auto& productObj = engine::SceneObject::create("ProductManager", &homeRoot);
  auto& product = productObj.addComponent<ProductManager>();
  product.poolMan = &poolManager;
  // Filled in table order, so a mesh's index equals its ProductType value; index 1 is the red
  // coin.
  for (const char* m : kCoinModels) product.productMeshes.push_back(FieldLook::LoadModel(m));
  for (const char* m : kSmallCoinModels) product.productSmallMeshes.push_back(FieldLook::LoadModel(m));
  auto& sparkle = engine::SceneObject::create("PsCoinGet", &productObj.transform());
  product.psCoinGet = FieldLook::AddSparkle(sparkle);

  auto& unchiObj = engine::SceneObject::create("UnchiManager", &homeRoot);
  auto& unchi = unchiObj.addComponent<UnchiManager>();
  unchi.poolMan = &poolManager;
  auto& splash = engine::SceneObject::create("PsWash", &unchiObj.transform());
  splash.transform().setPosition({0, 0.3f, 0});
  unchi.psWash = FieldLook::AddWashSplash(splash);

  return FieldItems{meal, product, unchi};
}

void FieldItems::RegisterDump() {
  engine::StateDump::add("counts", [] {
    auto& w = engine::World::current();
    int coins = 0, smallCoins = 0;
    // ProductSmall derives from Product, so this search finds both sizes and the cast sorts them:
    // three large and two small coins give coins 3 and smallCoins 2.
    for (auto* p : w.findAllActive<Product>()) (dynamic_cast<ProductSmall*>(p) ? smallCoins : coins) += 1;
    engine::StateDump::Json j;
    j["meals"] = w.findAllActive<Meal>().size();
    j["coins"] = coins;
    j["smallCoins"] = smallCoins;
    j["droppings"] = w.findAllActive<Unchi>().size();
    return j;
  });
  engine::StateDump::add("field", [] {
    // Looked up at dump time; when no manager is active, all four lists come out empty. These
    // lists come from the pools while "counts" searches the world, so an active item outside the
    // pools is counted there but not listed here.
    PoolManager* pools = engine::World::current().findFirstActive<PoolManager>();
    engine::StateDump::Json j;
    // Small coins have a pool of their own, so no cast is needed to keep them out of this list.
    j["coins"] = shownOf<Product>(pools, PooledObjType::Product, [](const Product& c, engine::StateDump::Json& e) {
      // The type is used directly as an index, so it must be one of the four ProductType members.
      e["type"] = kCoinTypeNames[static_cast<int>(c.Type())];
      e["fixed"] = c.IsFixedType();
    });
    j["smallCoins"] = shownOf<ProductSmall>(pools, PooledObjType::ProductSmall, [](const ProductSmall&, auto&) {});
    j["meals"] = shownOf<Meal>(pools, PooledObjType::Meal,
                               [](const Meal& m, engine::StateDump::Json& e) { e["held"] = m.IsMovedByTouch(); });
    j["droppings"] = shownOf<Unchi>(pools, PooledObjType::Unchi, [](const Unchi&, auto&) {});
    return j;
  });
}

}  // namespace HomeScene
