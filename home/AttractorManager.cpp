/*
 * Routes the touch manager's long touches to the attractor marker and reports the marker in the
 * state dump. Init prepares the marker and then sets the three callbacks; each one goes through a
 * checked reference to this manager and on to the marker.
 */
#include "home/AttractorManager.h"

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "home/HomeTouchManager.h"

namespace HomeScene {

void AttractorManager::Init() {
  // A missing marker only logs a warning: the callbacks are still set, and each handler checks for
  // the marker again.
  if (auto* a = attractor.get()) {
    a->Init();
  } else {
    engine::Log::warning("アトラクターがシーンにありません");
  }
  // The touch manager outlives the home scene: its callbacks reach this manager only while it lives.
  auto& touch = HomeTouchManager::Instance();
  engine::Ref<AttractorManager> self(this);
  // Assigned, not added, so the manager whose Init ran last receives the long touches.
  touch.cbLongTouchBegin = [self](engine::Vec3 pos) {
    if (auto* man = self.get()) man->OnBeginAttract(pos);
  };
  touch.cbLongTouchMove = [self](engine::Vec3 pos) {
    if (auto* man = self.get()) man->OnMoveAttract(pos);
  };
  touch.cbLongTouchEnd = [self] {
    if (auto* man = self.get()) man->OnEndAttract();
  };
}

void AttractorManager::OnBeginAttract(const engine::Vec3& pos) {
  if (auto* a = attractor.get()) a->MoveBegin(pos);
}

void AttractorManager::OnMoveAttract(const engine::Vec3& pos) {
  if (auto* a = attractor.get()) a->Move(pos);
}

void AttractorManager::OnEndAttract() {
  if (auto* a = attractor.get()) a->MoveEnd();
}

void AttractorManager::RegisterDump() {
  engine::StateDump::add("attractor", []() -> engine::StateDump::Json {
    // Looked up at each dump, so no pointer to an old manager is kept; without an active manager
    // or a marker the entry is null.
    auto* man = engine::World::current().findFirstActive<AttractorManager>();
    Attractor* a = man ? man->attractor.get() : nullptr;
    if (!a) return nullptr;
    engine::Vec3 p = a->transform().position();
    engine::StateDump::Json out = engine::StateDump::Json::object();
    out["active"] = a->IsAttracting();
    out["layer"] = a->object().layer();
    out["position"] = engine::StateDump::Json::array({p.x, p.y, p.z});
    return out;
  });
}

}  // namespace HomeScene
