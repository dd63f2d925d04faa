#pragma once
// The synthesiser behind the game's sound recipes: tones with soft envelopes, rendered into a buffer
// that can wrap around (music loops) and finished with a small room reverb.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 48000;

enum class Wave { Sine, Triangle, Fm, Bell, Noise };

// One partial of a bell: frequency ratio, level and its own decay time constant (seconds).
struct Partial {
  double ratio = 1, gain = 1, decay = 1;
};

// How one note sounds. Times in seconds.
struct Tone {
  Wave wave = Wave::Sine;
  double gain = 1;
  double pan = 0;  // -1 left .. 1 right (music only)
  // Envelope: raised-cosine attack, hold, exponential decay towards sustain, exponential release after the gate.
  double attack = 0.005, hold = 0, decay = 0.3, sustain = 0, release = 0.08;
  // Pitch: starts at glideFrom times the note and slides there over glideTime; vibrato in semitones.
  double glideFrom = 1, glideTime = 0;
  double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
  // FM: modulator at ratio times the note, index falling to indexEnd with time constant indexDecay.
  double ratio = 1, index = 0, indexEnd = 0, indexDecay = 0.2;
  std::vector<Partial> partials;     // Bell
  double lowpass = 0, highpass = 0;  // one-pole, Hz; 0 = off
  // Unison: copies detuned by +-detune cents, spread across the stereo field.
  int unison = 1;
  double detune = 0;
  double harmonic2 = 0;  // a touch of the octave for warmth (Sine and Triangle)
};

struct Note {
  Tone tone;
  double start = 0;   // seconds
  double length = 0;  // gate, seconds
  double freq = 440;  // Hz
  double velocity = 1;
};

struct Reverb {
  double mix = 0;     // wet level
  double size = 0.5;  // 0..1, longer tails when larger
  double damp = 0.4;
};

class Buffer {
 public:
  // frames: length of the render; wrap: notes that run past the end continue at the start (a seamless loop).
  Buffer(int channels, std::int64_t frames, bool wrap);
  int channels() const { return channels_; }
  std::int64_t frames() const { return frames_; }
  float* data() { return samples_.data(); }
  const std::vector<float>& samples() const { return samples_; }

  // `seed` drives the note's noise, so that a note sounds the same whichever thread renders it.
  void render(const Note& note, unsigned seed);
  void mixIn(const Buffer& other);
  void applyReverb(const Reverb& reverb);
  // Scales so that the highest absolute sample is `peak`; returns the factor.
  double normalise(double peak);
  // Short raised-cosine fades at both ends (effects only; loops must not be faded).
  void fadeEnds(double inSeconds, double outSeconds);
  double peak() const;

 private:
  void add(std::int64_t frame, int channel, float value);
  int channels_;
  std::int64_t frames_;
  bool wrap_;
  std::vector<float> samples_;
};

double noteFrequency(const std::string& name);  // "A4" = 440, "Bb3", "F#5"; throws on a bad name

// 16-bit PCM WAV; dithered. Throws std::runtime_error when the file cannot be written.
void writeWav(const std::string& path, const Buffer& buffer, std::mt19937& rng);

}  // namespace soundgen
