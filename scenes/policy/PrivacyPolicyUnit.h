#pragma once
// The privacy policy notice on the language selection and the credit screens: one notice in Japanese and
// one for the other languages, each with a button that opens the policy.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace PolicyScene {

class PrivacyPolicyUnit : public engine::Component {
 public:
  // The interface names under the unit's object "PolicyUnit".
  static constexpr const char* NoticeJapaneseName = "PolicyNoticeJP";
  static constexpr const char* NoticeOtherName = "PolicyNoticeOther";
  static constexpr const char* ButtonName = "PolicyButton";

  // Finds both notices and their buttons below `unitRoot` and adds the component to it.
  static PrivacyPolicyUnit& Bind(engine::SceneObject& unitRoot);

  std::array<engine::Ref<engine::SceneObject>, 2> textUnits;  // [0] Japanese, [1] the other languages
  std::array<engine::Ref<engine::ui::Button>, 2> policyBtns;
  std::function<void()> cbBtn;

  // Both buttons call cbBtn.
  void Init();
  // Shows the Japanese notice and hides the other when true, the reverse when false.
  void SetLanguage(bool isJapanese);
  void SetActive(bool isActive);
};

}  // namespace PolicyScene
