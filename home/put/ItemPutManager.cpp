/*
 * Puts owned items into the home and takes them out again, keeping the objects in the world and
 * the item list in step. At the start it rebuilds placed carpets and furniture from saved
 * positions. A placement begins in readyPutItem, which sets curMode; drags, turns and cursor steps
 * then act on the held item or chosen penguin until onDecide or onCancel ends in close. Held
 * furniture and carpets are checked at intervals, and the result gates the decide button. Hats
 * follow a separate path, tied to a penguin by id.
 */
#include "home/put/ItemPutManager.h"

#include <cmath>

#include "economy/item/ItemDataBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "framework/save/SaveManager.h"
#include "home/Cursor.h"
#include "home/HomeTouchManager.h"
#include "home/furniture/Carpet.h"
#include "home/furniture/Furniture.h"
#include "home/hat/Hat.h"
#include "home/item/ItemDataListManager.h"
#include "home/put/ItemPutUI.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/population/Population.h"

namespace HomeScene {

using ItemSlotScene::ItemDataListManager;
using ItemSlotScene::ItemDataManager;
using State = ItemDataManager::State;

namespace {

// Empty for a number the catalogue does not know; callers compare it with each kind and treat the
// rest as nothing to place.
std::optional<Common::ItemType> kindOf(int no) { return ItemDataManager::Instance().GetTypeFromNo(no); }

}  // namespace

// Takes the heading from where the forward axis points, so tilt does not enter. A turn of
// -15.00002 degrees is rounded to -15 and stored as 345; results lie from 0 up to, but not
// including, 360.
float ItemPutManager::YawDegrees(const engine::Quat& rotation) {
  const engine::Vec3 f = rotation * engine::Vec3(0, 0, 1);
  double yaw = std::atan2(static_cast<double>(f.x), static_cast<double>(f.z)) * 180.0 / 3.14159265358979323846;
  // Whole turns of 15 degrees, summed in floats, come out a hair off; the list keeps a thousandth.
  yaw = std::round(yaw * 1000.0) / 1000.0;
  if (yaw < 0) yaw += 360.0;
  if (yaw >= 360.0) yaw -= 360.0;
  return static_cast<float>(yaw);
}

void ItemPutManager::Init() {
  // 1.
  engine::Ref<ItemPutManager> self(this);
  // The id is kept because OnDestroy needs it to unsubscribe; 0 stands for no subscription.
  touchSubscription = HomeTouchManager::Instance().SubscribeDeltaPos([self](engine::Vec2 d) {
    if (self) self->onMoveItem(d);
  });
  // 2. and 3.
  if (auto* ui = itemPutUI.get()) {
    // The panel is initialised and hidden before its callbacks are set; each callback holds a Ref,
    // so a press after this manager is gone does nothing.
    ui->Init();
    ui->SetActive(false);
    ui->cbCancel = [self] {
      if (self) self->onCancel();
    };
    ui->cbNextPen = [self] {
      if (self) self->setCursor(true);
    };
    ui->cbPrevPen = [self] {
      if (self) self->setCursor(false);
    };
    ui->cbRightRot = [self] {
      if (self) self->onRotateItem(true);
    };
    ui->cbLeftRot = [self] {
      if (self) self->onRotateItem(false);
    };
    ui->cbDecide = [self] {
      if (self) self->onDecide();
    };
  }
  // 4.
  if (auto* c = cursor.get()) c->SetActive(false);
}

void ItemPutManager::OnDestroy() {
  // The touch manager may already be gone at shutdown, and asking for its instance is avoided
  // then.
  if (touchSubscription && HomeTouchManager::HasInstance())
    HomeTouchManager::Instance().UnsubscribeDeltaPos(touchSubscription);
  touchSubscription = 0;
}

// Creates a fresh object from the catalogue's template. The caller must check for the component it
// expects and destroy the object if it is missing, as all callers here do.
engine::SceneObject* ItemPutManager::instantiateItem(int no, engine::Transform* parent) const {
  const Common::ItemParam* param =
      Common::ItemDataBase::HasInstance() ? Common::ItemDataBase::Instance()->GetItemParam(no) : nullptr;
  if (!param) {
    engine::Log::error("カタログにないアイテムです No:" + std::to_string(no));
    return nullptr;
  }
  return engine::Templates::instance().instantiate(param->itemTemplate, parent);
}

// --- rebuilding at the start

void ItemPutManager::InitCarpet(std::function<void()> cb) { startRoutine(corInitCarpet(std::move(cb))); }

// Returns at once; cb comes when the last piece has been handled.
void ItemPutManager::InitFurniture(std::function<void()> cb) { startRoutine(corInitFurniture(std::move(cb))); }

engine::Routine ItemPutManager::corInitCarpet(std::function<void()> cb) {
  // The list is held by value because the loop waits a frame after each entry, and the item list
  // may change in between.
  const auto list = ItemDataListManager::Instance().GetEquipedCarpetList();
  for (const auto& d : list) {
    currItemNo = d.No;
    currItemId = d.Id;
    engine::Transform* parent = carpetParent ? &carpetParent->transform() : nullptr;
    if (engine::SceneObject* o = instantiateItem(d.No, parent)) {
      if (auto* carpet = o->getComponent<Equipment::Carpet>()) {
        carpet->Init(d.Id);
        // Position and rotation are set after parenting, in the same world terms in which
        // equipCarpet saved them.
        o->transform().setPosition({d.px, d.py, d.pz});
        o->transform().setRotation(engine::math::fromEuler({0, d.yRot, 0}));
        equipedCarpetList.emplace_back(carpet);
      } else {
        engine::Log::error("カーペットのテンプレートではありません No:" + std::to_string(d.No));
        // A template of the wrong kind is dropped and the loop goes on, so one bad entry does not
        // stop the rest.
        o->destroy();
      }
    }
    currItemNo = currItemId = -1;
    // One item per frame spreads the cost of building: ten carpets take ten frames. An empty list
    // reaches cb without waiting.
    co_await engine::nextFrame();
  }
  if (cb) cb();
}

engine::Routine ItemPutManager::corInitFurniture(std::function<void()> cb) {
  const auto list = ItemDataListManager::Instance().GetEquipedFurnitureList();
  for (const auto& d : list) {
    currItemNo = d.No;
    currItemId = d.Id;
    engine::Transform* parent = furnitureParent ? &furnitureParent->transform() : nullptr;
    if (engine::SceneObject* o = instantiateItem(d.No, parent)) {
      if (auto* furniture = o->getComponent<Equipment::Furniture>()) {
        furniture->Init(d.Id);
        o->transform().setPosition({d.px, d.py, d.pz});
        o->transform().setRotation(engine::math::fromEuler({0, d.yRot, 0}));
        // From here RemoveItem can find the piece by its id.
        equipedFunitList.emplace_back(furniture);
      } else {
        engine::Log::error("家具のテンプレートではありません No:" + std::to_string(d.No));
        o->destroy();
      }
    }
    currItemNo = currItemId = -1;
    co_await engine::nextFrame();
  }
  // Runs even when some entries could not be built.
  if (cb) cb();
}

// --- a placement

void ItemPutManager::readyPutItem(int no, int id) {
  if (curMode != Mode::None) return;  // one placement at a time
  currItemNo = no;
  currItemId = id;
  auto* ui = itemPutUI.get();
  const auto kind = kindOf(no);
  if (kind == Common::ItemType::Hat) {
    curMode = Mode::Hat;
    if (ui) {
      ui->Setup(ItemPutUI::Mode::Hat);
      // Any penguin the cursor shows can take the hat.
      ui->SetInteractableDecideBtn(true);
      ui->SetActive(true);
    }
    // Picks the first penguin. If there is none, setCursor closes the placement again, so the mode
    // may be None on return.
    setCursor(true);
    return;
  }
  if (kind == Common::ItemType::Furniture) {
    engine::SceneObject* o = instantiateItem(no, nullptr);
    auto* furniture = o ? o->getComponent<Equipment::Furniture>() : nullptr;
    if (!furniture) {
      // The object exists but is no furniture; it is destroyed and close still fires cbEnd, so
      // listeners learn that the placement is over.
      if (o) o->destroy();
      close();
      return;
    }
    curMode = Mode::Furniture;
    if (ui) {
      ui->Setup(ItemPutUI::Mode::Furniture);
      ui->SetActive(true);
    }
    furniture->Init(id);
    furniture->PickUp();
    // The total restarts for each item; otherwise the first drag would throw the new item to where
    // the last one was left.
    dragTotal = {0, 0};
    currFurniture = furniture;
    // The routine's loop tests currFurniture and its state, so both must be set before it starts
    // or it would end at once.
    checkFurnitureRoutine = startRoutine(corCheckFurniture());
    return;
  }
  if (kind == Common::ItemType::Carpet) {
    engine::SceneObject* o = instantiateItem(no, nullptr);
    auto* carpet = o ? o->getComponent<Equipment::Carpet>() : nullptr;
    if (!carpet) {
      if (o) o->destroy();
      close();
      return;
    }
    curMode = Mode::Carpet;
    if (ui) {
      // Carpets share the furniture layout of the panel, since both are dragged and turned.
      ui->Setup(ItemPutUI::Mode::Furniture);
      ui->SetActive(true);
    }
    carpet->Init(id);
    carpet->PickUp();
    dragTotal = {0, 0};
    currCarpet = carpet;
    checkCarpetRoutine = startRoutine(corCheckCarpet());
    return;
  }
  // A background, or a number the catalogue does not know: nothing to place, the home screen comes back.
  close();
}

void ItemPutManager::onMoveItem(engine::Vec2 delta) {
  // The finger's whole movement since the item was picked up, in pixels, summed exactly; the item stands
  // at that times CoefFunitSpeed, however many moves it took.
  auto follow = [this, delta](auto& item) {
    dragTotal += glm::dvec2(delta.x, delta.y);
    item.SetGroundPosition(dragTotal * CoefFunitSpeedExact);
  };
  // Drags count only while the item is picked up; in hat mode, or once it is fixed, they are
  // dropped without adding to the total.
  if (curMode == Mode::Carpet && currCarpet && currCarpet->CurState() == Equipment::Carpet::State::PickUp)
    follow(*currCarpet);
  else if (curMode == Mode::Furniture && currFurniture &&
           currFurniture->CurState() == Equipment::Furniture::State::PickUp)
    follow(*currFurniture);
}

void ItemPutManager::onRotateItem(bool isRight) {
  // A right turn is a negative angle about the vertical axis, a left turn a positive one.
  const engine::Quat turn = engine::math::fromEuler({0, isRight ? -DeltaRotDeg : DeltaRotDeg, 0});
  engine::Transform* t = nullptr;
  if (curMode == Mode::Carpet && currCarpet) t = &currCarpet->transform();
  else if (curMode == Mode::Furniture && currFurniture) t = &currFurniture->transform();
  if (!t) return;
  // The turn is multiplied from the left, so it goes about the world's vertical axis rather than
  // the item's own.
  t->setRotation(turn * t->rotation());
  // The check routine sees the turn at its next pass; the decision must not wait for it.
  if (curMode == Mode::Furniture) checkFurniture();
}

// The one place that applies a check result: the flag, the item's material and the decide button
// change together, so the colour always matches what the button allows.
void ItemPutManager::showCheck(bool isAllowed) {
  allowed = isAllowed;
  const engine::MaterialPtr& mat = isAllowed ? matOk : matNg;
  if (curMode == Mode::Furniture && currFurniture) currFurniture->SetMaterial(mat);
  if (curMode == Mode::Carpet && currCarpet) currCarpet->SetMaterial(mat);
  if (auto* ui = itemPutUI.get()) ui->SetInteractableDecideBtn(isAllowed);
}

void ItemPutManager::checkFurniture() {
  auto* f = currFurniture.get();
  if (!f) return;
  const bool collides = f->CheckCollision();
  // Distance is measured from the world origin, and a piece exactly at FurnitureRadius still
  // passes.
  const bool tooFar = glm::length(f->transform().position()) > FurnitureRadius;
  showCheck(!collides && !tooFar);
}

void ItemPutManager::checkCarpet() {
  auto* c = currCarpet.get();
  if (!c) return;
  // Carpets are not tested for collisions; only the radius limits them.
  showCheck(glm::length(c->transform().position()) <= CarpetRadius);
}

engine::Routine ItemPutManager::corCheckFurniture() {
  // The first answer comes at once, so the decide button never shows a stale state.
  while (currFurniture && currFurniture->CurState() == Equipment::Furniture::State::PickUp) {
    checkFurniture();
    co_await engine::seconds(CheckIntervalSeconds);
  }
}

engine::Routine ItemPutManager::corCheckCarpet() {
  // Ends by itself when the carpet is released or leaves the PickUp state; equipping and
  // cancelling also stop it explicitly.
  while (currCarpet && currCarpet->CurState() == Equipment::Carpet::State::PickUp) {
    checkCarpet();
    co_await engine::seconds(CheckIntervalSeconds);
  }
}

void ItemPutManager::hideCursor() {
  if (auto* c = cursor.get()) {
    c->SetActive(false);
    // Detached as well as hidden, so that whatever happens to the penguin's object does not reach
    // the cursor.
    c->ResetParent();
  }
}

// Steps from currPenId to the next or previous penguin and hangs the cursor on it. After close the
// id is -1, so a new hat placement starts without a current penguin.
void ItemPutManager::setCursor(bool isNext) {
  Penguin* pen = population ? population->PickupPen(currPenId, isNext) : nullptr;
  // With nobody to wear the hat the whole placement ends, not just the cursor.
  if (!pen) {
    hideCursor();
    close();
    return;
  }
  currPenId = pen->OwnData()->Id;
  if (auto* c = cursor.get()) {
    c->SetActive(true);
    c->transform().setParent(&pen->transform(), false);
    c->transform().setLocalPosition({0, CursorHeight, 0});
    c->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
  }
}

void ItemPutManager::onDecide() {
  switch (curMode) {
    case Mode::Hat: equipHat(); break;
    case Mode::Furniture:
      // Checked again at the press, since the routine's last answer can be CheckIntervalSeconds
      // old and the item may have moved since.
      checkFurniture();
      if (allowed) equipFurniture();
      break;
    case Mode::Carpet:
      checkCarpet();
      if (allowed) equipCarpet();
      break;
    case Mode::None: break;
  }
}

void ItemPutManager::equipHat() {
  // close does not touch the cursor, so it has to be hidden here, whether or not the penguin is
  // found.
  hideCursor();
  // The chosen penguin may have left the colony since the cursor reached it; then nothing is
  // recorded and the placement simply closes.
  Penguin* pen = population ? population->SelectPen(currPenId) : nullptr;
  if (!pen) {
    engine::Log::error("この世にいないペンギンに対し帽子をつけようとしている。");
  } else {
    // The colony and the item list change together: one write.
    CommonMorvel::SaveManager::Batch batch;
    SetHat(currItemId, currItemNo, *pen, true);
    auto& items = ItemDataListManager::Instance();
    items.UpdateHatPenId(currItemId, currPenId);
    items.ChangeState(currItemId, State::Equip);
  }
  close();
}

void ItemPutManager::equipFurniture() {
  // Stopped first, so no later pass can paint the check material over a piece that has been fixed.
  stopRoutine(checkFurnitureRoutine);
  auto* f = currFurniture.get();
  if (!f) return;
  f->Fix();
  // The true keeps the world position while the parent changes, so the piece stays where the
  // player left it.
  f->transform().setParent(furnitureParent ? &furnitureParent->transform() : nullptr, true);
  equipedFunitList.emplace_back(f);
  auto& items = ItemDataListManager::Instance();
  // Only position and heading are saved; corInitFurniture turns that single angle back into a
  // rotation.
  items.UpdateFurniturePosition(f->Id(), f->transform().position(), YawDegrees(f->transform().rotation()));
  items.ChangeState(f->Id(), State::Equip);
  // The object now belongs to the placed list, and clearing the reference keeps later drags and
  // turns off it.
  currFurniture = nullptr;
  close();
}

void ItemPutManager::equipCarpet() {
  stopRoutine(checkCarpetRoutine);
  auto* c = currCarpet.get();
  if (!c) return;
  c->Fix();
  c->transform().setParent(carpetParent ? &carpetParent->transform() : nullptr, true);
  // The list entry is what lets RemoveItem take this carpet out again later.
  equipedCarpetList.emplace_back(c);
  auto& items = ItemDataListManager::Instance();
  items.UpdateCarpetPosition(c->Id(), c->transform().position(), YawDegrees(c->transform().rotation()));
  items.ChangeState(c->Id(), State::Equip);
  currCarpet = nullptr;
  close();
}

// Throws away the held object without changing the item's state in the list, so the item remains
// as it was before the placement.
void ItemPutManager::onCancel() {
  if (curMode == Mode::Carpet) {
    stopRoutine(checkCarpetRoutine);
    if (auto* c = currCarpet.get()) c->object().destroy();
    currCarpet = nullptr;
  } else if (curMode == Mode::Furniture) {
    stopRoutine(checkFurnitureRoutine);
    if (auto* f = currFurniture.get()) f->object().destroy();
    currFurniture = nullptr;
  } else if (curMode == Mode::Hat) {
    hideCursor();
  }
  close();
}

// The common end of every placement, successful or not. It handles neither the held object nor the
// cursor, so callers deal with those first.
void ItemPutManager::close() {
  currItemNo = currItemId = currPenId = -1;
  curMode = Mode::None;
  allowed = false;
  // The ids and mode are already cleared, so listeners see no placement in progress.
  cbEnd.invoke();
  SetActiveUI(false);
}

void ItemPutManager::SetActiveUI(bool isActive) {
  if (auto* ui = itemPutUI.get()) ui->SetActive(isActive);
}

// --- taking items back and hats

void ItemPutManager::RemoveItem(int no, int id) {
  currItemNo = no;
  currItemId = id;
  auto& items = ItemDataListManager::Instance();
  const auto kind = kindOf(no);
  auto takeOut = [id](auto& list) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      // Empty references are skipped, and the search returns straight after the erase because the
      // iterator is no longer valid.
      if (*it && (*it)->Id() == id) {
        (*it)->object().destroy();
        list.erase(it);
        return;
      }
    }
  };
  if (kind == Common::ItemType::Carpet) {
    takeOut(equipedCarpetList);
    // The state goes back to Stock even when no object with this id was standing in the world.
    items.ChangeState(id, State::Stock);
  } else if (kind == Common::ItemType::Furniture) {
    takeOut(equipedFunitList);
    items.ChangeState(id, State::Stock);
  } else if (kind == Common::ItemType::Hat) {
    // removeHat updates the item list itself, so no ChangeState is needed here.
    removeHat(id, true);
  } else {
    // Nothing of it stands in the world (the catalogue does not know it): it goes back to the box.
    items.ChangeState(id, State::Stock);
  }
  currItemNo = currItemId = -1;
}

