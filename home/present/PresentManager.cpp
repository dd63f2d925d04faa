/*
 * Builds the present scene from its layout and runs one round of picking a box. Setup fixes the
 * player's reward and the two consolation displays before any tap, so the choice of box changes
 * only where they appear. A tap then travels through the box callbacks: onPushedBtn hands out the
 * pictures, onFinishedPushedAnimation makes all boxes jump, and onOpened starts the delayed
 * hand-over through cbOpened. Init wires these callbacks and has to run before the first tap;
 * pushedPos and jumped keep each step to once per Setup.
 */
#include "home/present/PresentManager.h"

#include <variant>

#include "economy/item/ItemDataBase.h"
#include "economy/money/MoneyManager.h"
#include "economy/reward/RewardDump.h"
#include "economy/reward/RewardImageBase.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneName.h"
#include "framework/text/IngameTextManager.h"
#include "framework/utility/RandomManager.h"

namespace PresentScene {

namespace {

// The single reference behind PresentManager::Current, set by the scene builder and read by the
// dump.
engine::Ref<PresentManager>& currentPresent() {
  static engine::Ref<PresentManager> current;
  return current;
}

// Gives null both when the name is missing from the layout and when the object lacks the
// component, so callers store the result and test it on use.
template <class T>
T* presentWidget(engine::SceneObject& root, const char* name) {
  auto* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}

void buildPresentScene() {
  auto loaded = engine::ui::LayoutFile::load(PresentManager::LayoutName);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    // The scene keeps its manager, so a present still reaches the player (without boxes to pick).
    auto& empty = engine::SceneObject::create(PresentManager::LayoutName);
    auto& m = empty.addComponent<PresentManager>();
    // This image base gets no LoadSprites call, unlike the one in the normal path below.
    m.rewardImageBase = &empty.addComponent<Common::RewardImageBase>();
    currentPresent() = &m;
    return;
  }
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto& manager = root.addComponent<PresentManager>();
  currentPresent() = &manager;
  auto& images = root.addComponent<Common::RewardImageBase>();
  images.LoadSprites();
  manager.rewardImageBase = &images;
  manager.titleText = presentWidget<engine::ui::Text>(root, "TitleText");
  manager.descriptionText = presentWidget<engine::ui::Text>(root, "DescriptionText");
  // The index in BoxNames is also the box's slot in btnUnits, and Init casts that slot to BtnPos.
  // The order of names must therefore stay left, center, right.
  for (std::size_t i = 0; i < PresentManager::BoxNames.size(); ++i) {
    engine::SceneObject* box = engine::ui::findByName(root, PresentManager::BoxNames[i]);
    if (!box) {
      engine::Log::error(std::string("Present: the layout has no ") + PresentManager::BoxNames[i]);
      // The slot stays empty and the other boxes still work; every loop over btnUnits skips empty
      // slots.
      continue;
    }
    auto& unit = box->addComponent<PresentButtonUnit>();
    unit.btn = box->getComponent<engine::ui::Button>();
    unit.canvasGroup = &box->getOrAddComponent<engine::ui::CanvasGroup>();
    unit.presentImage = presentWidget<engine::ui::Image>(*box, "PresentImage");
    unit.rewardImage = presentWidget<engine::ui::Image>(*box, "RewardImage");
    unit.countPanel = engine::ui::findByName(*box, "CountPanel");
    unit.countText = presentWidget<engine::ui::Text>(*box, "CountText");
    manager.btnUnits[i] = &unit;
  }
}

const char* posName(BtnPos p) {
  switch (p) {
    case BtnPos::Left: return "Left";
    case BtnPos::Center: return "Center";
    case BtnPos::Right: return "Right";
    // Num is a count, not a place; it falls through to "Left" so that the function always returns
    // a valid string.
    case BtnPos::Num: break;
  }
  return "Left";
}

void registerPresentDump() {
  engine::StateDump::add("present", []() -> engine::StateDump::Json {
    using Json = engine::StateDump::Json;
    auto* m = PresentManager::Current();
    // No manager gives a null member, while a loaded but hidden scene gives a full one with
    // "shown" false.
    if (!m) return nullptr;
    Json j;
    j["shown"] = m->IsActive() && m->object().activeInHierarchy();
    j["rank"] = m->Rank() ? Json(Common::PresentRankRule::RankName(*m->Rank())) : Json(nullptr);
    j["isRare"] = m->IsRare();
    j["userReward"] = Common::RewardDump::ToJson(m->UserReward());
    j["otherRewards"] = Json::array({Common::RewardDump::ToJson(m->OtherRewards()[0]),
                                     Common::RewardDump::ToJson(m->OtherRewards()[1])});
    j["pushed"] = m->PushedPos() ? Json(posName(*m->PushedPos())) : Json(nullptr);
    Json boxes = Json::array();
    for (const auto& u : m->btnUnits) {
      // Missing boxes are left out, so the array can be shorter than three; "pos" identifies an
      // entry, not its index.
      if (!u) continue;
      boxes.push_back({{"pos", posName(u->Pos())},
                       {"interactable", u->Interactable()},
                       {"alpha", u->Alpha()},
                       {"open", u->IsOpen()},
                       {"count", u->RewardCount()},
                       {"countShown", u->CountShown()}});
    }
    j["boxes"] = boxes;
    return j;
  });
}

}  // namespace

