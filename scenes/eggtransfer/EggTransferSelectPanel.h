/*
 * Declares the panel that offers export and import. The button Refs must be filled before Init,
 * which attaches the click handlers; the callbacks are looked up only on a click.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}
namespace IngameText {
class SelectUIText;
}

namespace EggTransferScene {

// The choice between sending this colony and receiving one.
class EggTransferSelectPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> exportButton;
  engine::Ref<engine::ui::Button> importButton;
  std::function<void()> cbExport;
  std::function<void()> cbImport;

  void Init(const IngameText::SelectUIText& texts);
  void SetActive(bool isActive);
};

}  // namespace EggTransferScene
