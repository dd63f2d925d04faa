/*
 * Hands out name labels from a pool to penguins and decides which of them show. A label's id ties
 * it to its penguin and -1 marks a free one, so removing a penguin only frees its label for the
 * next. SetLabelInfo stores the data alone; text and visibility follow when
 * DisplayLabelsByDispType runs with the current type. LateUpdate then reads where each shown label
 * wants to stand, pushes overlapping ones apart and places them.
 */
#include "home/label/PenNameLabelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "home/label/PenNameEditManager.h"
#include "home/label/PenNameLabel.h"
#include "home/label/PenNameLabelSettingManager.h"
#include "simulation/penguin/Penguin.h"

namespace HomeScene {

const char* PenNameLabelManager::DispTypeName(DispType type) {
  switch (type) {
    case DispType::Hide: return "Hide";
    case DispType::ShowAll: return "ShowAll";
    case DispType::ShowName: return "ShowName";
    case DispType::ShowFocus: return "ShowFocus";
    case DispType::Num: break;
  }
  return "Num";
}

// Until the setting is read, the type is ShowFocus. isInitDone turns true only a frame later, with
// the type loaded.
engine::Routine PenNameLabelManager::CorInit() {
  engine::Log::info(InitLog);
  for (int i = 0; i < initCount; ++i) createLabel();
  currDispType = static_cast<DispType>(Common::PenNameLabelSettingManager::Instance().LoadSetting());
  co_await engine::nextFrame();
  isInitDone = true;
}

PenNameLabel* PenNameLabelManager::createLabel() {
  auto& templates = engine::Templates::instance();
  if (!templates.has(penNameLabelTemplate) || !parentTran || !canvasRectTran) {
    engine::Log::error("ネームラベルのテンプレートがありません: " + penNameLabelTemplate);
    return nullptr;
  }
  engine::SceneObject* madePtr = templates.instantiate(penNameLabelTemplate, &parentTran->transform());
  if (!madePtr) return nullptr;
  engine::SceneObject& made = *madePtr;
  made.transform().setLocalPosition({0, 0, 0});
  made.transform().setLocalScale(engine::Vec3(1));
  made.transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
  auto* label = made.getComponent<PenNameLabel>();
  if (!label) {
    engine::Log::error("ネームラベルのテンプレートに PenNameLabel がありません");
    made.destroy();
    return nullptr;
  }
  label->Init(*canvasRectTran);
  penNameLabels.emplace_back(label);
  return label;
}

// The pool grows past initCount when no label is free; null comes back if the template or canvas
// is missing. The label stays free until SetInfo gives it an id, so fill it before asking for
// another.
PenNameLabel* PenNameLabelManager::getFreeLabel() {
  for (const auto& ref : penNameLabels)
    if (ref && ref->PenId() == -1) return ref.get();
  return createLabel();
}

PenNameLabel* PenNameLabelManager::findLabel(int penId) const {
  for (const auto& ref : penNameLabels)
    if (ref && ref->PenId() == penId) return ref.get();
  return nullptr;
}

std::vector<PenNameLabel*> PenNameLabelManager::Labels() const {
  std::vector<PenNameLabel*> out;
  for (const auto& ref : penNameLabels)
    if (ref) out.push_back(ref.get());
  return out;
}

void PenNameLabelManager::setInfoFrom(PenNameLabel& label, Penguin& pen) {
  const auto& data = pen.OwnData();
  if (!data) return;
  engine::SceneObject* anchor = pen.tranNameLabel ? pen.tranNameLabel.get() : &pen.object();
  // SetInfo also stops the following until the next ShowTextAll or ShowNameOnly, so a change to a
  // visible label needs a redraw, as at the end of UpdateLabel.
  label.SetInfo(data->Name, pen.Lv, data->Id, anchor);
}

void PenNameLabelManager::SetLabelInfo(Penguin& pen) {
  if (!pen.OwnData()) return;
  // A penguin placed again under the same id (a new form) keeps one label.
  PenNameLabel* label = findLabel(pen.OwnData()->Id);
  if (!label) label = getFreeLabel();
  if (label) setInfoFrom(*label, pen);
}

void PenNameLabelManager::UpdateLabel(Penguin& pen) {
  if (!pen.OwnData()) return;
  PenNameLabel* label = findLabel(pen.OwnData()->Id);
  if (!label) {
    engine::Log::error(MissingLog);
    label = getFreeLabel();
  }
  if (label) setInfoFrom(*label, pen);
  DisplayLabelsByDispType();
}

void PenNameLabelManager::RemoveLabel(int id) {
  if (id == -1) return;
  if (PenNameLabel* label = findLabel(id)) label->SetDisable();
}

void PenNameLabelManager::DisplayLabelsByDispType() {
  engine::Log::info(std::string(DispLogPrefix) + DispTypeName(currDispType));
  std::vector<PenNameLabel*> used;
  for (const auto& ref : penNameLabels)
    if (ref && ref->PenId() != -1) used.push_back(ref.get());
  switch (currDispType) {
    case DispType::Hide:
      for (auto* l : used) l->SetActive(false);
      break;
    case DispType::ShowAll:
      for (auto* l : used) l->ShowTextAll();
      break;
    case DispType::ShowName:
      for (auto* l : used) l->ShowNameOnly();
      break;
    case DispType::ShowFocus: {
      const int focus = penNameEditMan ? penNameEditMan->GetFocusPenId() : -1;
      // findLabel(-1) would match a free label, so having no focus is handled before the lookup.
      if (focus == -1) {
        for (auto* l : used) l->SetActive(false);
        break;
      }
      PenNameLabel* focused = findLabel(focus);
      // A focused penguin without a label leaves the others as they are.
      if (!focused) break;
      for (auto* l : used) l->SetActive(false);
      focused->ShowTextAll();
      break;
    }
    case DispType::Num:
      break;
  }
}

void PenNameLabelManager::ChangeDispTypeLabels() {
  auto& setting = Common::PenNameLabelSettingManager::Instance();
  // The step starts from the stored type and wraps: ShowFocus, 3, gives (3 + 1) % 4 = 0, which is
  // Hide.
  const int next = (setting.LoadSetting() + 1) % static_cast<int>(DispType::Num);
  currDispType = static_cast<DispType>(next);
  setting.SaveSetting(next);
  DisplayLabelsByDispType();
}

void PenNameLabelManager::LateUpdate() {
  struct Placed {
    PenNameLabel* label;
    engine::Vec2 pos, size;
  };
  std::vector<Placed> placed;
  for (const auto& ref : penNameLabels) {
    PenNameLabel* label = ref.get();
    // FollowTarget computes the position that FollowPos returns, so it must run first. A label it
    // refuses keeps its last place and pushes no other.
    if (!label || !label->IsFollowing() || !label->IsShown() || !label->FollowTarget()) continue;
    placed.push_back({label, label->FollowPos(), label->Size()});
  }
  // The nearest penguins (lowest on the screen) keep their places; a label that would cover one already
  // placed moves up just above it.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.pos.y < b.pos.y; });
  constexpr float kGap = 2.0f;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    bool moved = true;
    // A move up can run into a label checked earlier in the same pass, so passes repeat until one
    // moves nothing, at most as many as there are labels.
    for (int guard = 0; moved && guard < static_cast<int>(placed.size()); ++guard) {
      moved = false;
      for (std::size_t j = 0; j < i; ++j) {
        // pos.x counts as the label's middle and pos.y as its lower edge. Two labels 100 wide and
        // 30 high at x 0 and 90, y 200 and 210, overlap; the second goes to 200 + 30 + 2 = 232,
        // where the strict test finds no overlap any more.
        const bool acrossX = std::fabs(placed[i].pos.x - placed[j].pos.x) < (placed[i].size.x + placed[j].size.x) / 2;
        const bool acrossY = placed[i].pos.y < placed[j].pos.y + placed[j].size.y + kGap &&
                             placed[j].pos.y < placed[i].pos.y + placed[i].size.y + kGap;
        if (acrossX && acrossY) {
          placed[i].pos.y = placed[j].pos.y + placed[j].size.y + kGap;
          moved = true;
        }
      }
    }
  }
  for (const auto& p : placed) p.label->PlaceAt(p.pos);
}

void PenNameLabelManager::UpdateFocus() {
  if (currDispType == DispType::ShowFocus) DisplayLabelsByDispType();
}

}  // namespace HomeScene
