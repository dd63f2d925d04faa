#pragma once
// The small button on the home screen that recommends another of our apps. Once the player has started
// the game more than five times, and at most once every three days per app, it appears a while after the
// home starts with that app's icon; pressing it offers the app's store page. Either answer records the
// recommendation and hides the button.
#include <array>
#include <optional>

#include "economy/promo/EntityMorvelApp.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace HomeScene {

class MorvelAppNoticeChecker : public engine::Component {
 public:
  static constexpr int IntervalDay = 3;
  static constexpr float ShowDelay = 16.666f;
  static constexpr int LoginCountShow = 5;  // shown only above this login count
  static constexpr const char* LayoutName = "MorvelAppNotice";
  static constexpr const char* ButtonName = "AppNoticeButton";
  static constexpr const char* ButtonImageName = "ButtonImage";
  // The interface names of its widgets, which the layout must hold.
  static constexpr std::array<const char*, 2> ElementNames = {ButtonName, ButtonImageName};
  static constexpr const char* ClockBackWarning = "おすすめした時刻が未来なので、今からおすすめ間隔を数え直します：アプリ";

  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> buttonImage;
  std::optional<MasterData::EntityMorvelApp::Param> currParam;

  // Builds the notice's layout at the top of the scene with the checker on its root; null (with an error
  // line naming the file) when the layout cannot be read.
  static MorvelAppNoticeChecker* Create();

  void Init();
  void CheckShow(float delay);
  void Show(const MasterData::EntityMorvelApp::Param& param);
  bool IsShown() const;

  // The dump member "crossPromo".
  static void RegisterDump();

 private:
  void onButton();
  void save();
  void hideButton();
  engine::Routine corShow(float delay);
};

}  // namespace HomeScene
