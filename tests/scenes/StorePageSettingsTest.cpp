// The credit screen's outside addresses are authored settings: only a plain store id and https pages may
// reach the desktop's URL handler; anything else disables its button.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "scenes/credit/OpenStorePageButton.h"
#include "scenes/credit/OpenWebsiteButton.h"
#include "scenes/credit/StorePageSettings.h"
#include "tests/support/WorldFixture.h"

using CreditScene::StorePageSettings;

namespace {

// The store id is appended to the store page address, so signs such as a space, a slash, a
// semicolon or a question mark are refused, as are letters outside ASCII and an empty id. Dots,
// hyphens and underscores pass.
TEST(StorePageSettings, OnlyPlainStoreIdsAndHttpsAddressesPass) {
  struct IdCase {
    const char* id;
    bool ok;
  } ids[] = {{"org.littlefloe.waddle", true}, {"A-b_9.z", true}, {"", false}, {"org.x;reboot", false},
             {"org x", false},  {"org/../x", false}, {"id?x=1", false}, {"ペンギン", false}};
  for (const auto& c : ids) EXPECT_EQ(StorePageSettings::IsValidStoreId(c.id), c.ok) << c.id;

  struct UrlCase {
    const char* url;
    bool ok;
  } urls[] = {{"https://littlefloe.example/waddle", true},
              {"https://littlefloe.example/store?id=", true},
              {"http://littlefloe.example/waddle", false},
              {"HTTPS://littlefloe.example", false},
              {"https://", false},
              {"https:///path", false},
              {"https://a b.example", false},
              {"https://x.example/\n", false},
              {"file:///etc/passwd", false},
              {"javascript:alert(1)", false},
              {"-https://x.example", false}};
  for (const auto& c : urls) EXPECT_EQ(StorePageSettings::IsHttpsAddress(c.url), c.ok) << c.url;
}

TEST(StorePageSettings, TheShippedFileReadsAndAnUnreadableOneGivesNothing) {
  // Reads the authored settings themselves, so an edit there that breaks one of the rules fails
  // this test.
  const auto shipped = StorePageSettings::Load();
  EXPECT_TRUE(StorePageSettings::IsValidStoreId(shipped.androidID));
  EXPECT_TRUE(StorePageSettings::IsHttpsAddress(shipped.storePageBase));
  EXPECT_TRUE(StorePageSettings::IsHttpsAddress(shipped.website));

  // This text does not parse because its bracket stays open. The list further down is valid YAML
  // but has no keys to look up. Both leave the fields empty, and an empty store id is one that
  // IsValidStoreId refuses.
  const auto broken = StorePageSettings::Parse("store: [unclosed", "Settings/Broken");
  EXPECT_TRUE(broken.androidID.empty());
  EXPECT_TRUE(broken.website.empty());
  const auto notAMap = StorePageSettings::Parse("- a\n- b\n", "Settings/List");
  EXPECT_TRUE(notAMap.website.empty());
}

class StoreButtons : public waddle::test::WorldFixture {
 protected:
  void TearDown() override {
    // These services are reached through static calls and not through the world, so the fixture
    // resets them itself.
    engine::PlatformServices::reset();
    WorldFixture::TearDown();
  }
  // Puts a button and the component under test on one object and links the two. Calling Setup is
  // left to the caller, who gets the button back through the reference to check and press it.
  template <class T>
  T& buttonWith(engine::ui::Button*& button) {
    auto& o = engine::SceneObject::create("Button");
    button = &o.addComponent<engine::ui::Button>();
    auto& c = o.addComponent<T>();
    c.button = button;
    return c;
  }
};

TEST_F(StoreButtons, ABadSettingDisablesItsButtonAndOpensNothing) {
  engine::PlatformServices::reset();
  // The base ends in "?id=", and the store button adds the id to it, as the first address expected
  // below shows.
  StorePageSettings good{"org.littlefloe.waddle", 0, "https://littlefloe.example/store?id=", "https://littlefloe.example/w"};
  StorePageSettings bad{"org.x;reboot", 0, "http://littlefloe.example/store?id=", "http://littlefloe.example/w"};

  engine::ui::Button *storeGood = nullptr, *storeBad = nullptr, *siteGood = nullptr, *siteBad = nullptr;
  buttonWith<CreditScene::OpenStorePageButton>(storeGood).Setup(good);
  buttonWith<CreditScene::OpenStorePageButton>(storeBad).Setup(bad);
  buttonWith<CreditScene::OpenWebsiteButton>(siteGood).Setup(good.website);
  buttonWith<CreditScene::OpenWebsiteButton>(siteBad).Setup(bad.website);
  frames(1);
  EXPECT_TRUE(storeGood->interactable());
  EXPECT_FALSE(storeBad->interactable());
  EXPECT_TRUE(siteGood->interactable());
  EXPECT_FALSE(siteBad->interactable());

  // The bad buttons are pressed as well. The list compared below must hold just the two good
  // addresses, in the order of the presses, so a disabled button has to ignore its press.
  for (auto* b : {storeBad, siteBad, storeGood, siteGood}) b->press();
  EXPECT_EQ(engine::PlatformServices::openedUrls(),
            (std::vector<std::string>{"https://littlefloe.example/store?id=org.littlefloe.waddle",
                                      "https://littlefloe.example/w"}));
}

}  // namespace
