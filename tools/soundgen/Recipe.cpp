/*
 * Turns a YAML sound description into a Recipe: a list of timed notes with their tones, plus
 * length, peak, reverb and seed. loadRecipe chooses the effect or the music reader by the file's
 * kind. An effect turns each layer into notes timed in seconds, while music first reads its
 * instruments and then lays its tracks on a grid of beats and bars. The tracks draw from one
 * seeded random generator, so their order in the file affects the result. Mistakes in the
 * description are thrown as runtime errors, and loadRecipe puts the file's path in front of the
 * message.
 */
#include "tools/soundgen/Recipe.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// The noreturn mark lets a function such as number end in a call to this without returning a
// value.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// Replaces yaml-cpp's conversion error with one that names the key. A missing node fails the
// conversion too, so an effect without seconds is reported as "seconds" must be a number.
double number(const YAML::Node& n, const std::string& key) {
  try {
    return n.as<double>();
  } catch (const YAML::Exception&) {
    fail("\"" + key + "\" must be a number");
  }
}

// Rejects unknown keys, so that a misspelled one is reported instead of quietly leaving a default
// in place. It does not check that required keys are present; the readers do that themselves.
void checkKeys(const YAML::Node& map, const std::set<std::string>& allowed, const std::string& where) {
  if (!map.IsMap()) fail(where + " must be a map");
  for (auto it = map.begin(); it != map.end(); ++it) {
    auto key = it->first.as<std::string>();
    if (!allowed.count(key)) fail(where + ": unknown key \"" + key + "\"");
  }
}

// Instruments may use exactly these keys, and effect layers these plus their own timing keys.
// readTone also uses the set to pick out the fields that are its business.
const std::set<std::string> kToneKeys = {
    "wave",       "gain",      "pan",         "attack",       "hold",         "decay",  "sustain",  "release",
    "glideFrom",  "glideTime", "vibratoRate", "vibratoDepth", "vibratoDelay", "ratio",  "index",    "indexEnd",
    "indexDecay", "partials",  "lowpass",     "highpass",     "unison",       "detune", "harmonic2"};

// Applies the tone fields present in `n` onto `t`.
void readTone(const YAML::Node& n, Tone& t) {
  // Fields that are not written keep the value t came in with, so the caller's Tone supplies the
  // defaults.
  for (auto it = n.begin(); it != n.end(); ++it) {
    auto key = it->first.as<std::string>();
    const YAML::Node v = it->second;  // a copy: the iterator hands out a temporary pair
    // An effect layer holds its pitch and timing in the same map; those keys are left for
    // readEffect. Misspelled ones were already caught by checkKeys.
    if (!kToneKeys.count(key)) continue;
    if (key == "wave") {
      static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                        {"triangle", Wave::Triangle},
                                                        {"fm", Wave::Fm},
                                                        {"bell", Wave::Bell},
                                                        {"noise", Wave::Noise}};
      auto w = waves.find(v.as<std::string>());
      if (w == waves.end()) fail("unknown wave \"" + v.as<std::string>() + "\"");
      t.wave = w->second;
    } else if (key == "partials") {
      // A written list replaces the partials already in the tone instead of adding to them.
      t.partials.clear();
      for (const auto& p : v) {
        if (!p.IsSequence() || p.size() != 3) fail("each partial is [ratio, gain, decay]");
        t.partials.push_back({number(p[0], "ratio"), number(p[1], "gain"), number(p[2], "decay")});
      }
    } else if (key == "unison") {
      t.unison = v.as<int>();
    } else {
      // Maps each remaining key to a member pointer, so one assignment serves all the plain
      // numbers. A key added to kToneKeys needs an entry here or a branch of its own above, or the
      // at call below throws.
      static const std::map<std::string, double Tone::*> fields = {{"gain", &Tone::gain},
                                                                   {"pan", &Tone::pan},
                                                                   {"attack", &Tone::attack},
                                                                   {"hold", &Tone::hold},
                                                                   {"decay", &Tone::decay},
                                                                   {"sustain", &Tone::sustain},
                                                                   {"release", &Tone::release},
                                                                   {"glideFrom", &Tone::glideFrom},
                                                                   {"glideTime", &Tone::glideTime},
                                                                   {"vibratoRate", &Tone::vibratoRate},
                                                                   {"vibratoDepth", &Tone::vibratoDepth},
                                                                   {"vibratoDelay", &Tone::vibratoDelay},
                                                                   {"ratio", &Tone::ratio},
                                                                   {"index", &Tone::index},
                                                                   {"indexEnd", &Tone::indexEnd},
                                                                   {"indexDecay", &Tone::indexDecay},
                                                                   {"lowpass", &Tone::lowpass},
                                                                   {"highpass", &Tone::highpass},
                                                                   {"detune", &Tone::detune},
                                                                   {"harmonic2", &Tone::harmonic2}};
      t.*(fields.at(key)) = number(v, key);
    }
  }
  // Checked after the loop, when the final attack is known, so a default attack is held to the
  // same limit. Times are in seconds: 0.002 is 2 ms.
  if (t.attack < 0.002) fail("an attack shorter than 2 ms clicks");
}

