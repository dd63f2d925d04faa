#pragma once
// The event notice scene "SceneEventNotice": a banner on the home screen that opens the notice, and the
// notice view with its title and text in the player's language. A notice that is not to be offered
// removes its scene as soon as it has loaded.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/scene/SceneBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace EventNotice {

class EventNoticeManager : public CommonMorvel::SceneBase {
 public:
  static constexpr const char* LayoutName = "EventNotice";
  static constexpr const char* SettingPath = "Settings/EventNotice";
  static constexpr const char* NoBannerLog = "バナー表示はしない。";
  static constexpr std::array<const char*, 5> ElementNames = {"BtnBanner", "View", "BtnCover", "TitleText",
                                                              "ContentText"};

  // Set in the scene.
  engine::Ref<engine::ui::Button> btnBanner;
  engine::Ref<engine::SceneObject> view;
  engine::Ref<engine::ui::Button> btnCover;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> contentText;
  std::array<std::string, 3> titleStrs;
  std::array<std::string, 3> contentStrs;
  bool isShowDate = false;
  std::function<void()> cbShow;
  std::function<void()> cbHide;

  // Registers the scene's builder (the layout and the authored notice).
  static void RegisterScene();

  void Init();
  void checkLimitDate();
  void setActiveBanner(bool isActive);

 private:
  void onBanner();
  void onCover();
};

}  // namespace EventNotice