PresentManager* PresentManager::Current() { return currentPresent().get(); }

void PresentManager::RegisterScene() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::Present, [](engine::Scene&) { buildPresentScene(); });
  registerPresentDump();
}

void PresentManager::Init() {
  // A second run would add another click listener to every box, so repeated calls return here.
  if (initialized) return;
  initialized = true;
  engine::Ref<PresentManager> self(this);
  for (std::size_t i = 0; i < btnUnits.size(); ++i) {
    auto* u = btnUnits[i].get();
    if (!u) continue;
    u->cbPushed = [self](BtnPos p) {
      if (self) self->onPushedBtn(p);
    };
    u->cbPushAnimFinished = [self] {
      if (self) self->onFinishedPushedAnimation();
    };
    u->cbOpenAnimFinished = [self](BtnPos p) {
      if (self) self->onOpened(p);
    };
    // The callbacks are set before Init connects the button, so a click finds them in place.
    u->Init(static_cast<BtnPos>(i));
  }
  const auto& texts = CommonMorvel::IngameTextManager::Instance().Dialog.AdPresentReceive;
  if (auto* t = titleText.get()) t->setText(texts.Title);
  if (auto* t = descriptionText.get()) t->setText(texts.Description);
}

// Starts a fresh round and can be called again for each present. Clearing pushedPos and jumped
// matters as much as closing the boxes: with either left over, the next tap or the next jump would
// be ignored.
void PresentManager::Setup(int penCount) {
  decideReward(penCount);
  pushedPos.reset();
  jumped = false;
  for (auto& u : btnUnits)
    if (u) u->Setup();
}

void PresentManager::decideReward(int penCount) {
  auto* rewards = Common::RewardDataBase::Instance();
  // Without the reward database the reward, rank and rare flag keep their previous values.
  if (!rewards) return;
  const int coins = Common::MoneyManager::Instance().CurrNormalMoney().value();
  // The decision depends on the colony size and on the coins the player holds at this moment.
  auto decided = Common::PresentRankRule::Decide(*rewards, penCount, coins);
  userReward = decided.reward;
  rank = decided.rank;
  isRare = decided.isRare;
  decideOtherReward(isRare);
}

