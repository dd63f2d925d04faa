// The mixer's cost per second of audio: 16 effect voices (and the music voice) mixed in callback-sized
// blocks of 512 frames, as the SDL device asks for them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

std::shared_ptr<const engine::AudioClip> tone(int channels, double seconds, double hz) {
  auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
  std::vector<std::int16_t> s(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(6000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i / channels) /
                                                     engine::AudioClip::kSampleRate));
  return std::make_shared<const engine::AudioClip>("tone", channels, std::move(s));
}

void BM_MixOneSecond(benchmark::State& state) {
  const int effects = static_cast<int>(state.range(0));
  const bool music = state.range(1) != 0;
  engine::Mixer mixer;
  auto effect = tone(1, 1.3, 880);
  auto track = tone(2, 45, 220);
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    // Every effect plays (looped, so that none runs out within the second).
    state.PauseTiming();
    engine::Mixer fresh;
    for (int i = 0; i < effects; ++i) fresh.play(engine::VoiceKind::Effect, effect, 0.5f, true);
    if (music) fresh.play(engine::VoiceKind::Music, track, 1.0f, true);
    state.ResumeTiming();
    for (int done = 0; done < engine::AudioClip::kSampleRate; done += 512) {
      fresh.mix(out.data(), 512);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecond)->Args({16, 1})->Args({16, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
