#pragma once
// The dialogs' templates come from layout files: "Layouts/<template name>".
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutFile.h"

namespace CommonMorvel::DialogLayout {

// Registers a template of that name that builds its layout file (once; later calls do nothing). A layout
// that cannot be read gives an error line and an empty canvas, so the game goes on without the dialog.
void RegisterTemplate(const std::string& templateName);
// A copy of the template as a root of the scene.
engine::SceneObject& Instantiate(const std::string& templateName);

// The component of the element called `name` at or below `root`, or null.
template <class T>
T* Find(engine::SceneObject& root, const std::string& name) {
  engine::SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace CommonMorvel::DialogLayout
