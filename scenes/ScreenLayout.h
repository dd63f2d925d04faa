#pragma once
// The start-up and side screens are laid out in data ("Layouts/<Name>"): each scene builds its layout at
// the top of the scene and its manager finds the widgets by name.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutFile.h"

namespace ScreenLayout {

// The layout's root, built at the top of the current scene. A layout that cannot be read gives an error
// line naming the file and an empty canvas of that name, so the scene still has its root and its manager.
engine::SceneObject& BuildRoot(const std::string& layoutName, int fallbackSortingOrder);

// The component of the element called `name` at or below `root`, or null.
template <class T>
T* Find(engine::SceneObject& root, const std::string& name) {
  engine::SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace ScreenLayout
