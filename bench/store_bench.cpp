// The cost of one durable save of a large record: SaveString of a 300 KB value followed by the write to the
// disk, per call, in both journal modes of the store. Wall-clock time, since the write waits for the disk.
// The store lives in a fresh directory under $TMPDIR (or /tmp): put it on the disk you want to measure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

namespace {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using engine::PrefsStore;

class StoreDir {
 public:
  explicit StoreDir(PrefsStore::Journal journal) {
    std::string pattern = (std::filesystem::temp_directory_path() / "waddle-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern;
    auto opened = PrefsStore::open(path_ / PrefsStore::kFileName, journal);
    if (auto* store = std::get_if<std::unique_ptr<PrefsStore>>(&opened)) PrefsStore::setCurrent(std::move(*store));
  }
  ~StoreDir() {
    PrefsStore::setCurrent(nullptr);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool ok() const { return !PrefsStore::current().file().empty(); }

 private:
  std::filesystem::path path_;
};

void BM_SaveString300KB(benchmark::State& state) {
  engine::Log::setConsole(false);
  StoreDir dir(static_cast<PrefsStore::Journal>(state.range(0)));
  if (!dir.ok()) return state.SkipWithError("cannot open a store");
  // A colony record's worth of JSON-like text; one character changes per call so every save has work to do.
  std::string value;
  while (value.size() < 300 * 1024) value += R"({"Id":12,"Name":"ペンギン","Dna":[0.12,0.5,0.75,1.0]},)";
  value.resize(300 * 1024);
  auto& save = SaveManager::Instance();
  save.SaveInt(SaveKeyDefine::KEY_NORMAL_MONEY, 180);
  std::size_t i = 0;
  for (auto _ : state) {
    value[i++ % value.size()] ^= 1;
    if (!save.SaveString(SaveKeyDefine::KEY_POPULATION, value)) return state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * value.size()));
}
BENCHMARK(BM_SaveString300KB)
    ->ArgName("journal")
    ->Arg(static_cast<int>(PrefsStore::Journal::Wal))
    ->Arg(static_cast<int>(PrefsStore::Journal::Rollback))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A counter: the small save that most of the game's writes are.
void BM_SaveInt(benchmark::State& state) {
  engine::Log::setConsole(false);
  StoreDir dir(static_cast<PrefsStore::Journal>(state.range(0)));
  if (!dir.ok()) return state.SkipWithError("cannot open a store");
  auto& save = SaveManager::Instance();
  int n = 0;
  for (auto _ : state)
    if (!save.SaveInt(SaveKeyDefine::KEY_NORMAL_MONEY, ++n)) return state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveInt)
    ->ArgName("journal")
    ->Arg(static_cast<int>(PrefsStore::Journal::Wal))
    ->Arg(static_cast<int>(PrefsStore::Journal::Rollback))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
