/*
 * Turns notes into samples and finished samples into a WAV file. Buffer::render synthesises one
 * note into a block of its own, shaped by an Envelope and by filters kept per voice, then sums it
 * into the interleaved buffer through add, which either wraps or drops frames outside the range.
 * The finishing steps rewrite the samples in place, so their order matters: mix the parts, then
 * applyReverb, then normalise, because reverb changes the peak, then fadeEnds and writeWav. Random
 * numbers come from a generator seeded per note or passed in by the caller, so a repeated run
 * gives the same samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kTableSize = 4096;

// A sine table read with linear interpolation: much faster than std::sin for the millions of samples
// a music loop needs, and far below the 16-bit noise floor in error.
const std::array<float, kTableSize + 1>& sineTable() {
  // C++ runs this initialiser once even if several threads arrive together, so notes can be
  // rendered in parallel.
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    // The extra last entry stands for phase 1, so the interpolation can read t[i + 1] at i = 4095
    // without wrapping the index.
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// sin(2*pi*phase) for any phase.
inline double sinCycle(double phase) {
  phase -= std::floor(phase);
  double x = phase * kTableSize;
  int i = static_cast<int>(x);
  double f = x - i;
  const auto& t = sineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Starts at 0 and rises like the sine: phase 0.25 gives 1, 0.5 gives 0 and 0.75 gives -1. The
// octave added by harmonic2 therefore lines up with either wave.
inline double triangleCycle(double phase) {
  phase -= std::floor(phase);
  if (phase < 0.25) return 4 * phase;
  if (phase < 0.75) return 2 - 4 * phase;
  return 4 * phase - 4;
}

// One-pole low-pass that moves y a fraction a of the way to each input. At 1000 Hz a is about
// 0.123; a cutoff of 0 or less gives a = 1, which passes the input through. Subtracting its output
// from the input makes a high-pass.
struct OnePole {
  double a = 1, y = 0;
  void setCutoff(double hz) { a = hz > 0 ? 1 - std::exp(-kTwoPi * hz / kSampleRate) : 1; }
  double operator()(double x) { return y += a * (x - y); }
};

// The note's envelope, stepped sample by sample (multiplying instead of calling exp keeps long loops fast).
class Envelope {
 public:
  Envelope(const Tone& t, double gate) : t_(t), gate_(gate) {
    decayStep_ = std::exp(-1.0 / (std::max(t.decay, 1e-4) * kSampleRate));
    releaseStep_ = std::exp(-1.0 / (std::max(t.release, 1e-4) * kSampleRate));
  }
  // Advances by one sample per call, so it must be called exactly once per frame. An attack of 0
  // skips the first branch and so never divides by zero.
  double next() {
    const double time = static_cast<double>(i_++) / kSampleRate;
    double a;
    if (time < t_.attack) {
      a = 0.5 - 0.5 * std::cos(std::numbers::pi * time / t_.attack);
    } else if (time < t_.attack + t_.hold) {
      a = 1;
    } else {
      // A negative value means the stage has not begun. The first sample of the stage computes the
      // exact level, as the boundary may fall between two samples; later ones only multiply.
      if (decay_ < 0) decay_ = std::exp(-(time - t_.attack - t_.hold) / std::max(t_.decay, 1e-4));
      a = t_.sustain + (1 - t_.sustain) * decay_;
      decay_ *= decayStep_;
    }
    // Release scales whatever stage is running, so a gate that ends during the attack or decay
    // causes no jump in level.
    if (time > gate_) {
      if (release_ < 0) release_ = std::exp(-(time - gate_) / std::max(t_.release, 1e-4));
      a *= release_;
      release_ *= releaseStep_;
    }
    return a;
  }

 private:
  // Held by reference: the Tone must outlive the envelope.
  const Tone& t_;
  double gate_;
  std::int64_t i_ = 0;
  double decay_ = -1, release_ = -1, decayStep_, releaseStep_;
};

// How long a note sounds until its envelope is about -100 dB.
double soundingTime(const Tone& t, double gate) {
  constexpr double kTail = 9.2;  // e^-9.2 ~ 1e-4: -80 dB, below one step of 16 bits at a note's level
  double sounding = gate + t.release * kTail;
  // Without sustain the decay alone can end the note early. With attack 0.005, decay 0.3, release
  // 0.08 and a gate of 4 s, the result is 0.005 + 2.76 = 2.765 s instead of 4.736 s.
  if (t.sustain <= 0) sounding = std::min(sounding, t.attack + t.hold + t.decay * kTail);
  if (t.wave == Wave::Bell) {
    double longest = 0;
    for (auto& p : t.partials) longest = std::max(longest, p.decay * kTail);
    sounding = std::min(sounding, t.attack + longest);
  }
  return sounding;
}

// Freeverb-style room: parallel damped combs into series all-passes, per channel.
class Room {
 public:
  // The delay lengths are given for 44.1 kHz and scaled to kSampleRate: 1116 becomes 1214 samples.
  // A different spread per channel gives each room its own echo pattern, which makes the reverb
  // stereo.
  Room(const Reverb& r, int spread) {
    static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int passes[] = {556, 441, 341, 225};
    const double scale = kSampleRate / 44100.0;
    for (int len : combs) comb_.push_back(Comb(static_cast<int>((len + spread) * scale)));
    for (int len : passes) pass_.push_back(AllPass(static_cast<int>((len + spread) * scale)));
    // Stays between 0.7 and 0.98. Feedback below 1 is what makes the tail die away; size 0.5 gives
    // 0.84.
    feedback_ = 0.7 + 0.28 * std::clamp(r.size, 0.0, 1.0);
    damp_ = std::clamp(r.damp, 0.0, 1.0);
  }
  double operator()(double in) {
    double x = in * 0.015, out = 0;
    for (auto& c : comb_) out += c.step(x, feedback_, damp_);
    for (auto& p : pass_) out = p.step(out);
    return out * 3;
  }

 private:
  struct Comb {
    explicit Comb(int n) : buf(n, 0) {}
    double step(double x, double fb, double damp) {
      double y = buf[i];
      // Low-passes the signal inside the feedback path, so high frequencies fade faster with each
      // trip round the comb.
      store = y * (1 - damp) + store * damp;
      buf[i] = x + store * fb;
      if (++i == buf.size()) i = 0;
      return y;
    }
    std::vector<double> buf;
    std::size_t i = 0;
    double store = 0;
  };
  struct AllPass {
    explicit AllPass(int n) : buf(n, 0) {}
    double step(double x) {
      double b = buf[i];
      buf[i] = x + b * 0.5;
      if (++i == buf.size()) i = 0;
      return b - x;
    }
    std::vector<double> buf;
    std::size_t i = 0;
  };
  std::vector<Comb> comb_;
  std::vector<AllPass> pass_;
  double feedback_, damp_;
};

}  // namespace

Buffer::Buffer(int channels, std::int64_t frames, bool wrap)
    : channels_(channels), frames_(frames), wrap_(wrap), samples_(static_cast<std::size_t>(channels * frames), 0.0f) {}

void Buffer::add(std::int64_t frame, int channel, float value) {
  if (wrap_) {
    // The C++ remainder keeps the sign of the dividend, so negative frames need the correction
    // below: -5 in a loop of 100 frames becomes 95.
    frame %= frames_;
    if (frame < 0) frame += frames_;
  } else if (frame < 0 || frame >= frames_) {
    return;
  }
  samples_[static_cast<std::size_t>(frame * channels_ + channel)] += value;
}

// Sums the unison voices for each frame, applies the envelope and level, and adds the block at the
// note's start. It adds to what is already there, so notes can overlap.
void Buffer::render(const Note& note, unsigned seed) {
  std::mt19937 rng(seed);
  const Tone& t = note.tone;
  const double gate = std::max(note.length, 0.0);
  const auto count = static_cast<std::int64_t>(soundingTime(t, gate) * kSampleRate);
  const auto first = static_cast<std::int64_t>(std::llround(note.start * kSampleRate));
  const int voices = std::max(1, t.unison);
  std::uniform_real_distribution<double> uni(-1.0, 1.0);

  struct Voice {
    double detune = 1, left = 1, right = 1;
    double phase = 0, modPhase = 0;
    std::vector<double> partialPhases;
    OnePole lp1, lp2, hp;
  };
  std::vector<Voice> vs(static_cast<std::size_t>(voices));
  for (int v = 0; v < voices; ++v) {
    auto& voice = vs[static_cast<std::size_t>(v)];
    // Places the voices evenly from -1 to 1: three voices get -1, 0 and 1. A single voice gets 0,
    // which also avoids dividing by voices - 1.
    double spread = voices > 1 ? (2.0 * v / (voices - 1) - 1) : 0;
    voice.detune = std::pow(2.0, spread * t.detune / 1200.0);
    // Equal-power pan; unison copies spread a little around the note's place.
    double pan = std::clamp(t.pan + spread * 0.35, -1.0, 1.0);
    double angle = (pan + 1) * std::numbers::pi / 4;
    // The factor sqrt(2) makes a centred voice exactly 1 on both sides; hard left gives about 1.41
    // and 0. Dividing by voices keeps unison from adding level.
    voice.left = std::cos(angle) * std::numbers::sqrt2 / voices;
    voice.right = std::sin(angle) * std::numbers::sqrt2 / voices;
    // Unison copies start at different phases so that they do not sum into one loud onset.
    voice.phase = voices > 1 ? (v * 0.37) : 0;
    voice.partialPhases.assign(t.partials.size(), 0);
    voice.lp1.setCutoff(t.lowpass);
    voice.lp2.setCutoff(t.lowpass);
    voice.hp.setCutoff(t.highpass);
  }

  const double level = t.gain * note.velocity;
  const double dt = 1.0 / kSampleRate;
  Envelope envelope(t, gate);
  // Bell partials and the FM index fall exponentially: stepped by constant factors.
  std::vector<double> partialLevel, partialStep;
  for (const auto& p : t.partials) {
    partialLevel.push_back(p.gain);
    partialStep.push_back(std::exp(-dt / std::max(p.decay, 1e-4)));
  }
  double indexFall = 1;
  const double indexStep = std::exp(-dt / std::max(t.indexDecay, 1e-4));
  // The note is rendered into its own block first, then added into the buffer (wrapping for loops).
  std::vector<float> block(static_cast<std::size_t>(count * channels_), 0.0f);
  const double monoScale = 1.0 / voices;
  for (std::int64_t i = 0; i < count; ++i) {
    const double time = i * dt;
    const double env = envelope.next() * level;
    double pitch = 1;
    if (t.glideTime > 0 && t.glideFrom != 1) {
      double u = std::min(time / t.glideTime, 1.0);
      double eased = 1 - (1 - u) * (1 - u);
      // Glides evenly in pitch rather than in Hz, fastest at the start. With glideFrom 2, halfway
      // through eased is 0.75 and pitch is 2^0.25, about 1.19.
      pitch = std::pow(t.glideFrom, 1 - eased);
    }
    if (t.vibratoDepth > 0 && time > t.vibratoDelay) {
      // Vibrato grows to full depth over 0.3 s after its delay, so the pitch does not start to
      // swing abruptly.
      double fadeIn = std::min((time - t.vibratoDelay) / 0.3, 1.0);
      pitch *= std::pow(2.0, fadeIn * t.vibratoDepth / 12.0 * sinCycle(t.vibratoRate * time));
    }
    const double freq = note.freq * pitch;
    const double index = t.indexEnd + (t.index - t.indexEnd) * indexFall;
    indexFall *= indexStep;
    double left = 0, right = 0;
    for (auto& voice : vs) {
      const double f = freq * voice.detune;
      double s = 0;
      switch (t.wave) {
        case Wave::Sine:
          s = sinCycle(voice.phase) + t.harmonic2 * sinCycle(2 * voice.phase);
          break;
        case Wave::Triangle:
          s = triangleCycle(voice.phase) + t.harmonic2 * sinCycle(2 * voice.phase);
          break;
        case Wave::Fm:
          // The index is in radians while phases count cycles, hence the division by kTwoPi.
          s = sinCycle(voice.phase + index * sinCycle(voice.modPhase) / kTwoPi);
          voice.modPhase += f * t.ratio * dt;
          break;
        case Wave::Bell:
          for (std::size_t k = 0; k < t.partials.size(); ++k) {
            s += partialLevel[k] * sinCycle(voice.partialPhases[k]);
            voice.partialPhases[k] += f * t.partials[k].ratio * dt;
          }
          break;
        case Wave::Noise:
          s = uni(rng);
          break;
      }
      // Phase is accumulated rather than computed from time, so glides and vibrato bend the pitch
      // without jumps in the wave.
      voice.phase += f * dt;
      // Dropping whole cycles leaves the sound unchanged and keeps precision in the fraction.
      if (voice.phase > 1e6) voice.phase -= std::floor(voice.phase);
      // Two poles in series give a steeper cut than one. Each voice has its own filter state,
      // since the voices carry different signals.
      if (t.lowpass > 0) s = voice.lp2(voice.lp1(s));
      if (t.highpass > 0) s -= voice.hp(s);
      left += s * (channels_ == 2 ? voice.left : monoScale);
      right += s * voice.right;
    }
    // Stepped once per frame, outside the voice loop, because all voices share these levels.
    for (std::size_t k = 0; k < partialLevel.size(); ++k) partialLevel[k] *= partialStep[k];
    block[static_cast<std::size_t>(i * channels_)] = static_cast<float>(left * env);
    if (channels_ == 2) block[static_cast<std::size_t>(i * channels_ + 1)] = static_cast<float>(right * env);
  }
  for (std::int64_t i = 0; i < count; ++i)
    for (int c = 0; c < channels_; ++c) add(first + i, c, block[static_cast<std::size_t>(i * channels_ + c)]);
}

void Buffer::mixIn(const Buffer& other) {
  for (std::size_t i = 0; i < samples_.size() && i < other.samples_.size(); ++i) samples_[i] += other.samples_[i];
}

void Buffer::applyReverb(const Reverb& r) {
  if (r.mix <= 0) return;
  std::vector<Room> rooms;
  for (int c = 0; c < channels_; ++c) rooms.emplace_back(r, c * 23);
  // A loop is run through the room twice and the second pass kept: the tail of the end then rings into
  // the start exactly as it will when the loop repeats.
  const int passes = wrap_ ? 2 : 1;
  // Both passes must read the untouched input, as samples_ is overwritten during the last one.
  std::vector<float> dry = samples_;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::int64_t i = 0; i < frames_; ++i) {
      double mono = 0;
      for (int c = 0; c < channels_; ++c) mono += dry[static_cast<std::size_t>(i * channels_ + c)];
      mono /= channels_;
      for (int c = 0; c < channels_; ++c) {
        // Every room hears the same mono mix, and must be stepped in the first pass too, because
        // that fills its delay lines.
        double wet = rooms[static_cast<std::size_t>(c)](mono);
        if (pass == passes - 1) {
          auto k = static_cast<std::size_t>(i * channels_ + c);
          samples_[k] = static_cast<float>(dry[k] + r.mix * wet);
        }
      }
    }
  }
}

double Buffer::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

double Buffer::normalise(double target) {
  double p = peak();
  // A silent buffer has no peak to divide by and stays as it is.
  if (p <= 0) return 1;
  double k = target / p;
  for (auto& s : samples_) s = static_cast<float>(s * k);
  return k;
}

void Buffer::fadeEnds(double inSeconds, double outSeconds) {
  auto ramp = [&](std::int64_t n, bool atEnd) {
    // A buffer shorter than the fade is ramped over its whole length.
    n = std::min(n, frames_);
    for (std::int64_t i = 0; i < n; ++i) {
      // The gain is 0 at i = 0, so the outermost frame becomes exactly silent.
      double g = 0.5 - 0.5 * std::cos(std::numbers::pi * i / std::max<std::int64_t>(n, 1));
      std::int64_t f = atEnd ? frames_ - 1 - i : i;
      for (int c = 0; c < channels_; ++c)
        samples_[static_cast<std::size_t>(f * channels_ + c)] *= static_cast<float>(g);
    }
  };
  ramp(static_cast<std::int64_t>(inSeconds * kSampleRate), false);
  ramp(static_cast<std::int64_t>(outSeconds * kSampleRate), true);
}

double noteFrequency(const std::string& name) {
  // Semitones above C, because octave numbers change at C, not at A.
  static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("not a note: \"" + name + "\"");
  int s = semitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++s;
    ++i;
  } else if (name[i] == 'b') {
    --s;
    ++i;
  }
  std::size_t used = 0;
  int octave = 0;
  try {
    octave = std::stoi(name.substr(i), &used);
  } catch (...) {
    throw std::runtime_error("not a note: \"" + name + "\"");
  }
  // Requires the number to use up the rest of the name, so "A4x" is rejected.
  if (used != name.size() - i || octave < 0 || octave > 9) throw std::runtime_error("not a note: \"" + name + "\"");
  // MIDI numbering, where A4 is 12 * 5 + 9 = 69. Bb3 gives 12 * 4 + 10 = 58, about 233 Hz. A flat
  // on C needs no special case: Cb4 gives 59, the same as B3.
  int midi = 12 * (octave + 1) + s;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void writeWav(const std::string& path, const Buffer& buffer, std::mt19937& rng) {
  std::vector<std::int16_t> pcm(buffer.samples().size());
  std::uniform_real_distribution<double> half(-0.5, 0.5);
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    // Triangular dither keeps quiet tails smooth instead of stepping.
    double v = buffer.samples()[i] * 32767.0 + half(rng) + half(rng);
    // Clamping comes after the dither, which can push a full-scale sample past the 16-bit range.
    pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
  }
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  const std::uint16_t channels = static_cast<std::uint16_t>(buffer.channels());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path);
  // WAV fields are little-endian; writing byte by byte gives that order on any host.
  auto u32 = [&](std::uint32_t v) {
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    f.write(b, 4);
  };
  auto u16 = [&](std::uint16_t v) {
    char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    f.write(b, 2);
  };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes - 8 = 36, plus the data.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(channels);
  u32(kSampleRate);
  u32(kSampleRate * channels * 2);
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  for (auto s : pcm) u16(static_cast<std::uint16_t>(s));
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace soundgen
