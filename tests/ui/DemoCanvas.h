#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace waddle::test {

// A screen that uses every widget: a backdrop, the money label with inline coins, a title, a scroll
// list of priced items, a message box with a picture and two buttons (order 800), a name entry
// (order 700) and the fade (900, clear). Texts in Japanese (0), Chinese (1) or English (2).
struct DemoCanvas {
  std::vector<engine::ui::Text*> texts;  // every label, to check that none is cut off or overlaps
  engine::ui::InputField* nameField = nullptr;
  engine::SceneObject* moneyLabel = nullptr;
  engine::SceneObject* okButton = nullptr;
};

DemoCanvas buildDemoCanvas(int language);

}  // namespace waddle::test