// If the template is missing or is not a hat, it returns before touching the penguin. Otherwise
// the hat gets its id, is handed to the penguin and is positioned last; isSave is passed on to the
// penguin.
void ItemPutManager::SetHat(int id, int no, Penguin& pen, bool isSave) {
  engine::SceneObject* o = instantiateItem(no, nullptr);
  if (!o) return;
  Hat* hat = o->getComponent<Hat>();
  if (!hat) {
    engine::Log::error("帽子のテンプレートではありません No:" + std::to_string(no));
    o->destroy();
    return;
  }
  hat->Init(id);
  pen.SetHat(*o, id, isSave);
  hat->InitPos();
}

void ItemPutManager::RemoveHat(int itemId) { removeHat(itemId, true); }

void ItemPutManager::removeHat(int itemId, bool isCtrlData) {
  // A penguin without a hat carries the item id -1, so callers can pass its id without checking.
  if (itemId == -1) return;
  auto& items = ItemDataListManager::Instance();
  // The item list, not the caller, tells who wears the hat; -1 means nobody.
  const int penId = items.GetPenIdFromHat(itemId);
  Penguin* pen = population && penId != -1 ? population->SelectPen(penId) : nullptr;
  // Only the penguin that really wears this item loses a hat.
  if (pen && pen->OwnData() && pen->OwnData()->ItemId != itemId) pen = nullptr;
  // Groups the changes to the penguin and to the item list into one write.
  CommonMorvel::SaveManager::Batch batch;
  if (pen) {
    if (engine::SceneObject* hatObject = pen->GetHatToRemove()) hatObject->destroy();
    // With isCtrlData false only the visible hat is destroyed, and the records still say that this
    // penguin wears it.
    if (isCtrlData) pen->SetHatId(-1, true);
  }
  // Runs even when no wearer was found, so the item still returns to the box.
  if (isCtrlData) {
    items.UpdateHatPenId(itemId, -1);
    items.ChangeState(itemId, State::Stock);
  }
}