// A missing block gives the default Reverb, and a partial block changes only the values it names.
Reverb readReverb(const YAML::Node& n) {
  Reverb r;
  if (!n) return r;
  checkKeys(n, {"mix", "size", "damp"}, "reverb");
  if (n["mix"]) r.mix = number(n["mix"], "mix");
  if (n["size"]) r.size = number(n["size"], "size");
  if (n["damp"]) r.damp = number(n["damp"], "damp");
  return r;
}

std::map<std::string, Tone> readInstruments(const YAML::Node& n) {
  std::map<std::string, Tone> out;
  if (!n) return out;
  for (auto it = n.begin(); it != n.end(); ++it) {
    auto name = it->first.as<std::string>();
    checkKeys(it->second, kToneKeys, "instrument " + name);
    // Each instrument starts from a fresh Tone, so nothing carries over from the one before it.
    Tone t;
    readTone(it->second, t);
    out[name] = t;
  }
  return out;
}

// The reference points into the map and is valid only while that map lives. readTrack copies the
// tone before changing it, so several tracks can share one instrument.
const Tone& instrument(const std::map<std::string, Tone>& all, const YAML::Node& name) {
  auto it = all.find(name.as<std::string>());
  if (it == all.end()) fail("unknown instrument \"" + name.as<std::string>() + "\"");
  return it->second;
}

std::vector<std::string> tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Always returns at least one piece and keeps empty ones: "C5+E5" gives "C5" and "E5", "C5" comes
// back whole, and "C5+" gives "C5" and an empty string.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// One score step "C5+E5:1.5@0.8": pitches (or r for a rest, x/xN for the bar's chord), beats, velocity.
struct Step {
  std::vector<std::string> pitches;
  double beats = 0;
  double velocity = 1;
};

Step parseStep(const std::string& token) {
  Step s;
  auto colon = token.find(':');
  if (colon == std::string::npos) fail("score step \"" + token + "\" needs :beats");
  std::string head = token.substr(0, colon), tail = token.substr(colon + 1);
  auto at = tail.find('@');
  try {
    // Without an @, at is npos and substr takes the whole tail, so the velocity stays 1.
    s.beats = std::stod(tail.substr(0, at));
    if (at != std::string::npos) s.velocity = std::stod(tail.substr(at + 1));
  } catch (...) {
    fail("score step \"" + token + "\" has a bad number");
  }
  if (s.beats <= 0) fail("score step \"" + token + "\" must last more than 0 beats");
  // A rest keeps the pitch list empty: it sounds nothing, but its beats still move the track
  // forward.
  if (head != "r") s.pitches = split(head, '+');
  return s;
}

// The time grid shared by all tracks of a piece; beats become seconds through beatSeconds.
struct MusicFrame {
  double beatSeconds;
  int beatsPerBar;
  int bars;
};

// Checks that bar lines fall on whole bars, so that a miscounted bar is found where it is written.
void checkBar(double beats, const MusicFrame& m, const std::string& where) {
  // With 4 beats to a bar, 8 beats give 2 bars and pass, while 7.5 give 1.875 and fail. The small
  // tolerance absorbs rounding when fractions such as thirds of a beat are summed.
  double bars = beats / m.beatsPerBar;
  if (std::abs(bars - std::round(bars)) > 1e-6)
    fail(where + ": bar line after " + std::to_string(beats) + " beats is not on a bar boundary");
}

