#pragma once
// Offers a fresh camera picture for sharing and keeps the daily sharing reward's bookkeeping: the first
// share of a calendar day earns the reward, which the home grants when the player leaves the picture.
// The colony and the focused pair live in the home scene, so the home hands in how to read them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Texture.h"
#include "framework/time/DateTime.h"

namespace CommonMorvel {
class GlobalDialog;
}

namespace Common {

class PlayerShareScreenShotManager : public engine::Component {
 public:
  struct LovePair {
    std::string first, second;
  };

  static constexpr const char* InitLog = "スクリーンショットシェアマネージャ 初期化処理";
  static constexpr const char* CheckLog = "シェアボーナスチェック。取得可能:";
  static constexpr const char* ImagePathLog = "シェアする画像:";
  static constexpr const char* ShareTextLog = "シェアするテキスト:";
  static constexpr const char* NoPictureWarning = "スクリーンショットの画像ファイルがないので、テキストだけシェアします：";
  static constexpr const char* PhotoName = "SharePhoto";
  static constexpr int RewardCountText = 3;  // named by the dialog when the reward tables are missing
  static constexpr float PhotoSize = 200;

  // The colony's penguin count and the focused penguin's pair, if any (set by the home).
  std::function<int()> cbPenguinCount = [] { return 0; };
  std::function<std::optional<LovePair>()> cbLovePair = [] { return std::optional<LovePair>(); };
  std::string imagePath;
  // The game's store page, carried by the share text (a setting; empty when the settings refuse it).
  std::string StoreURL;

  bool IsPlayerConfirmShare() const { return isPlayerConfirmShare; }

  void Init(const std::string& imagePath, std::function<int()> cbPenguinCount);
  // The reward is due once per calendar day (year, month and day of the local clock).
  bool CanGetReward() const;
  static bool IsRewardDue(const CommonMorvel::DateTime& now, const CommonMorvel::DateTime& last);
  // Offers the picture: `cb(false)` hides the result view while the dialog is open, `cb(true)` brings it
  // back once the player has answered. `written` says whether the picture file is there to share.
  void Check(const engine::TexturePtr& tex, bool written, std::function<void(bool)> cb);
  void SaveSSShareBonusGetTime();
  // The count the reward dialog names: that of the authored sharing reward.
  static int RewardCountShown();
  // The message handed to the share sheet.
  std::string ShareText() const;

  // The share requests of this run, in order (the dump's "share").
  static const std::vector<engine::ShareRequest>& Requests();
  static void ClearRequests();
  static void RegisterDump();

  // The common dialog outlives the home: a photo left on it when the home goes (a restart while the offer
  // is open) would show on the next dialog.
  void OnDestroy() override;

 private:
  void showShareSheet(bool withPicture);
  bool isPlayerConfirmShare = false;
  // The dialog that shows the photo, while it may.
  engine::Ref<CommonMorvel::GlobalDialog> photoDialog;
};

}  // namespace Common
