#include "home/Cursor.h"

#include "engine/core/SceneObject.h"

namespace HomeScene {

void Cursor::Init() { SetActive(false); }

void Cursor::SetActive(bool active) { object().setActive(active); }

void Cursor::ResetParent() {
  engine::Transform* parent = defaultParent ? &defaultParent->transform() : nullptr;
  // It stays where it is on the screen until placement moves it again.
  transform().setParent(parent, true);
}

}  // namespace HomeScene
