/*
 * Binds two language variants of the policy notice, shows one of them at a time through
 * SetLanguage, and sends clicks from either button to a shared callback.
 */
#include "scenes/policy/PrivacyPolicyUnit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "scenes/ScreenLayout.h"

namespace PolicyScene {

PrivacyPolicyUnit& PrivacyPolicyUnit::Bind(engine::SceneObject& unitRoot) {
  auto& unit = unitRoot.addComponent<PrivacyPolicyUnit>();
  const char* notices[2] = {NoticeJapaneseName, NoticeOtherName};
  for (std::size_t i = 0; i < 2; ++i) {
    engine::SceneObject* notice = engine::ui::findByName(unitRoot, notices[i]);
    unit.textUnits[i] = notice;
    // Both buttons have the same name, so each is looked up below its own notice rather than below
    // the unit.
    if (notice) unit.policyBtns[i] = ScreenLayout::Find<engine::ui::Button>(*notice, ButtonName);
  }
  return unit;
}

void PrivacyPolicyUnit::Init() {
  engine::Ref<PrivacyPolicyUnit> self(this);
  for (auto& ref : policyBtns) {
    if (auto* b = ref.get()) b->onClick.add([self] {
      // cbBtn is read at the click, so it may be set or replaced after Init.
      if (self && self->cbBtn) self->cbBtn();
    });
  }
}

void PrivacyPolicyUnit::SetLanguage(bool isJapanese) {
  if (auto* jp = textUnits[0].get()) jp->setActive(isJapanese);
  if (auto* other = textUnits[1].get()) other->setActive(!isJapanese);
}

void PrivacyPolicyUnit::SetActive(bool isActive) { object().setActive(isActive); }

}  // namespace PolicyScene
