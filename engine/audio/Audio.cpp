/*
 * Holds the one sound service of the process and routes voice calls to its mixer. The service is
 * created on first use, with a real or a silent output, and can be closed and opened again with
 * another choice. Calls that start, stop or query voices first bring the output up to the current
 * game time, so their answers fit the current frame. Clips are cached weakly by resource path, and
 * recent plays are logged for the state dump.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <fstream>

#include "engine/app/App.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Assets.h"

namespace engine {

namespace {

// The service outlives every world, but scene objects destroyed during process exit may still ask for
// it: `current` is plain data that stays readable after the holder is gone.
constinit Audio* current = nullptr;
struct Holder {
  std::unique_ptr<Audio> audio;
  ~Holder() {
    // Cleared first, so ifOpen() answers null while the service is being torn down.
    current = nullptr;
    audio.reset();
  }
};
Holder& holder() {
  static Holder h;
  return h;
}
void replace(std::unique_ptr<Audio> next) {
  // Null while the old service is destroyed, so nothing reaches a half-destroyed one. Passing null
  // leaves the service closed.
  current = nullptr;
  holder().audio = std::move(next);
  current = holder().audio.get();
}
// Outlives the service: after shutdown() the next instance() uses the last choice given to open().
Audio::Output& nextChoice() {
  static Audio::Output choice = Audio::Output::Automatic;
  return choice;
}

constexpr std::size_t kPlayedKept = 256;

void registerDump() {
  static bool done = false;
  if (done) return;
  done = true;
  // Registered once and captures nothing: it looks the service up for each dump, so it keeps
  // working after a shutdown. A dump made while the service is closed opens it.
  StateDump::add("audio", [] {
    auto& a = Audio::instance();
    StateDump::Json played = StateDump::Json::array();
    auto& all = a.played();
    // The newest 50 entries at most: with 256 kept, it starts at index 206.
    for (auto it = all.size() > 50 ? all.end() - 50 : all.begin(); it != all.end(); ++it)
      played.push_back({{"clip", it->clip},
                        {"music", it->kind == VoiceKind::Music},
                        {"volume", it->volume},
                        {"loop", it->loop},
                        {"frame", it->frame}});
    return StateDump::Json{{"output", a.describe()},
                           {"music", a.sounding(VoiceKind::Music)},
                           {"effects", a.sounding(VoiceKind::Effect)},
                           {"played", played}};
  });
}

}  // namespace

Audio& Audio::instance() {
  if (!current) {
    replace(std::make_unique<Audio>(nextChoice()));
    registerDump();
  }
  return *current;
}

Audio* Audio::ifOpen() { return current; }

void Audio::shutdown() { replace(nullptr); }

void Audio::open(Output output) {
  // Closes at once but opens nothing; the output is made by the next instance().
  replace(nullptr);
  nextChoice() = output;
}

Audio::Audio(Output output) {
  const App* app = App::current();
  // Only the automatic choice looks at the app. An explicit Device is tried even in a headless
  // run.
  if (output == Output::Automatic) output = (!app || app->headless()) ? Output::Silent : Output::Device;
  if (output == Output::Device) {
    std::string error;
    output_ = openSdlOutput(mixer_, error);
    if (!output_) {
      Log::warning("no audio device (" + error + "): the game runs without sound");
      output_ = makeSilentOutput("no audio device");
    }
  } else {
    output_ = makeSilentOutput(app ? "headless" : "no app");
  }
}

Audio::~Audio() {
  output_.reset();  // stops the audio thread before the mixer goes
}

std::shared_ptr<const AudioClip> Audio::loadClip(const std::string& resourcePath) {
  if (auto it = clips_.find(resourcePath); it != clips_.end())
    if (auto kept = it->second.lock()) return kept;
  auto path = Assets::find(resourcePath, {".wav", ".ogg"});
  if (!path) {
    Log::warning("audio clip not found: " + resourcePath + " (it plays silence)");
    return nullptr;
  }
  std::ifstream f(*path, std::ios::binary | std::ios::ate);
  // Opened at its end, so the position is the file size; a failed tellg gives -1 and becomes 0. A
  // file that did not open fails the test after the read, while an empty one passes it and is
  // refused by decode().
  std::vector<std::uint8_t> bytes(f ? static_cast<std::size_t>(std::max<std::streamoff>(f.tellg(), 0)) : 0);
  f.seekg(0);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    Log::warning("audio clip unreadable: " + path->string() + " (it plays silence)");
    return nullptr;
  }
  auto decoded = AudioClip::decode(resourcePath, bytes);
  if (auto* err = std::get_if<std::string>(&decoded)) {
    Log::warning("audio clip " + path->string() + " " + *err + " (it plays silence)");
    // Failures are not cached, so each further request tries the file again and logs again.
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(std::get<AudioClip>(std::move(decoded)));
  clips_[resourcePath] = clip;
  return clip;
}

void Audio::catchUp() { output_->catchUp(mixer_, World::current().time().time); }

VoiceId Audio::play(VoiceKind kind, std::shared_ptr<const AudioClip> clip, float volume, bool loop, VoiceId reuse) {
  // Has to come before the mixer call, so that time already passed counts for the older voices and
  // not for the new one.
  catchUp();
  // A missing clip is left out of the log but still goes to the mixer. The name is read here
  // because the clip is moved away below.
  if (clip) {
    played_.push_back({clip->name(), kind, volume, loop, World::current().time().frameCount});
    while (played_.size() > kPlayedKept) played_.pop_front();
  }
  return mixer_.play(kind, std::move(clip), volume, loop, reuse);
}

void Audio::stop(VoiceId id) {
  catchUp();
  mixer_.stop(id);
}

bool Audio::playing(VoiceId id) {
  // A voice may have run out since the last call, which shows only after catching up.
  catchUp();
  return mixer_.playing(id);
}

std::vector<std::string> Audio::sounding(VoiceKind kind) {
  catchUp();
  return mixer_.sounding(kind);
}

}  // namespace engine
