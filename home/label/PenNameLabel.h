#pragma once
// One floating name label on the labels' canvas, following a point above its penguin on screen. Shows the
// name alone or the name with the level written a little smaller.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
class Text;
class Image;
}  // namespace engine::ui

namespace HomeScene {

class PenNameLabel : public engine::Component {
 public:
  static constexpr const char* TextAllFormat = "{0} <size={1}> Lv.{2}</size>";
  // The widgets of the label's layout.
  static constexpr std::array<const char*, 5> ElementNames = {"PenNameLabel", "Label", "Back", "CapLeft", "CapRight"};

  // Set by the label's builder.
  engine::Ref<engine::ui::Text> label;
  engine::Ref<engine::ui::RectTransform> selfRectTran;
  engine::Ref<engine::ui::Image> back, capLeft, capRight;

  int PenId() const { return penId; }

  void Init(engine::ui::RectTransform& canvasRectTran);
  void SetInfo(const std::string& text, int lv, int penId, engine::SceneObject* tran);
  void ShowTextAll();
  void ShowNameOnly();
  void SetActive(bool isActive);
  void SetDisable();

  const std::string& PenName() const { return penName; }
  bool IsShown() const;

  // Following: where the label would stand over its penguin this frame (false when it follows nothing or
  // the point is off the camera), its size, and placing it. The manager moves labels that would cover one
  // another apart before it places them.
  bool FollowTarget();
  engine::Vec2 FollowPos() const { return setPos; }
  engine::Vec2 Size() const;
  void PlaceAt(engine::Vec2 pos);
  bool IsFollowing() const { return penId != -1 && targetTran && isUpdatePos; }

 private:
  void setLabelText(const std::string& richText);
  void updatePos();

  int penId = -1;
  engine::Ref<engine::SceneObject> targetTran;
  engine::Ref<engine::ui::RectTransform> canvasRectTran;
  engine::Vec2 setPos{0, 0};
  engine::Vec2 screenPos{0, 0};
  std::string penName;
  int penLv = 0;
  int nameFontSize = 0;
  bool isUpdatePos = false;
};

}  // namespace HomeScene
