#pragma once
// Sound recipes: YAML files that describe an effect as layered tones, or a music loop as instruments
// playing a score. loadRecipe expands either into the list of notes to render.
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct Recipe {
  bool loop = false;  // music: rendered as a seamless loop
  int channels = 1;
  double seconds = 0;
  double peak = 0.7;  // the loudest sample after normalising
  Reverb reverb;
  unsigned seed = 1;
  std::vector<Note> notes;
};

// Throws std::runtime_error with the file name and what is wrong.
Recipe loadRecipe(const std::string& path);

}  // namespace soundgen
