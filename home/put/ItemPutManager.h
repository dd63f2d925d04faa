#pragma once
// Puts owned items into the world and takes them out again: rebuilds the placed carpets and furniture at
// the start, runs a placement (furniture and carpets dragged and turned until their spot is allowed, a hat
// offered to one penguin after another), takes placed items back, and keeps hats on the penguins.
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/ui/Signal.h"
#include "home/item/ItemData.h"

namespace Equipment {
class Carpet;
class Furniture;
}  // namespace Equipment

namespace HomeScene {

class Cursor;
class ItemPutUI;
class Penguin;
class Population;

class ItemPutManager : public engine::Component {
 public:
  enum class Mode { None = -1, Hat = 0, Furniture = 1, Carpet = 2 };

  static constexpr float CursorHeight = 6.0f;
  static constexpr float DeltaRotDeg = 15.0f;
  static constexpr float CoefFunitSpeed = 0.04f;
  static constexpr double CoefFunitSpeedExact = 0.04;
  static constexpr float CheckIntervalSeconds = 0.06f;
  static constexpr float FurnitureRadius = 20.0f;
  static constexpr float CarpetRadius = 21.0f;

  // Set in the scene.
  engine::Ref<ItemPutUI> itemPutUI;
  engine::Ref<Cursor> cursor;
  engine::Ref<Population> population;
  engine::MaterialPtr matNg;
  engine::MaterialPtr matOk;
  engine::Ref<engine::SceneObject> furnitureParent;
  engine::Ref<engine::SceneObject> carpetParent;

  engine::ui::Signal<> cbEnd;

  void Init();
  void InitCarpet(std::function<void()> cb);
  void InitFurniture(std::function<void()> cb);
  void readyPutItem(int no, int id);
  void RemoveItem(int no, int id);
  void SetHat(int id, int no, Penguin& pen, bool isSave);
  void RemoveHat(int itemId);
  void OnPenNotActive(Penguin& pen);
  void SetActiveUI(bool isActive);

  const std::vector<engine::Ref<Equipment::Furniture>>& EquipFunitList() const { return equipedFunitList; }
  const std::vector<engine::Ref<Equipment::Carpet>>& EquipCarpetList() const { return equipedCarpetList; }
  Mode CurMode() const { return curMode; }
  int CurrItemNo() const { return currItemNo; }
  int CurrItemId() const { return currItemId; }
  int CurrPenId() const { return currPenId; }
  Equipment::Furniture* CurrFurniture() const { return currFurniture.get(); }
  Equipment::Carpet* CurrCarpet() const { return currCarpet.get(); }
  // The last position check allowed the item where it stands.
  bool IsAllowed() const { return allowed; }

  // A turn about the vertical axis in degrees, in [0, 360), as the item list keeps it.
  static float YawDegrees(const engine::Quat& rotation);


  void OnDestroy() override;

 private:
  void onMoveItem(engine::Vec2 delta);
  void onRotateItem(bool isRight);
  void setCursor(bool isNext);
  void hideCursor();
  void onDecide();
  void onCancel();
  void equipHat();
  void equipFurniture();
  void equipCarpet();
  void close();
  void removeHat(int itemId, bool isCtrlData);
  void checkFurniture();
  void checkCarpet();
  void showCheck(bool isAllowed);
  engine::Routine corCheckFurniture();
  engine::Routine corCheckCarpet();
  engine::Routine corInitCarpet(std::function<void()> cb);
  engine::Routine corFollowCursor();
  engine::Routine corInitFurniture(std::function<void()> cb);
  // A copy of the catalogue template of `no` under `parent`, or null with an error line.
  engine::SceneObject* instantiateItem(int no, engine::Transform* parent) const;

  Mode curMode = Mode::None;
  int currItemNo = -1;
  int currItemId = -1;
  int currPenId = -1;
  bool allowed = false;
  engine::Ref<Equipment::Furniture> currFurniture;
  engine::Ref<Equipment::Carpet> currCarpet;
  engine::RoutineHandle checkFurnitureRoutine;
  engine::RoutineHandle checkCarpetRoutine;
  std::vector<engine::Ref<Equipment::Furniture>> equipedFunitList;
  std::vector<engine::Ref<Equipment::Carpet>> equipedCarpetList;
  int touchSubscription = 0;
  // The finger's movement since the current item was picked up, in window pixels.
  glm::dvec2 dragTotal{0, 0};
};

}  // namespace HomeScene
