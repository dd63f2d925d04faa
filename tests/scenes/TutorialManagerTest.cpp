// The tutorial built from its layout: each description widget takes the text of its index (and stays empty
// past the end of the list), and only the first confirmation reaches the home.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/scene/SceneName.h"
#include "framework/text/IngameTextManager.h"
#include "scenes/tutorial/TutorialManager.h"
#include "tests/simulation/SimFixture.h"

using TutorialScene::TutorialManager;

namespace {

class TutorialTest : public waddle::test::SimFixture {
 protected:
  // The text manager is a singleton, and a test here overwrites its descriptions. It is therefore
  // reset before and after each test, so that no text leaks into another one.
  void SetUp() override {
    SimFixture::SetUp();
    CommonMorvel::IngameTextManager::ResetInstance();
    TutorialManager::Register();
  }
  void TearDown() override {
    CommonMorvel::IngameTextManager::ResetInstance();
    SimFixture::TearDown();
  }
  // Looks for the manager among the root objects of the scene, not deeper. The checks are EXPECT
  // and not ASSERT because gtest allows ASSERT only in functions that return void.
  TutorialManager& load() {
    engine::Scene* scene = world().scenes().loadSceneNow(CommonMorvel::SceneName::Tutorial, engine::LoadMode::Additive);
    EXPECT_NE(scene, nullptr);
    TutorialManager* man = nullptr;
    for (auto* root : scene->rootObjects())
      if (auto* m = root->getComponent<TutorialManager>()) man = m;
    EXPECT_NE(man, nullptr);
    man->SetSceneName(CommonMorvel::SceneName::Tutorial);
    return *man;
  }
};

TEST_F(TutorialTest, EveryWidgetTakesItsOwnTextAndNoneReadsPastTheList) {
  auto& descriptions = CommonMorvel::IngameTextManager::Instance().Tutorial.Descriptions;
  // Written through the reference into the manager itself, and before Init, which hands the texts
  // to the widgets. Two texts for six pages leave four widgets empty and give the "2 / 6" in the
  // log line.
  descriptions = {"first", "second"};
  TutorialManager& man = load();
  man.Init();
  // Checked first, because the lines below index into the list.
  ASSERT_EQ(man.descriptionTexts.size(), static_cast<std::size_t>(TutorialManager::PageCount));
  EXPECT_EQ(man.descriptionTexts[0]->text(), "first");
  EXPECT_EQ(man.descriptionTexts[1]->text(), "second");
  for (std::size_t i = 2; i < man.descriptionTexts.size(); ++i) EXPECT_EQ(man.descriptionTexts[i]->text(), "") << i;
  EXPECT_TRUE(logHas("チュートリアルの説明文が足りません: 2 / 6"));
}

TEST_F(TutorialTest, OnlyTheFirstConfirmationReachesTheHome) {
  TutorialManager& man = load();
  int confirmed = 0;
  man.cbConfirm = [&confirmed] { ++confirmed; };
  man.Init();
  man.SetActive(true);
  frames(1);
  man.confirmBtn->press();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(man.IsActive());
  // The default passed here is false, so a true result can come only from a value that the
  // confirmation stored.
  EXPECT_TRUE(CommonMorvel::SaveManager::Instance().LoadBool(CommonMorvel::SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL,
                                                             false));
  // Shown again later (the shop's tutorial button): it starts at its first page and confirms quietly.
  man.SetActive(true);
  frames(1);
  man.nextBtn->press();
  EXPECT_EQ(man.CurrentPage(), 1);
  // The tutorial is hidden while on page 1, so the 0 after showing it again proves that the page
  // is reset and not remembered.
  man.SetActive(false);
  man.SetActive(true);
  EXPECT_EQ(man.CurrentPage(), 0);
  frames(1);
  man.confirmBtn->press();
  // The second confirmation closes the tutorial as before but does not call cbConfirm again, so
  // the count stays at 1.
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(man.IsActive());
}

}  // namespace
