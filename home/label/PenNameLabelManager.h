#pragma once
// The pool of name labels, one per penguin on the field, and the display type that decides which of them
// show and how.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "simulation/population/PenNameLabelHooks.h"

namespace engine::ui {
class RectTransform;
}

namespace HomeScene {

class PenNameEditManager;
class PenNameLabel;

class PenNameLabelManager : public engine::Component, public PenNameLabelHooks {
 public:
  enum class DispType { Hide = 0, ShowAll = 1, ShowName = 2, ShowFocus = 3, Num = 4 };
  static constexpr int initCount = 15;
  static constexpr const char* InitLog = "ペンギンネームラベル 初期化処理";
  static constexpr const char* DispLogPrefix = "カレントネームラベル表示形式:";
  static constexpr const char* MissingLog = "ありえない";
  static const char* DispTypeName(DispType type);

  // Set in the scene: the label template's name, where labels hang and the canvas they follow on.
  std::string penNameLabelTemplate = "PenNameLabel";
  engine::Ref<engine::SceneObject> parentTran;
  engine::Ref<engine::ui::RectTransform> canvasRectTran;
  engine::Ref<PenNameEditManager> penNameEditMan;

  engine::Routine CorInit();
  bool IsInitDone() const { return isInitDone; }

  void SetLabelInfo(Penguin& pen) override;
  void UpdateLabel(Penguin& pen) override;
  void RemoveLabel(int id) override;
  void DisplayLabelsByDispType() override;
  std::weak_ptr<const void> HooksLifeToken() const override { return lifeToken(); }
  void ChangeDispTypeLabels();
  void UpdateFocus();

  DispType CurrDispType() const { return currDispType; }
  // Every shown label follows its penguin; labels that would cover one another stack upwards.
  void LateUpdate() override;
  std::vector<PenNameLabel*> Labels() const;

 private:
  PenNameLabel* createLabel();
  PenNameLabel* getFreeLabel();
  PenNameLabel* findLabel(int penId) const;
  void setInfoFrom(PenNameLabel& label, Penguin& pen);

  std::vector<engine::Ref<PenNameLabel>> penNameLabels;
  DispType currDispType = DispType::ShowFocus;
  bool isInitDone = false;
};

}  // namespace HomeScene
