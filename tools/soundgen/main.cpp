// soundgen RECIPE.yaml OUT.wav: synthesises one of the game's sounds from its recipe.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "tools/soundgen/Recipe.h"
#include "tools/soundgen/Synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen RECIPE.yaml OUT.wav\n");
    return 2;
  }
  try {
    auto recipe = soundgen::loadRecipe(argv[1]);
    auto frames = static_cast<std::int64_t>(std::llround(recipe.seconds * soundgen::kSampleRate));
    // Notes are shared out over a few threads, each with its own buffer, and summed in a fixed order:
    // the result is the same for any number of threads.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<soundgen::Buffer> parts(threads, soundgen::Buffer(recipe.channels, frames, recipe.loop));
    {
      std::vector<std::jthread> workers;
      for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
          for (std::size_t i = t; i < recipe.notes.size(); i += threads)
            parts[t].render(recipe.notes[i], recipe.seed * 7919u + static_cast<unsigned>(i));
        });
    }
    soundgen::Buffer buffer = std::move(parts[0]);
    for (unsigned t = 1; t < threads; ++t) buffer.mixIn(parts[t]);
    std::mt19937 rng(recipe.seed);
    buffer.applyReverb(recipe.reverb);
    buffer.normalise(recipe.peak);
    // Effects start and end at silence; a loop must not be faded or its seam would dip.
    if (!recipe.loop) buffer.fadeEnds(0.0005, 0.01);
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
    soundgen::writeWav(argv[2], buffer, rng);
    std::printf("soundgen: %s %.2f s, %zu notes, peak %.1f dBFS\n", std::filesystem::path(argv[2]).filename().c_str(),
                recipe.seconds, recipe.notes.size(), 20 * std::log10(buffer.peak()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