void readTrack(const YAML::Node& n, const std::map<std::string, Tone>& instruments, const MusicFrame& m,
               std::mt19937& rng, std::vector<Note>& out, int index) {
  const std::string where = "track " + std::to_string(index + 1);
  checkKeys(n, {"instrument", "notes", "chords", "rhythm", "legato", "velocity", "gain", "pan", "humanize"}, where);
  if (!n["instrument"]) fail(where + " needs an instrument");
  // A copy, so the track's gain and pan below do not reach other tracks that use the instrument.
  // Gain multiplies the instrument's own value, whereas pan replaces it.
  Tone tone = instrument(instruments, n["instrument"]);
  if (n["gain"]) tone.gain *= number(n["gain"], "gain");
  if (n["pan"]) tone.pan = number(n["pan"], "pan");
  // The share of a step that the note is held: at 0.9, a step of 1 second gives a note length of
  // 0.9 seconds and leaves a gap before the next.
  const double legato = n["legato"] ? number(n["legato"], "legato") : 0.9;
  const double velocity = n["velocity"] ? number(n["velocity"], "velocity") : 1.0;
  double jitterTime = 0, jitterVel = 0;
  if (const auto& h = n["humanize"]) {
    checkKeys(h, {"time", "velocity"}, where + " humanize");
    if (h["time"]) jitterTime = number(h["time"], "time");
    if (h["velocity"]) jitterVel = number(h["velocity"], "velocity");
  }
  std::uniform_real_distribution<double> uni(-1.0, 1.0);

  // Adds one note to out. The generator is drawn from twice per note even when both jitters are 0,
  // so switching humanize on in one track does not change the random values of the others. A
  // velocity jitter of 0.1 scales a note by 0.9 to 1.1, and the notes of a chord each get their
  // own offsets.
  auto emit = [&](const std::string& pitch, double beat, const Step& s) {
    Note note;
    note.tone = tone;
    note.freq = noteFrequency(pitch);
    note.start = beat * m.beatSeconds + jitterTime * uni(rng);
    note.length = s.beats * m.beatSeconds * legato;
    note.velocity = velocity * s.velocity * (1 + jitterVel * uni(rng));
    out.push_back(note);
  };

  const double total = static_cast<double>(m.bars) * m.beatsPerBar;
  double beat = 0;
  // If a track has both forms, notes wins and the chords and rhythm are not read.
  if (n["notes"]) {
    for (const auto& t : tokens(n["notes"].as<std::string>())) {
      if (t == "|") {
        checkBar(beat, m, where);
        continue;
      }
      Step s = parseStep(t);
      // All pitches of a step start on the same beat; the beat moves on once, after the last of
      // them.
      for (const auto& p : s.pitches) emit(p, beat, s);
      beat += s.beats;
    }
  } else if (n["chords"] && n["rhythm"]) {
    std::vector<std::vector<std::string>> chords;
    // Bar lines between chords are only for the reader, since each chord stands for one whole bar.
    for (const auto& t : tokens(n["chords"].as<std::string>()))
      if (t != "|") chords.push_back(split(t, '+'));
    if (static_cast<int>(chords.size()) != m.bars)
      fail(where + ": " + std::to_string(chords.size()) + " chords for " + std::to_string(m.bars) + " bars");
    std::vector<Step> rhythm;
    double barBeats = 0;
    for (const auto& t : tokens(n["rhythm"].as<std::string>())) {
      rhythm.push_back(parseStep(t));
      barBeats += rhythm.back().beats;
    }
    // The pattern is played once per chord, so it has to fill a bar exactly or every later bar
    // would drift against the grid.
    if (std::abs(barBeats - m.beatsPerBar) > 1e-6) fail(where + ": the rhythm does not fill one bar");
    for (const auto& chord : chords) {
      for (const auto& s : rhythm) {
        for (const auto& p : s.pitches) {
          if (p == "x") {
            for (const auto& c : chord) emit(c, beat, s);
          } else if (p.size() > 1 && p[0] == 'x') {
            // Counts chord notes from 1: over the chord "C4+E4+G4", x2 plays E4, and x4 is refused
            // as beyond the chord.
            std::size_t k = std::stoul(p.substr(1));
            if (k < 1 || k > chord.size()) fail(where + ": " + p + " is beyond the chord");
            emit(chord[k - 1], beat, s);
          } else {
            fail(where + ": a rhythm step plays x or xN, not \"" + p + "\"");
          }
        }
        beat += s.beats;
      }
    }
  } else {
    fail(where + " needs notes, or chords and a rhythm");
  }
  // A track must end where the loop does, or it would fall short of the repeat or run past it: 8
  // bars of 4 beats need 32 beats.
  if (std::abs(beat - total) > 1e-6)
    fail(where + " lasts " + std::to_string(beat) + " beats, the loop " + std::to_string(total));
}

// yaml-cpp reads "<<: *anchor" as a plain key: fold the anchored map in, the layer's own keys winning.
YAML::Node mergeKeys(const YAML::Node& map) {
  // A map without the merge key is returned as it is. readEffect calls this for layers only, so
  // instruments cannot use the merge key.
  if (!map.IsMap() || !map["<<"]) return map;
  YAML::Node out(YAML::NodeType::Map);
  // The anchored map may itself merge another one, so it is folded first.
  const YAML::Node base = mergeKeys(map["<<"]);
  // The base is written first and the layer's own keys second, so the later writes win. Building a
  // new map leaves the anchored one unchanged for other layers that refer to it.
  for (auto it = base.begin(); it != base.end(); ++it) out[it->first.as<std::string>()] = it->second;
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it->first.as<std::string>() != "<<") out[it->first.as<std::string>()] = it->second;
  return out;
}

