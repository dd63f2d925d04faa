/*
 * Offers a photo in the common confirm dialog, hands an accepted one to the platform's share sheet
 * and works out whether a share earns the daily reward. Check drives the offer: it reads the due
 * state, hides the caller's view, opens the dialog and lays the photo over it, and the answer
 * callbacks undo this. Accepting a due offer only raises isPlayerConfirmShare. Nothing here grants
 * the reward or calls SaveSSShareBonusGetTime, so the reward stays due until a caller stores the
 * time.
 */
#include "economy/review/PlayerShareScreenShotManager.h"

#include <filesystem>
#include <utility>

#include "economy/event/EmojiTag.h"
#include "economy/review/PhotoPixels.h"
#include "economy/reward/RewardDataBase.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"
#include "framework/time/TimeManager.h"
#include "framework/utility/StringExtension.h"

namespace Common {

using CommonMorvel::DateTime;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using CommonMorvel::SE;
using CommonMorvel::TimeManager;

namespace {

// One list serves all managers, so it survives the component and grows until ClearRequests.
std::vector<engine::ShareRequest>& shareRequests() {
  static std::vector<engine::ShareRequest> requests;
  return requests;
}

// The photo laid over the common dialog's picture, if it has been made.
engine::ui::RawImage* findSharePhoto(CommonMorvel::GlobalDialog& dialog) {
  engine::ui::Image* image = dialog.image.get();
  if (!image) return nullptr;
  for (engine::Transform* child : image->object().transform().children())
    if (child->object().name() == PlayerShareScreenShotManager::PhotoName)
      return child->object().getComponent<engine::ui::RawImage>();
  return nullptr;
}

// The common dialog draws pictures from files; the fresh photo is laid over its picture instead, and
// taken away again once the player has answered.
engine::ui::RawImage* sharePhotoOf(CommonMorvel::GlobalDialog& dialog) {
  // Reusing the child found by name keeps a single overlay on the dialog's picture however many
  // offers are made.
  if (auto* found = findSharePhoto(dialog)) return found;
  engine::ui::Image* image = dialog.image.get();
  if (!image) return nullptr;
  auto& photo = engine::SceneObject::create(PlayerShareScreenShotManager::PhotoName, &image->object().transform());
  photo.addComponent<engine::ui::RectTransform>().stretch();
  auto& raw = photo.addComponent<engine::ui::RawImage>();
  raw.raycastTarget = false;
  return &raw;
}

// Without a texture the overlay is cleared and switched off, so the photo of an earlier offer
// cannot show in this one.
void showSharePhoto(CommonMorvel::GlobalDialog& dialog, const engine::TexturePtr& tex) {
  auto* raw = sharePhotoOf(dialog);
  if (!raw) return;
  if (tex) raw->setPixels(PhotoPixels(*tex));
  else raw->clearTexture();
  raw->object().setActive(static_cast<bool>(tex));
}

// Takes the photo off the dialog (gone already: nothing to do).
void hideSharePhoto(const engine::Ref<CommonMorvel::GlobalDialog>& dialog) {
  auto* d = dialog.get();
  // The reference may still give a dialog that is already marked destroyed, itself or through its
  // object, so both are asked before its children are walked.
  if (!d || d->destroyed() || d->object().destroyed()) return;
  if (auto* raw = findSharePhoto(*d)) {
    raw->clearTexture();
    raw->object().setActive(false);
  }
}

}  // namespace

void PlayerShareScreenShotManager::Init(const std::string& path, std::function<int()> penguinCount) {
  engine::Log::info(InitLog);
  imagePath = path;
  // An empty function leaves the present callback in place, which by default answers 0.
  if (penguinCount) cbPenguinCount = std::move(penguinCount);
}

bool PlayerShareScreenShotManager::IsRewardDue(const DateTime& now, const DateTime& last) {
  // A clock set back before the last reward earns nothing, although the date differs. Otherwise
  // only the local date counts: 23:59 on the 4th and 00:01 on the 5th is due after two minutes,
  // while 08:00 and 20:00 on one day is not.
  if (!(now > last)) return false;
  const auto n = now.Local();
  const auto l = last.Local();
  return n.year != l.year || n.month != l.month || n.day != l.day;
}

bool PlayerShareScreenShotManager::CanGetReward() const {
  auto& time = TimeManager::Instance();
  const DateTime now = time.Now();
  // With no stored moment, yesterday stands in for it, so IsRewardDue answers yes.
  DateTime last = now.AddDays(-1);
  const std::string text = SaveManager::Instance().LoadString(SaveKeyDefine::KEY_PLAYER_SS_SHARE_BONUS_GET_DATETIME);
  if (!text.empty()) {
    // A moment that cannot be read is taken as none: the reward is not withheld for ever by it.
    if (auto stored = time.TryToDateTime(text)) last = *stored;
    else engine::Log::error("シェアボーナスの取得時刻を読めません：" + text);
  }
  return IsRewardDue(now, last);
}

// Writes the key that CanGetReward reads, so the rest of the local day is no longer due.
void PlayerShareScreenShotManager::SaveSSShareBonusGetTime() {
  auto& time = TimeManager::Instance();
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_PLAYER_SS_SHARE_BONUS_GET_DATETIME,
                                     time.ToStringForSave(time.Now()));
}

