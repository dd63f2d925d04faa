#include "framework/sound/SoundManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace CommonMorvel {

namespace {
engine::Ref<SoundManager>& soundManagerSlot() {
  static engine::Ref<SoundManager> instance;
  return instance;
}
bool alive(SoundManager* m) { return m && !m->destroyed() && !m->object().destroyed(); }
}  // namespace

SoundManager& SoundManager::Instance() {
  if (SoundManager* kept = soundManagerSlot().get(); alive(kept)) return *kept;
  auto& o = engine::SceneObject::create("SoundManager");
  o.keepAcrossScenes();
  auto& made = o.addComponent<SoundManager>();
  soundManagerSlot() = engine::Ref<SoundManager>(&made);
  made.setup();
  return made;
}

bool SoundManager::HasInstance() { return alive(soundManagerSlot().get()); }

void SoundManager::setup() {
  auto& bgm = engine::SceneObject::create("BgmUnits", &transform());
  bgmUnitsObj = engine::Ref<engine::SceneObject>(&bgm);
  auto& unit = bgm.addComponent<SoundUnit>();
  unit.SetVoiceKind(engine::VoiceKind::Music);
  bgmUnit = engine::Ref<SoundUnit>(&unit);
  auto& se = engine::SceneObject::create("SeUnits", &transform());
  seUnitsObj = engine::Ref<engine::SceneObject>(&se);

  soundEffects = SoundSeDefine::Load().soundEffects;
  // Fewer effects than players: each effect gets a player of its own. Otherwise the 16 are shared.
  isFixSe = soundEffects.size() < static_cast<std::size_t>(SeUnitCount);
  const std::size_t count = isFixSe ? soundEffects.size() : static_cast<std::size_t>(SeUnitCount);
  for (std::size_t i = 0; i < count; ++i) {
    auto& player = se.addComponent<SoundSeUnit>();
    player.Setup(isFixSe);
    seUnits.emplace_back(&player);
  }
  engine::Log::info(std::string("サウンドマネージャ初期化 SE数:") + std::to_string(soundEffects.size()) +
                    (isFixSe ? " 固定モード" : " 共有モード"));
}

void SoundManager::PlaySe(SE se) {
  if (se == SE::None) {
    engine::Log::warning("SE None は再生しません");
    return;
  }
  const auto index = static_cast<std::size_t>(se);
  if (index >= soundEffects.size()) {
    engine::Log::warning("SEが定義されていません: " + SoundSeDefine::Name(se));
    return;
  }
  const SoundEffect& effect = soundEffects[index];
  if (isFixSe) {
    if (SoundSeUnit* player = index < seUnits.size() ? seUnits[index].get() : nullptr) player->Play(effect);
    return;
  }
  if (seUnits.empty()) return;
  // The list runs from the most recently started player to the one started longest ago.
  auto free = std::find_if(seUnits.begin(), seUnits.end(), [](const auto& u) { return u && !u->IsPlaying(); });
  // Every player busy: the one started longest ago is cut off. It moves to the front like any player
  // that starts, so that the next cut again takes the oldest sound rather than this new one.
  auto chosen = free != seUnits.end() ? free : seUnits.end() - 1;
  std::rotate(seUnits.begin(), chosen, chosen + 1);
  if (SoundSeUnit* player = seUnits.front().get()) player->Play(effect);
}

void SoundManager::PlayBgm(const std::string& resourceName, bool isRepeat, float volume) {
  auto clip = engine::Audio::instance().loadClip(SoundBgmDefine::GetResourcePath(resourceName));
  if (SoundUnit* unit = bgmUnit.get()) unit->Play(std::move(clip), isRepeat, volume);
}

std::vector<SoundSeUnit*> SoundManager::SeUnits() const {
  std::vector<SoundSeUnit*> out;
  for (const auto& u : seUnits) out.push_back(u.get());
  return out;
}

}  // namespace CommonMorvel