Recipe readEffect(const YAML::Node& root) {
  checkKeys(root, {"kind", "seconds", "peak", "reverb", "seed", "layers"}, "effect");
  Recipe r;
  r.seconds = number(root["seconds"], "seconds");
  if (root["peak"]) r.peak = number(root["peak"], "peak");
  if (root["seed"]) r.seed = root["seed"].as<unsigned>();
  r.reverb = readReverb(root["reverb"]);
  if (!root["layers"] || !root["layers"].IsSequence()) fail("an effect needs layers");
  // Extends a copy, so that the keys added for layers do not become valid in instruments.
  std::set<std::string> layerKeys = kToneKeys;
  layerKeys.insert({"pitch", "freq", "at", "length", "velocity", "repeat", "every"});
  for (const auto& written : root["layers"]) {
    // Folding comes before the key check, which would otherwise reject the merge key as unknown.
    const YAML::Node l = mergeKeys(written);
    checkKeys(l, layerKeys, "layer");
    Note note;
    readTone(l, note.tone);
    // A pitch name takes precedence over freq; with neither, the note sounds at 440 Hz.
    note.freq =
        l["pitch"] ? noteFrequency(l["pitch"].as<std::string>()) : (l["freq"] ? number(l["freq"], "freq") : 440.0);
    note.start = l["at"] ? number(l["at"], "at") : 0.0;
    // The default length is that of the whole effect, even for a layer that starts later.
    note.length = l["length"] ? number(l["length"], "length") : r.seconds;
    note.velocity = l["velocity"] ? number(l["velocity"], "velocity") : 1.0;
    // A repeated layer (sleigh-bell shakes, for instance) sounds `repeat` times, `every` seconds apart.
    int repeat = l["repeat"] ? l["repeat"].as<int>() : 1;
    double every = l["every"] ? number(l["every"], "every") : 0.0;
    // With at 0.1, repeat 3 and every 0.2, the copies start at 0.1, 0.3 and 0.5 seconds. A repeat
    // of 0 adds no note, and without every the copies all start together.
    for (int k = 0; k < repeat; ++k) {
      Note copy = note;
      copy.start += k * every;
      r.notes.push_back(copy);
    }
  }
  return r;
}

Recipe readMusic(const YAML::Node& root) {
  checkKeys(root, {"kind", "tempo", "beatsPerBar", "bars", "peak", "reverb", "seed", "instruments", "tracks"}, "music");
  Recipe r;
  r.loop = true;
  r.channels = 2;
  // Tempo is in beats per minute, so 120 gives 0.5 seconds per beat.
  MusicFrame m{60.0 / number(root["tempo"], "tempo"), root["beatsPerBar"].as<int>(), root["bars"].as<int>()};
  // The length follows from the grid and is not a key of its own: 8 bars of 4 beats at 0.5 seconds
  // make 16 seconds.
  r.seconds = m.beatSeconds * m.beatsPerBar * m.bars;
  if (root["peak"]) r.peak = number(root["peak"], "peak");
  if (root["seed"]) r.seed = root["seed"].as<unsigned>();
  r.reverb = readReverb(root["reverb"]);
  auto instruments = readInstruments(root["instruments"]);
  // Has to come after the seed is read. The same file and seed then give the same jitter, but
  // adding notes to one track shifts the random values of those after it.
  std::mt19937 rng(r.seed);
  int i = 0;
  // The index counts from 0; readTrack adds 1 for its messages.
  for (const auto& t : root["tracks"]) readTrack(t, instruments, m, rng, r.notes, i++);
  return r;
}

}  // namespace

// Returns a complete Recipe or throws, so the caller gets no half-read one. A file that cannot be
// opened or parsed also ends in a runtime error with the path in front.
Recipe loadRecipe(const std::string& path) {
  try {
    YAML::Node root = YAML::LoadFile(path);
    if (!root["kind"]) fail("\"kind\" (effect or music) is missing");
    auto kind = root["kind"].as<std::string>();
    Recipe r;
    if (kind == "effect") {
      r = readEffect(root);
    } else if (kind == "music") {
      r = readMusic(root);
    } else {
      fail("\"kind\" must be effect or music, not \"" + kind + "\"");
    }
    // Checked here for both kinds, since a music length is known only once it has been worked out
    // from the tempo and bars. Exactly 120 seconds still passes.
    if (r.seconds <= 0 || r.seconds > 120) fail("the length must be between 0 and 120 seconds");
    if (r.peak <= 0 || r.peak > 0.9) fail("the peak must be above 0 and at most 0.9 (headroom against clipping)");
    return r;
  } catch (const YAML::Exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  } catch (const std::runtime_error& e) {
    // The helpers' messages know only the place within the recipe, such as "track 2"; the path is
    // added here once for all of them.
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace soundgen
