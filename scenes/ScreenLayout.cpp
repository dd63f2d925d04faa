/*
 * LayoutFile::load yields either a layout, built without a parent, or an error text, which is
 * logged; only then is an empty canvas made with the fallback sorting order.
 */
#include "scenes/ScreenLayout.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace ScreenLayout {

engine::SceneObject& BuildRoot(const std::string& layoutName, int fallbackSortingOrder) {
  auto loaded = engine::ui::LayoutFile::load(layoutName);
  if (auto* file = std::get_if<engine::ui::LayoutFile>(&loaded)) return file->build(nullptr);
  engine::Log::error(std::get<std::string>(loaded));
  auto& empty = engine::SceneObject::create(layoutName);
  engine::ui::Canvas::setup(empty, fallbackSortingOrder);
  return empty;
}

}  // namespace ScreenLayout
