#include "simulation/deadpen/DeadPenManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace HomeScene {

DeadPen* DeadPenManager::create(const engine::Vec3& pos, PenguinDataPtr penguinData, DeadPen::RisedCallback cb) {
  engine::SceneObject* copy = engine::Templates::instance().instantiate(deadPenTemplate);
  if (!copy) return nullptr;  // the template service has named the missing template
  DeadPen* ghost = copy->getComponent<DeadPen>();
  if (!ghost) {
    engine::Log::error("幽霊のテンプレートに DeadPen がありません：" + deadPenTemplate);
    copy->destroy();
    return nullptr;
  }
  ghost->Init(pos, std::move(penguinData), std::move(cb));
  return ghost;
}

DeadPen* DeadPenManager::CreateDeadPen(const engine::Vec3& pos, PenguinDataPtr penguinData) {
  return create(pos, std::move(penguinData), nullptr);
}

DeadPen* DeadPenManager::CreateDeadPenReincarnation(const engine::Vec3& pos, PenguinDataPtr penguinData) {
  // The handler is read when the ghost rises, so a colony that sets it later still gets the record.
  engine::Ref<DeadPenManager> self(this);
  return create(pos, std::move(penguinData), [self](PenguinDataPtr data, engine::Vec3 at) {
    if (self && self->cbRised) self->cbRised(std::move(data), at);
  });
}

}  // namespace HomeScene
