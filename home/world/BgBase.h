#pragma once
// One look of the home scene's surroundings: the sky gradient behind the field, the decorations shown only
// by day or only by night, the music and the main light's strength. Chosen once when the scene starts.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SkyGradient;
}

class BgBase : public engine::Component {
 public:
  enum class ColorPos { Top = 0, Bottom = 1 };

  static constexpr const char* InitLog = "背景初期化";
  static constexpr float DayLightIntensity = 1.0f;
  static constexpr float NightLightIntensity = 0.166f;

  // Set in the scene.
  engine::Ref<engine::SkyGradient> gradientColor;
  std::array<engine::Color, 2> dayColors{};
  std::array<engine::Color, 2> nightColors{};
  engine::Ref<engine::SceneObject> dayContents;
  engine::Ref<engine::SceneObject> nightContents;

  virtual void Init();
  void SetActive(bool isActive);
  void setActiveGradient(bool isActive);

  // The class's own name, which the state dump reports.
  virtual std::string ClassName() const = 0;
  // Whether the last Init chose the day look.
  bool IsDayLook() const { return isDayLook; }

 protected:
  virtual void setDayContents();
  virtual void playBgmDay() = 0;
  virtual void setNightContents();
  virtual void playBgmNight() = 0;

  // The music every background of this game plays, by day and by night.
  static void playDefaultBgmDay();
  static void playDefaultBgmNight();

 private:
  void applyColors(const std::array<engine::Color, 2>& colors);
  bool isDayLook = true;
};
