/*
 * Plays clips on a fixed set of voices and sums them into one stereo stream. Each voice has a main
 * playback and a tail: play and stop move the main one into the tail, which mix fades out while
 * the voice may already carry a new clip. Callers hold an id whose generation must match the
 * voice's, so ids from before a stop or takeover are ignored. One mutex guards the voices, and the
 * private helpers rely on their caller holding it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kToFloat = 1.0f / 32768.0f;

// Above the knee the sum is bent smoothly towards full scale, so that many loud voices at once
// saturate softly instead of clipping hard.
inline float softLimit(float x) {
  // The curve meets the straight part with the same slope, so there is no audible corner, and the
  // result stays within -1 to 1. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
  constexpr float knee = 0.8f, room = 1.0f - knee;
  float a = std::abs(x);
  if (a <= knee) return x;
  float bent = knee + room * std::tanh((a - knee) / room);
  return x < 0 ? -bent : bent;
}
}  // namespace

// The range check keeps a default id, index -1, from reaching the array. A clip that has run to
// its end leaves the generation alone, so owning a voice does not mean that it sounds.
bool Mixer::owns(VoiceId id) const {
  return id.index >= 0 && id.index < kVoices && voices_[static_cast<std::size_t>(id.index)].generation == id.generation;
}

// A voice has room for one tail: a sound still fading is dropped when an active main playback
// replaces it, and otherwise fades on undisturbed.
void Mixer::retire(Voice& v) {
  if (v.main.active) {
    v.tail = std::move(v.main);
    v.tail.fadeLeft = kFadeFrames;
  }
  v.main = Playback{};
}

VoiceId Mixer::play(VoiceKind kind, std::shared_ptr<const AudioClip> clip, float volume, bool loop, VoiceId reuse) {
  std::lock_guard lock(mutex_);
  const bool nothing = !clip || clip->frames() == 0;
  // Music, or an effect player that still owns its voice, goes on with an empty clip, so that its
  // old sound is retired before the invalid id is returned.
  if (nothing && kind == VoiceKind::Effect && !owns(reuse)) return {};  // takes no one's voice for silence
  int index = -1;
  if (kind == VoiceKind::Music) {
    index = kMusicVoice;
  } else if (reuse.index >= 0 && reuse.index < kEffectVoices &&
             (owns(reuse) || !voices_[static_cast<std::size_t>(reuse.index)].main.active)) {
    index = reuse.index;  // a player keeps to its own voice while no one else has taken it
  } else {
    for (int i = 0; i < kEffectVoices && index < 0; ++i)
      if (!voices_[static_cast<std::size_t>(i)].main.active) index = i;
    // All effect voices are busy: the smallest started serial marks the one begun longest ago.
    if (index < 0) {
      index = 0;
      for (int i = 1; i < kEffectVoices; ++i)
        if (voices_[static_cast<std::size_t>(i)].started < voices_[static_cast<std::size_t>(index)].started) index = i;
    }
  }
  Voice& v = voices_[static_cast<std::size_t>(index)];
  retire(v);
  // Raised even when nothing will play, so that the id of the previous sound stops matching.
  ++v.generation;
  if (nothing) return {};
  v.main.clip = std::move(clip);
  v.main.volume = std::max(volume, 0.0f);
  v.main.loop = loop;
  v.main.active = true;
  v.started = ++serial_;
  return {index, v.generation};
}

void Mixer::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (!owns(id)) return;
  Voice& v = voices_[static_cast<std::size_t>(id.index)];
  retire(v);
  ++v.generation;
}

void Mixer::setVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (owns(id)) voices_[static_cast<std::size_t>(id.index)].main.volume = std::max(volume, 0.0f);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (owns(id)) voices_[static_cast<std::size_t>(id.index)].main.loop = loop;
}

bool Mixer::playing(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return owns(id) && voices_[static_cast<std::size_t>(id.index)].main.active;
}

double Mixer::position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  if (!owns(id)) return -1;
  const auto& m = voices_[static_cast<std::size_t>(id.index)].main;
  return m.active ? static_cast<double>(m.pos) / AudioClip::kSampleRate : -1;
}

int Mixer::playingCount(VoiceKind kind) const {
  std::lock_guard lock(mutex_);
  if (kind == VoiceKind::Music) return voices_[kMusicVoice].main.active ? 1 : 0;
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.begin() + kEffectVoices, [](const Voice& v) { return v.main.active; }));
}

std::vector<std::string> Mixer::sounding(VoiceKind kind) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // The music range is the single index 16, the effect range 0 to 15.
  int from = kind == VoiceKind::Music ? kMusicVoice : 0, to = kind == VoiceKind::Music ? kVoices : kEffectVoices;
  for (int i = from; i < to; ++i)
    if (const auto& m = voices_[static_cast<std::size_t>(i)].main; m.active) out.push_back(m.clip->name());
  return out;
}

void Mixer::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

// Adds to `out` rather than overwriting it, so the buffer must be cleared first. The clip must
// have at least one frame, which play ensures; a looping empty clip would never leave the loop.
void Mixer::mixPlayback(Playback& p, float* out, int frames, bool fading) {
  const AudioClip& clip = *p.clip;
  const std::int16_t* src = clip.data();
  const std::int64_t length = clip.frames();
  const bool stereo = clip.channels() == 2;
  int i = 0;
  while (i < frames && p.active) {
    // A run ends at the block's end, the clip's end or the fade's end, whichever comes first. With
    // 512 frames wanted and 100 left in a looping clip of 1000, the runs are 100 and then 412 from
    // the start.
    std::int64_t run = std::min<std::int64_t>(frames - i, length - p.pos);
    if (fading) run = std::min<std::int64_t>(run, p.fadeLeft);
    const float gain = p.volume * kToFloat;
    float* o = out + static_cast<std::ptrdiff_t>(i) * kChannels;
    if (fading) {
      const float stepDown = gain / kFadeFrames;
      // The starting gain comes from fadeLeft, so a fade continues evenly across blocks: with 96
      // of 192 frames left it resumes at half volume.
      float g = gain * static_cast<float>(p.fadeLeft) / kFadeFrames;
      for (std::int64_t k = 0; k < run; ++k, g -= stepDown) {
        const std::int16_t* s = src + (p.pos + k) * clip.channels();
        o[2 * k] += s[0] * g;
        o[2 * k + 1] += s[stereo ? 1 : 0] * g;
      }
      p.fadeLeft -= static_cast<int>(run);
    } else if (stereo) {
      const std::int16_t* s = src + p.pos * 2;
      for (std::int64_t k = 0; k < 2 * run; ++k) o[k] += s[k] * gain;
    } else {
      const std::int16_t* s = src + p.pos;
      for (std::int64_t k = 0; k < run; ++k) {
        const float v = s[k] * gain;
        o[2 * k] += v;
        o[2 * k + 1] += v;
      }
    }
    p.pos += run;
    i += static_cast<int>(run);
    if (fading && p.fadeLeft <= 0) p.active = false;
    if (p.pos >= length) {
      // A fading tail does not wrap around; it ends early if its clip does.
      if (p.loop && !fading) {
        p.pos = 0;
      } else {
        p.active = false;
      }
    }
  }
}

void Mixer::advancePlayback(Playback& p, std::int64_t frames, bool fading) {
  if (!p.active) return;
  // A tail exists only to avoid a click, so without sound it can end at once.
  if (fading) {
    p.active = false;
    return;
  }
  const std::int64_t length = p.clip->frames();
  p.pos += frames;
  if (p.pos >= length) {
    if (p.loop) {
      // The remainder covers several loops in one step: at length 48000, position 47000 plus 98000
      // frames lands on 1000.
      p.pos %= length;
    } else {
      p.active = false;
    }
  }
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    if (v.tail.active) mixPlayback(v.tail, out, frames, true);
    if (v.main.active) mixPlayback(v.main, out, frames, false);
  }
  // The master volume is applied before the limiter, so turning it down also reduces the bending
  // of loud sums.
  const float master = master_;
  for (int k = 0; k < frames * kChannels; ++k) out[k] = softLimit(out[k] * master);
}

void Mixer::advance(std::int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    advancePlayback(v.tail, frames, true);
    advancePlayback(v.main, frames, false);
  }
}

}  // namespace engine
