/*
 * Ties a template name to the layout file of the same name. Even when the layout cannot be loaded
 * the caller receives an object with a canvas, so lookups through Find give null instead of the
 * dialog code having no root to work on.
 */
#include "framework/dialog/DialogLayout.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"

namespace CommonMorvel::DialogLayout {

void RegisterTemplate(const std::string& templateName) {
  auto& templates = engine::Templates::instance();
  if (templates.has(templateName)) return;
  // The name is captured by value because the function outlives this call; the file is loaded when
  // the function runs, not at registration.
  templates.add(templateName, [templateName](engine::Transform* parent) -> engine::SceneObject& {
    auto loaded = engine::ui::LayoutFile::load(templateName);
    if (auto* file = std::get_if<engine::ui::LayoutFile>(&loaded)) return file->build(parent);
    engine::Log::error(std::get<std::string>(loaded));
    auto& empty = engine::SceneObject::create(templateName, parent);
    engine::ui::Canvas::setup(empty, 0);
    return empty;
  });
}

engine::SceneObject& Instantiate(const std::string& templateName) {
  // Registering here spares callers a separate earlier call.
  RegisterTemplate(templateName);
  if (auto* made = engine::Templates::instance().instantiate(templateName)) return *made;
  auto& empty = engine::SceneObject::create(templateName);
  engine::ui::Canvas::setup(empty, 0);
  return empty;
}

}  // namespace CommonMorvel::DialogLayout
