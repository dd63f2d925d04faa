#pragma once
// The present screen ("ScenePresent", over the home): three closed gift boxes after a video. The reward is
// decided before the tap; the tapped box shows it, the other two show what the player did not get, and two
// seconds after the tapped box opened the reward is handed to the home.
#include <array>
#include <functional>
#include <optional>

#include "economy/reward/PresentRankRule.h"
#include "economy/reward/RewardDataBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/SceneBase.h"
#include "home/present/PresentButtonUnit.h"

namespace engine::ui {
class Text;
}
namespace Common {
class RewardImageBase;
}

namespace PresentScene {

class PresentManager : public CommonMorvel::SceneBase {
 public:
  using RewardParam = Common::RewardDataBase::RewardParam;
  static constexpr const char* LayoutName = "Present";
  static constexpr std::array<const char*, 3> BoxNames = {"BoxLeft", "BoxCenter", "BoxRight"};

  // Set in the scene.
  std::array<engine::Ref<PresentButtonUnit>, 3> btnUnits;
  engine::Ref<Common::RewardImageBase> rewardImageBase;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descriptionText;
  float ShowDoneWaitDur = 2.0f;

  std::function<void(const RewardParam&, const engine::ui::Sprite&)> cbOpened;

  // Registers the scene's builder and the dump member "present".
  static void RegisterScene();

  // The scene's manager while the scene is loaded, shown or hidden.
  static PresentManager* Current();

  void Init();
  // Decides this present's reward for a colony of `penCount` penguins and closes the boxes.
  void Setup(int penCount);
  Common::RewardImageBase* RewardImageBase() const { return rewardImageBase.get(); }
  engine::ui::Sprite getRewardSprite(const RewardParam& rewardParam) const;

  // For the dump.
  std::optional<Common::PresentRankRule::Rank> Rank() const { return rank; }
  bool IsRare() const { return isRare; }
  const RewardParam& UserReward() const { return userReward; }
  const std::array<RewardParam, 2>& OtherRewards() const { return otherRewards; }
  std::optional<BtnPos> PushedPos() const { return pushedPos; }

 private:
  void decideReward(int penCount);
  void decideOtherReward(bool isUserGetRare);
  void onPushedBtn(BtnPos btnPos);
  void onFinishedPushedAnimation();
  void onOpened(BtnPos btnPos);
  engine::Routine corHandOver();

  RewardParam userReward;
  std::array<RewardParam, 2> otherRewards;
  std::optional<BtnPos> pushedPos;
  std::optional<Common::PresentRankRule::Rank> rank;
  bool isRare = false;
  bool jumped = false;
  bool initialized = false;
};

}  // namespace PresentScene
