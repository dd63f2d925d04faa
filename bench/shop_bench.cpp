// The item shop's list flung through 500 items: one frame of scrolling (the content moved by one and a half
// rows, the rows that pass refilled with their item, picture, name, price and sale countdown, and their texts
// laid out as drawing would) with the whole frame of the shop's world around it. Headless: drawing itself is
// the interface benchmark's business.
#include <benchmark/benchmark.h>

#include <string>

#include "economy/item/ItemBackDataBase.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/scene/SceneName.h"
#include "framework/scroll/InfiniteScroll.h"
#include "home/shop/ItemShopManager.h"
#include "home/shop/ShopScrollNode.h"
#include "home/shop/ShopScrollView.h"

using namespace engine;

namespace {

constexpr int kItems = 500;

void catalogue(SceneObject& managers) {
  auto& names = managers.addComponent<Common::ItemNameTable>();
  auto& db = managers.addComponent<Common::ItemDataBase>();
  db.nameTable = &names;
  const char* pictures[] = {"Sprites/Item/Igloo", "Sprites/Item/Bench", "Sprites/Item/TopHat", "Sprites/Item/RoundRug"};
  for (int i = 0; i < kItems; ++i) {
    Common::ItemParam p;
    p.isRelease = p.isSell = true;
    p.no = i + 1;
    p.sortNo = i;
    p.type = static_cast<Common::ItemType>(i % 3);
    p.coinType = i % 5 == 0 ? Common::MoneyManager::CoinType::Rare : Common::MoneyManager::CoinType::Normal;
    p.coin = 100 + i;
    p.sprite = pictures[i % 4];
    // Every third item is sold for a limited time, so that its countdown is part of each refill.
    if (i % 3 == 0) {
      p.isLimitSell = true;
      p.beginDate = {2026, 12, 1, 0, 0};
      p.limitDate = {2027, 1, 10, 0, 0};
    }
    db.lists[0].push_back(p);
    names.nameUnits.push_back({p.no, {"アイテム" + std::to_string(i), "物品" + std::to_string(i), "Item " + std::to_string(i)}});
  }
  names.Init();
  db.Init();
  auto& backs = managers.addComponent<Common::ItemBackDataBase>();
  backs.spriteList = {"Sprites/Item/SlotBackHat", "Sprites/Item/SlotBackFurniture", "Sprites/Item/SlotBackCarpet",
                      "Sprites/Item/SlotBackBackGround"};
}

void BM_ShopFling(benchmark::State& state) {
  World::reset();
  Log::setConsole(false);
  CommonMorvel::SceneName::RegisterAll();
  ItemShopScene::ItemShopManager::RegisterScene();
  World& w = World::current();
  ui::UiSystem::current().setScreenSize(Vec2(540, 960));
  catalogue(SceneObject::create("Managers"));
  w.scenes().loadSceneNow(CommonMorvel::SceneName::ItemShop, LoadMode::Additive);
  w.runFrame(Time::kFixedDelta);
  auto* shop = w.findFirstActive<ItemShopScene::ItemShopManager>();
  if (!shop || !shop->scrollView) return state.SkipWithError("no shop");
  shop->Init();
  auto* view = shop->scrollView.get();
  auto* list = view->infiniteScroll.get();
  auto* content = list->getComponent<ui::RectTransform>();
  const float row = list->NodeLength();
  const float end = row * (kItems - 6);
  float y = 0;
  double glyphs = 0;
  for (auto _ : state) {
    y += row * 1.5f;
    if (y > end) y = 0;  // back to the top now and then: the long way back is refilled too
    content->setAnchoredPosition({0, y});
    w.runFrame(Time::kFixedDelta);
    for (auto* r : view->rows())
      for (auto* t : r->object().getComponentsInChildren<ui::Text>()) glyphs += t->layout().glyphs.size();
  }
  state.counters["rows"] = static_cast<double>(view->rows().size());
  // Glyphs laid out a frame: a check that the rows really hold their texts.
  state.counters["glyphs"] = glyphs / static_cast<double>(state.iterations());
  World::reset();
}
BENCHMARK(BM_ShopFling)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
