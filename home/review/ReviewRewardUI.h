#pragma once
// The review reward's button on the home screen: a player who has come back more than nine times is
// offered an item once for writing a review in the store. Declining puts the offer off for three days;
// either way the button is gone for the rest of the visit.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace Common {
class ReviewRewardManager;
}

namespace HomeScene {

class ReviewRewardUI : public engine::Component {
 public:
  static constexpr int ItemNo = 8;
  static constexpr float wait = 0.06f;
  static constexpr int LoginCountShow = 9;  // offered only above this login count
  static constexpr int PostponeDays = 3;
  static constexpr const char* LayoutName = "ReviewReward";
  static constexpr const char* ButtonName = "ReviewRewardButton";
  static constexpr const char* PanelName = "ReviewRewardPanel";
  // The interface names of its widgets, which the layout must hold.
  static constexpr std::array<const char*, 2> ElementNames = {ButtonName, PanelName};
  static constexpr const char* RemovedLog = "条件を満たしていないので、レビューリワード削除";

  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<Common::ReviewRewardManager> reviewRewardManager;
  // The game's store page: its id and the details page the id is appended to (settings, checked by Setup).
  int iosID = 0;
  std::string androidID;
  std::string storePageBase;

  // Builds the layout at the top of the scene with the component and its manager on the root; null (with
  // an error line naming the file) when the layout cannot be read.
  static ReviewRewardUI* Create();

  Common::ReviewRewardManager* ReviewRewardManager() const;
  // Takes the store page from the settings. An id or page that is not safe to open is logged, and the
  // review then opens nothing.
  void SetupStorePage(int iosId, const std::string& androidId, const std::string& detailsPage);
  bool IsStorePageUsable() const { return storePageUsable; }
  std::string StorePageAddress() const { return storePageBase + androidID; }

  // `cbReceive` grants the reward when the player agrees to review.
  void Init(std::function<void()> cbReceive);
  void CheckReviewReward();
  void SetActive(bool isActive);
  bool IsShown() const;

 private:
  void onButton();
  engine::Routine corReceive();
  std::function<void()> cbReceive;
  bool storePageUsable = false;
};

}  // namespace HomeScene
