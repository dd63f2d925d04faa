/*
 * Dresses the scene for day or night through a fixed sequence that subclasses extend. Init asks
 * OneDayTimeManager once and runs one of the two set...Contents methods, which record the look,
 * start the music through the subclass's hook, colour the sky, swap the decorations and set the
 * main light. A subclass that overrides one of them calls the base version to keep that work.
 * Scene references that are not set are skipped, and a later change of the hour shows only after
 * another Init.
 */
#include "home/world/BgBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkyGradient.h"
#include "framework/sound/SoundBgmDefine.h"
#include "framework/sound/SoundManager.h"
#include "home/world/LightManager.h"
#include "simulation/world/OneDayTimeManager.h"

namespace {
constexpr float kBgDayBgmVolume = 1.0f;
constexpr float kBgNightBgmVolume = 0.03f;

void setHomeLightIntensity(float value) {
  // Without a light manager the light keeps the strength it has.
  if (auto* light = HomeScene::LightManager::Instance()) light->SetIntensity(value);
}
}  // namespace

void BgBase::Init() {
  engine::Log::info(InitLog);
  if (OneDayTimeManager::Instance().IsDay())
    setDayContents();
  else
    setNightContents();
}

void BgBase::SetActive(bool isActive) { object().setActive(isActive); }

// Switches only the sky's object; the decorations, music and light stay as they are.
void BgBase::setActiveGradient(bool isActive) {
  if (auto* sky = gradientColor.get()) sky->object().setActive(isActive);
}

// The array is read by ColorPos, so the top colour must come first and the bottom one second.
void BgBase::applyColors(const std::array<engine::Color, 2>& colors) {
  if (auto* sky = gradientColor.get())
    sky->setColors(colors[static_cast<std::size_t>(ColorPos::Top)], colors[static_cast<std::size_t>(ColorPos::Bottom)]);
}

void BgBase::setDayContents() {
  isDayLook = true;
  playBgmDay();
  applyColors(dayColors);
  if (auto* day = dayContents.get()) day->setActive(true);
  if (auto* night = nightContents.get()) night->setActive(false);
  setHomeLightIntensity(DayLightIntensity);
}

void BgBase::setNightContents() {
  isDayLook = false;
  playBgmNight();
  applyColors(nightColors);
  if (auto* night = nightContents.get()) night->setActive(true);
  if (auto* day = dayContents.get()) day->setActive(false);
  setHomeLightIntensity(NightLightIntensity);
}

void BgBase::playDefaultBgmDay() {
  CommonMorvel::SoundManager::Instance().PlayBgm(CommonMorvel::SoundBgmDefine::DayBgm, true, kBgDayBgmVolume);
}

void BgBase::playDefaultBgmNight() {
  CommonMorvel::SoundManager::Instance().PlayBgm(CommonMorvel::SoundBgmDefine::NightBgm, true, kBgNightBgmVolume);
}
