// FontChecker draws with the font of the language whose texts are in use: the Chinese font for Chinese,
// the Japanese one otherwise, for every text widget below it, hidden or shown.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/text/TextScope.h"
#include "tests/ui/UiFixture.h"

using CommonMorvel::FontChecker;
using CommonMorvel::IngameTextManager;
using engine::SceneObject;
using engine::ui::Text;

namespace {

// The fixture lends canvas() and frames(), which build a widget tree and let time pass so that
// components start.
class FontLanguageTest : public waddle::test::UiFixture {};

TEST_F(FontLanguageTest, TheCheckerFindsTheRegionalNotoFontsByDefault) {
  SceneObject& o = SceneObject::create("Checker");
  auto& checker = o.addComponent<FontChecker>();
  // Without both fonts there is no family name to compare, so the test is skipped, not failed.
  if (!checker.fontAssetJp->valid() || !checker.fontAssetCh->valid()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  EXPECT_EQ(checker.fontAssetCh->family(), "Noto Sans CJK SC");
  EXPECT_EQ(checker.fontAssetJp->family(), "Noto Sans CJK JP");
}

struct FontCase {
  const char* name;
  std::optional<int> stored;
  bool chinese;
};

TEST_F(FontLanguageTest, EveryTextBelowTheCheckerGetsTheFontOfTheStoredLanguage) {
  const std::vector<FontCase> cases = {
      {"FreshInstall", std::nullopt, false}, {"Japanese", 0, false}, {"Chinese", 1, true},
      {"English", 2, false},                 {"Unknown", 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scope for each case drops the texts and the language source left by the case before.
    waddle::test::TextScope scope;
    if (c.stored) scope.storeLanguage(*c.stored);
    // The texts pick their language when they are made, so this call has to follow storeLanguage.
    IngameTextManager::Instance();

    SceneObject& root = canvas(std::string("Canvas") + c.name, 0);
    auto& checker = root.addComponent<FontChecker>();
    if (!checker.fontAssetJp->valid() || !checker.fontAssetCh->valid()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    SceneObject& shown = SceneObject::create("Shown", &root.transform());
    SceneObject& hidden = SceneObject::create("Hidden", &root.transform());
    SceneObject& belowHidden = SceneObject::create("BelowHidden", &hidden.transform());
    // BelowHidden stays active itself and is hidden through its parent alone, which makes it a
    // case of its own beside Hidden.
    hidden.setActive(false);
    std::vector<Text*> texts = {&root.addComponent<Text>(), &shown.addComponent<Text>(), &hidden.addComponent<Text>(),
                                &belowHidden.addComponent<Text>()};
    // With the fonts cleared, a match further down must come from the checker and not from a
    // default of the widget.
    for (Text* t : texts) t->font = nullptr;

    frames(1);  // the checker starts
    // A stored 1 expects the Chinese font; 5 is no language, counts as English and so expects the
    // Japanese one.
    auto expected = c.chinese ? checker.fontAssetCh : checker.fontAssetJp;
    for (Text* t : texts) EXPECT_EQ(t->font, expected) << t->object().name();
    // The tree goes before the scope does, and the next case starts with a canvas of its own.
    root.destroy();
    frames(1);
  }
}

}  // namespace
