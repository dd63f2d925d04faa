/*
 * Forwards to each manager's own Register, so a further start-up scene needs its line here;
 * CreditManager's, for example, hands the scene registry a builder to run later.
 */
#include "scenes/StartUpScenes.h"

#include "scenes/credit/CreditManager.h"
#include "scenes/languageselect/LanguageSelectManager.h"
#include "scenes/logo/LogoManager.h"
#include "scenes/policy/PolicyManager.h"
#include "scenes/tutorial/TutorialManager.h"

namespace StartUpScenes {

void Register() {
  Logo::LogoManager::Register();
  LanguageSelectScene::LanguageSelectManager::Register();
  PolicyScene::PolicyManager::Register();
  TutorialScene::TutorialManager::Register();
  CreditScene::CreditManager::Register();
}

}  // namespace StartUpScenes
