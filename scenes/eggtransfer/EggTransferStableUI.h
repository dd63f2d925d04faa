#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
namespace IngameText {
class StableUIText;
}

namespace EggTransferScene {

// The title and the explanation, shown over every panel.
class EggTransferStableUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textTitle;
  engine::Ref<engine::ui::Text> textExplanation;

  void Init(const IngameText::StableUIText& texts);
};

}  // namespace EggTransferScene