// Chooses what the two boxes the player did not tap will show; nothing from here is handed over. A
// rare win is set beside two rewards of list B. Otherwise one comes from list A and the other from
// A or, less often, from S.
void PresentManager::decideOtherReward(bool isUserGetRare) {
  auto* rewards = Common::RewardDataBase::Instance();
  if (!rewards) return;
  auto& rnd = CommonMorvel::RandomManager::Instance();
  auto pick = [&rnd, rewards](const std::vector<RewardParam>& list) {
    // An empty list has no valid index to draw, so the fixed normal coin stands in.
    if (list.empty()) return rewards->GetDecidedNormalCoin();
    return list[static_cast<std::size_t>(rnd.IntRandomRange(0, static_cast<int>(list.size())))];
  };
  if (isUserGetRare) {
    otherRewards = {pick(rewards->GetListB()), pick(rewards->GetListB())};
    return;
  }
  otherRewards[0] = pick(rewards->GetListA());
  const float r = rnd.FloatRandomRange(0.0f, 1.0f);
  // A draw of 0.50 takes list A and 0.90 takes list S, so S comes up in roughly 22 of 100 rounds
  // without a rare win.
  otherRewards[1] = pick(r < 0.78f ? rewards->GetListA() : rewards->GetListS());
}

engine::ui::Sprite PresentManager::getRewardSprite(const RewardParam& p) const {
  // An item number other than -1 wins over the type. An item the catalogue does not know gives an
  // empty sprite, not the picture of its type.
  if (p.itemNo != -1) {
    const Common::ItemParam* item =
        Common::ItemDataBase::HasInstance() ? Common::ItemDataBase::Instance()->GetItemParam(p.itemNo) : nullptr;
    return item ? engine::ui::Sprite::load(item->sprite) : engine::ui::Sprite();
  }
  const auto* images = rewardImageBase.get();
  if (!images) return {};
  switch (p.type) {
    case Common::RewardDataBase::Type::Egg:
      return images->GetEggSprite(Common::RewardPenDnaBase::GetEggColorType(p.penDnaType));
    case Common::RewardDataBase::Type::Coin: return images->GetCoinSprite(p.coinType);
    // Reached only for a reward of type Item whose number is -1; there is no picture to look up,
    // so it ends in the empty sprite below.
    case Common::RewardDataBase::Type::Item: break;
  }
  return {};
}

void PresentManager::onPushedBtn(BtnPos btnPos) {
  // A second tap while the boxes open changes nothing.
  if (pushedPos) return;
  pushedPos = btnPos;
  std::size_t other = 0;
  // The tapped box gets the player's reward and the rest take the other two in slot order. With
  // Center tapped, Left shows otherRewards[0] and Right shows otherRewards[1]. The index is capped
  // at 1 so it cannot leave the array.
  for (auto& u : btnUnits) {
    if (!u) continue;
    if (u->Pos() == btnPos) {
      u->SetInfo(getRewardSprite(userReward), userReward.count);
      u->SetAlphaEnable(true);
    } else {
      const RewardParam& r = otherRewards[std::min<std::size_t>(other++, 1)];
      u->SetInfo(getRewardSprite(r), r.count);
      u->SetAlphaEnable(false);
    }
  }
  // All boxes are locked, not just the tapped one, which disables its own button after this
  // callback returns.
  for (auto& u : btnUnits)
    if (u) u->SetInteractable(false);
}

void PresentManager::onFinishedPushedAnimation() {
  // The squeeze may report more than once, but the boxes jump a single time per Setup.
  if (jumped) return;
  jumped = true;
  for (auto& u : btnUnits)
    if (u) u->PlayJump();
}

void PresentManager::onOpened(BtnPos btnPos) {
  // Every box reports its opening, and only the tapped one may start the hand-over. With Left
  // tapped, the reports of Center and Right end here, so the reward is given once.
  if (!pushedPos || btnPos != *pushedPos) return;
  startRoutine(corHandOver());
}

engine::Routine PresentManager::corHandOver() {
  // Leaves the opened boxes on view for ShowDoneWaitDur seconds, 2 by default, before the home
  // takes over.
  co_await engine::seconds(ShowDoneWaitDur);
  if (cbOpened) cbOpened(userReward, getRewardSprite(userReward));
}

}  // namespace PresentScene