void ItemPutManager::OnPenNotActive(Penguin& pen) {
  // Only a dead penguin gives its hat back to the box; one that is merely growing loses the object
  // but keeps its claim to the item.
  if (pen.OwnData()) removeHat(pen.OwnData()->ItemId, pen.IsDead());
  if (!itemPutUI || !itemPutUI->IsActive() || curMode != Mode::Hat) return;
  // The cursor must not go into the pool with the penguin's object. A penguin that only grows comes back
  // on a new object within the frame: the cursor follows it there, else it moves on.
  const bool wasOnIt = pen.OwnData() && pen.OwnData()->Id == currPenId;
  hideCursor();
  if (wasOnIt) startRoutine(corFollowCursor());
  else setCursor(true);
}

engine::Routine ItemPutManager::corFollowCursor() {
  co_await engine::nextFrame();
  // The player may have decided or cancelled during the frame that was waited.
  if (curMode != Mode::Hat) co_return;
  Penguin* pen = population ? population->SelectPen(currPenId) : nullptr;
  // The same id must be back on an active object and still have no hat; otherwise the cursor may
  // not settle there.
  if (pen && pen->object().activeInHierarchy() && pen->OwnData() && pen->OwnData()->ItemId == -1) {
    if (auto* c = cursor.get()) {
      c->SetActive(true);
      c->transform().setParent(&pen->transform(), false);
      c->transform().setLocalPosition({0, CursorHeight, 0});
      c->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    }
    co_return;
  }
  // The penguin did not return, so the cursor steps on from its id, and the placement closes if
  // nobody is left.
  setCursor(true);
}

}  // namespace HomeScene
