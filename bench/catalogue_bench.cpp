// The catalogue's share of the home scene's start: reading the catalogue and name table and building the
// table of released items in shop order, for a catalogue of 200 generated records (the shipped one has 28)
// and for the shipped files. The game reads the JSON that the build makes of the authored YAML; reading the
// YAML itself is timed beside it to show why. The target is under 5 ms per start.
#include <benchmark/benchmark.h>

#include <string>

#include "economy/item/ItemCatalogueFile.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "economy/item/YamlJson.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

const char* const kTypes[] = {"Hat", "Furniture", "Carpet", "BackGround"};

// 200 records over the eleven lists, some unreleased, some limited, sort numbers that tie.
std::string generatedCatalogue() {
  std::string text;
  int no = 1;
  for (const char* list : Common::ItemDataBase::ListNames) {
    text += std::string(list) + ":\n";
    for (int k = 0; k < 19 && no <= 200; ++k, ++no) {
      text += "  - no: " + std::to_string(no) + "\n    name: Item" + std::to_string(no) +
              "\n    isRelease: " + (no % 9 ? "true" : "false") + "\n    isSell: " + (no % 5 ? "true" : "false") +
              "\n    sortNo: " + std::to_string((no * 37) % 60) + "\n    type: " + kTypes[no % 4] +
              "\n    coinType: Normal\n    coin: " + std::to_string(100 + no) + "\n    itemTemplate: Item" +
              std::to_string(no) + "\n    sprite: Sprites/Item/Item" + std::to_string(no) + "\n";
      if (no % 7 == 0)
        text += "    isLimitSell: true\n    beginDate: \"2026-12-01T00:00\"\n    limitDate: \"2027-01-15T23:59\"\n";
    }
  }
  return text;
}

std::string generatedNames() {
  std::string text;
  for (int no = 1; no <= 200; ++no)
    text += "- {no: " + std::to_string(no) + ", names: [\"名前" + std::to_string(no) + "\", \"名称" +
            std::to_string(no) + "\", \"Name" + std::to_string(no) + "\"]}\n";
  return text;
}

// isJson: the build's JSON (what a start reads), else the YAML text.
void catalogueStart200(benchmark::State& state, bool isJson) {
  engine::Log::setConsole(false);
  engine::World::reset();
  std::string catalogue = generatedCatalogue(), names = generatedNames();
  if (isJson) {
    catalogue = Common::YamlTextToJson(catalogue).dump();
    names = Common::YamlTextToJson(names).dump();
  }
  auto& o = engine::SceneObject::create("Catalogue");
  auto& table = o.addComponent<Common::ItemNameTable>();
  auto& db = o.addComponent<Common::ItemDataBase>();
  db.nameTable = &table;
  std::vector<std::string> errors;
  for (auto _ : state) {
    db.lists = Common::ItemCatalogueFile::ParseCatalogue(catalogue, "generated", errors, isJson);
    table.nameUnits = Common::ItemCatalogueFile::ParseNames(names, "generated", errors, isJson);
    table.Init();
    db.Init();
    benchmark::DoNotOptimize(db.ReleasedItems().data());
  }
  state.counters["released"] = static_cast<double>(db.ReleasedItems().size());
}
void BM_CatalogueStart200(benchmark::State& state) { catalogueStart200(state, true); }
void BM_CatalogueStart200FromYaml(benchmark::State& state) { catalogueStart200(state, false); }
BENCHMARK(BM_CatalogueStart200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueStart200FromYaml)->Unit(benchmark::kMillisecond);

void BM_CatalogueStartShipped(benchmark::State& state) {
  engine::Log::setConsole(false);
  engine::World::reset();
  auto& o = engine::SceneObject::create("Catalogue");
  auto& table = o.addComponent<Common::ItemNameTable>();
  auto& db = o.addComponent<Common::ItemDataBase>();
  db.nameTable = &table;
  for (auto _ : state) {
    Common::ItemCatalogueFile::Load(db, table);
    table.Init();
    db.Init();
    benchmark::DoNotOptimize(db.ReleasedItems().data());
  }
}
BENCHMARK(BM_CatalogueStartShipped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
