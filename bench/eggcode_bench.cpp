// Reading pasted egg codes: the largest colony a code may carry, and a pasted text of the largest size made
// of nothing but digest-and-comma markers (each one is taken out of the body).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "framework/eggcode/EggCode.h"
#include "scenes/eggtransfer/TransferCodeReader.h"

namespace {

std::string thousandPenguinCode() {
  std::string json = "{\"PenguinDatas\":[";
  for (int i = 0; i < 1000; ++i) {
    if (i) json += ",";
    json += "{\"Id\":" + std::to_string(i) +
            ",\"Name\":\"ペンギンペンギンペンギ\",\"DnaIntList\":[90,90,95,60,62,70,20,22,30,0,10000,0,0,0,240,2400,"
            "30240],\"LikePenId\":" + std::to_string((i + 1) % 1000) + ",\"HatePenId\":-1,\"IsMale\":true,\"PartnerId\":-1}";
  }
  return CommonMorvel::EggCode::Build(json + "]}");
}

void BM_ReadThousandPenguins(benchmark::State& state) {
  engine::Log::setConsole(false);
  const std::string code = thousandPenguinCode();
  for (auto _ : state) benchmark::DoNotOptimize(EggTransferScene::TransferCodeReader::Read(code, false));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}
BENCHMARK(BM_ReadThousandPenguins)->Unit(benchmark::kMillisecond);

void BM_ReadLargestTextOfMarkers(benchmark::State& state) {
  engine::Log::setConsole(false);
  std::string text;
  while (text.size() + 2 <= EggTransferScene::TransferCodeReader::MaxCodeBytes) text += "a,";
  for (auto _ : state) benchmark::DoNotOptimize(EggTransferScene::TransferCodeReader::Read(text, true));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargestTextOfMarkers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
