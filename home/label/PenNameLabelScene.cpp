/*
 * Supplies the label template and links the label and renaming managers to the home scene. The
 * label manager instantiates labels by template name, so RegisterPenNameLabelTemplate and
 * BuildPenNameLabels must both have run before its CorInit fills the pool. The dump reads the
 * labels back through the manager.
 */
#include "home/label/PenNameLabelScene.h"

#include <string>
#include <variant>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "home/HomeManager.h"
#include "home/label/PenNameEditManager.h"
#include "home/label/PenNameLabel.h"
#include "home/label/PenNameLabelManager.h"
#include "simulation/population/Population.h"

namespace HomeScene {

namespace {

// Serves as layout, template and fallback object name, and must match penNameLabelTemplate in the
// manager.
constexpr const char* kPenNameLabelLayout = "PenNameLabel";
constexpr const char* kPenNameLabelCanvasLayout = "PenNameLabelCanvas";

// A missing widget gives null, which PenNameLabel tests for before each use.
template <class T>
T* penNameLabelWidget(engine::SceneObject& root, const char* name) {
  auto* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}

engine::SceneObject& buildPenNameLabel(engine::Transform* parent) {
  // Loaded once, at the first label, and kept for the rest; a failed load is kept too and logged
  // again for each label.
  static const auto layout = engine::ui::LayoutFile::load(kPenNameLabelLayout);
  if (auto* err = std::get_if<std::string>(&layout)) {
    engine::Log::error(*err);
    // The bare object still carries a PenNameLabel, so createLabel accepts it. With no text and no
    // selfRectTran set, it shows no name and is never placed.
    auto& empty = engine::SceneObject::create(kPenNameLabelLayout, parent);
    empty.addComponent<engine::ui::RectTransform>();
    empty.addComponent<PenNameLabel>();
    return empty;
  }
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(layout).build(parent);
  auto& label = root.addComponent<PenNameLabel>();
  label.selfRectTran = root.getComponent<engine::ui::RectTransform>();
  label.label = penNameLabelWidget<engine::ui::Text>(root, "Label");
  label.back = penNameLabelWidget<engine::ui::Image>(root, "Back");
  label.capLeft = penNameLabelWidget<engine::ui::Image>(root, "CapLeft");
  label.capRight = penNameLabelWidget<engine::ui::Image>(root, "CapRight");
  return root;
}

}  // namespace

void RegisterPenNameLabelTemplate() {
  engine::Templates::instance().add(kPenNameLabelLayout,
                                    [](engine::Transform* parent) -> engine::SceneObject& { return buildPenNameLabel(parent); });
}

void BuildPenNameLabels(engine::SceneObject& managers, Population& population, HomeManager& home) {
  auto& edit = managers.addComponent<PenNameEditManager>();
  edit.population = &population;
  auto& labels = managers.addComponent<PenNameLabelManager>();
  labels.penNameEditMan = &edit;
  home.penNameEditMan = &edit;
  home.penNameLabelMan = &labels;

  // Both managers are linked before this point, so a canvas that fails to load still leaves home
  // with them; createLabel then logs an error and makes no label.
  auto loaded = engine::ui::LayoutFile::load(kPenNameLabelCanvasLayout);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return;
  }
  engine::SceneObject& canvas = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto* parent = engine::ui::findByName(canvas, "PenNameLabels");
  labels.parentTran = parent;
  labels.canvasRectTran = parent ? parent->getComponent<engine::ui::RectTransform>() : nullptr;
}

void RegisterLabelsDump() {
  engine::StateDump::add("labels", [] {
    using Json = engine::StateDump::Json;
    auto* man = engine::World::current().findFirstActive<PenNameLabelManager>();
    if (!man) return Json(nullptr);
    Json list = Json::array();
    for (PenNameLabel* label : man->Labels()) {
      // Free labels are left out, as they may still hold the text of the penguin they last served.
      if (label->PenId() == -1) continue;
      const std::string text = label->label ? label->label->text() : std::string();
      list.push_back({{"penId", label->PenId()},
                      {"shown", label->IsShown()},
                      {"text", text},
                      {"drawn", engine::ui::plainRichText(text)}});
    }
    return Json{{"dispType", static_cast<int>(man->CurrDispType())}, {"list", list}};
  });
}

}  // namespace HomeScene
