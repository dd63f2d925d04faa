/*
 * Adds a "world" section to the state dump that reports what the home scene really shows. The
 * callback looks the scene's objects up each time it runs and keeps no pointers between dumps.
 * Without an active BackgroundManager the whole section is null; with one, missing parts become
 * null, or 0 for the particle count, so the keys stay the same.
 */
#include "home/world/WorldDump.h"

#include <string>

#include "economy/event/EventBannerSetting.h"
#include "engine/app/StateDump.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/render/SkyGradient.h"
#include "framework/sound/SoundBgmDefine.h"
#include "home/PostEffectManager.h"
#include "home/world/BackgroundManager.h"
#include "home/world/LightManager.h"
#include "home/world/WorldManager.h"
#include "simulation/world/OneDayTimeManager.h"

namespace HomeScene {

namespace {

using WorldJson = engine::StateDump::Json;

WorldJson worldColour(const engine::Color& c) { return WorldJson::array({c.r, c.g, c.b, c.a}); }

// The music clip's name as the backgrounds ask for it ("penBgm01"), or null when none sounds.
WorldJson worldMusicName() {
  auto* audio = engine::Audio::ifOpen();
  if (!audio) return nullptr;
  // Only the first sounding music voice is reported, even if several sound at once.
  const auto sounding = audio->sounding(engine::VoiceKind::Music);
  if (sounding.empty()) return nullptr;
  std::string name = sounding.front();
  const std::string folder = CommonMorvel::SoundBgmDefine::path;
  // Searching from position 0 matches the folder only at the start of the name, so a clip from
  // elsewhere keeps its full name.
  if (name.rfind(folder, 0) == 0) name = name.substr(folder.size());
  return name;
}

// The saved setting and the effect's real state on the main camera are given side by side, since
// they can differ; without a camera or effect "enabled" is false.
WorldJson worldPostEffect() {
  bool enabled = false;
  if (auto* cam = engine::Camera::main())
    if (auto* effect = cam->object().getComponent<engine::PostEffect>()) enabled = effect->isActiveAndEnabled();
  return {{"saved", Common::PostEffectManager::Instance().IsPostEffectEnable()}, {"enabled", enabled}};
}

}  // namespace

void RegisterWorldDump() {
  engine::StateDump::add("world", [] {
    auto& world = engine::World::current();
    auto* bgMan = world.findFirstActive<Background::BackgroundManager>();
    if (!bgMan) return WorldJson(nullptr);
    const BgBase* bg = bgMan->Current();
    WorldJson j;
    // The look was fixed at the background's last Init, so it can differ from the clock; the clock
    // answers only when no background is shown.
    j["isDay"] = bg ? bg->IsDayLook() : OneDayTimeManager::Instance().IsDay();
    // Both branches are wrapped because the conditional operator needs one common type for a
    // string and a null.
    j["background"] = bg ? WorldJson(bg->ClassName()) : WorldJson(nullptr);
    j["eventRunning"] = bgMan->IsEventRunning();
    const engine::SkyGradient* sky = bg ? bg->gradientColor.get() : nullptr;
    j["sky"] = sky ? WorldJson{{"top", worldColour(sky->topColor())}, {"bottom", worldColour(sky->bottomColor())}} : WorldJson(nullptr);
    // HasInstance is asked first, so Instance is called only when a manager exists.
    const auto* lights = LightManager::HasInstance() ? LightManager::Instance() : nullptr;
    const engine::Light* light = lights ? lights->GetLight() : nullptr;
    j["light"] = light ? WorldJson(light->intensity()) : WorldJson(nullptr);
    auto* worldMan = world.findFirstActive<World::WorldManager>();
    // Needs both the manager and its event field, and gives 0 as well while the field's mesh is
    // not yet built.
    j["snowParticles"] = worldMan && worldMan->Event() ? worldMan->Event()->BuiltParticleCount() : 0;
    j["postEffect"] = worldPostEffect();
    j["music"] = worldMusicName();
    // Searches the active objects of the world, so a setting on an inactive object gives a null
    // period.
    if (auto* setting = world.findFirstActive<Common::EventBannerSetting>())
      j["eventPeriod"] = {{"begin", setting->begin.ToString()}, {"end", setting->end.ToString()}};
    else
      j["eventPeriod"] = nullptr;
    return j;
  });
}

}  // namespace HomeScene