void PlayerShareScreenShotManager::Check(const engine::TexturePtr& tex, bool written, std::function<void(bool)> cb) {
  // 1.
  isPlayerConfirmShare = false;
  // Read once and captured by the answer below, so an offer left open past midnight keeps the
  // terms its text named.
  const bool due = CanGetReward();
  engine::Log::info(std::string(CheckLog) + (due ? "True" : "False"));
  // 2.
  if (cb) cb(false);
  // 3. The dialog's own picture steps aside for the photo at 200 by 200.
  CommonMorvel::GlobalDialog::ImageElement element{engine::ui::Sprite(), {1, 1, 1, 0}, {PhotoSize, PhotoSize}};
  // 4.
  const auto& dialogTexts = CommonMorvel::IngameTextManager::Instance().Dialog;
  const std::string main =
      due ? CommonMorvel::StringExtension::ToFormat(dialogTexts.SSShareReward.Main,
                                                    {EmojiTag::RareCoin, std::to_string(RewardCountShown())})
          : dialogTexts.SSShare.Main;
  const std::string button = due ? dialogTexts.SSShareReward.OKBtn : dialogTexts.SSShare.OKBtn;
  // 5.
  engine::Ref<PlayerShareScreenShotManager> self(this);
  auto& dialog = CommonMorvel::GlobalDialog::Instance();
  // Remembered for OnDestroy, which takes the photo off if this component goes before the player
  // answers.
  photoDialog = &dialog;
  engine::Ref<CommonMorvel::GlobalDialog> shown(&dialog);
  dialog.DisplayConfirmDialog(
      element, main, button,
      [self, due, written, cb, shown] {
        hideSharePhoto(shown);
        CommonMorvel::SoundManager::Instance().PlaySe(SE::PonConfirm);
        // The dialog can answer after this component is gone. Sharing is then skipped, but the
        // photo has been removed and `cb` is still called.
        if (self) {
          self->showShareSheet(written);
          // Set only when the reward was due. The next Check clears it, so an old confirmation
          // does not count for a later offer that is declined.
          if (due) self->isPlayerConfirmShare = true;
        }
        if (cb) cb(true);
      },
      [cb, shown] {
        hideSharePhoto(shown);
        CommonMorvel::SoundManager::Instance().PlaySe(SE::PonCancel);
        // Declining passes true as well: the argument says whether the view is shown, not whether
        // the player agreed.
        if (cb) cb(true);
      });
  showSharePhoto(dialog, tex);
}

int PlayerShareScreenShotManager::RewardCountShown() {
  // The dialog names what the player will really get: the authored sharing reward's count.
  if (RewardDataBase::HasInstance()) return RewardDataBase::Instance()->GetSSShareReward().count;
  return RewardCountText;
}

std::string PlayerShareScreenShotManager::ShareText() const {
  const auto& texts = CommonMorvel::IngameTextManager::Instance().SSShareSNS;
  // Without a callback or a pair this stays empty but is still passed on, so StoreURL remains the
  // third argument of the format.
  std::string love;
  if (auto pair = cbLovePair ? cbLovePair() : std::nullopt)
    love = CommonMorvel::StringExtension::ToFormat(texts.LoveText, {pair->first, pair->second});
  const int count = cbPenguinCount ? cbPenguinCount() : 0;
  return CommonMorvel::StringExtension::ToFormat(texts.Text, {std::to_string(count), love, StoreURL});
}

void PlayerShareScreenShotManager::showShareSheet(bool withPicture) {
  engine::ShareRequest request;
  request.text = ShareText();
  // With an error code, exists returns false instead of throwing when the path cannot be examined.
  // The file test alone is not enough: an older picture may still lie at the path when the new one
  // was not written, which is why `withPicture` is asked too.
  std::error_code ec;
  // A picture that never reached the disk is not offered; the text still goes.
  if (withPicture && !imagePath.empty() && std::filesystem::exists(imagePath, ec)) {
    request.imagePath = imagePath;
  } else {
    engine::Log::warning(std::string(NoPictureWarning) + imagePath);
  }
  engine::Log::info(std::string(ImagePathLog) + request.imagePath.string());
  engine::Log::info(std::string(ShareTextLog) + request.text);
  // Recorded before it is handed over, so the dump lists the request whatever the share sheet does
  // with it.
  shareRequests().push_back(request);
  engine::PlatformServices::shareSheet().share(request);
}

void PlayerShareScreenShotManager::OnDestroy() { hideSharePhoto(photoDialog); }

const std::vector<engine::ShareRequest>& PlayerShareScreenShotManager::Requests() { return shareRequests(); }

void PlayerShareScreenShotManager::ClearRequests() { shareRequests().clear(); }

void PlayerShareScreenShotManager::RegisterDump() {
  // The function captures nothing and reads the shared list when it is called, so it does not
  // depend on a living manager.
  engine::StateDump::add("share", [] {
    auto list = engine::StateDump::Json::array();
    for (const auto& r : shareRequests())
      list.push_back({{"text", r.text}, {"url", r.url}, {"image", r.imagePath.string()}});
    return list;
  });
}

}  // namespace Common
