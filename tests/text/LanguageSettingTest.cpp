// The stored language picks the text file, an unknown value falls back to English without touching the
// store, a change of language is saved at once, and the dump tells which language is in use.
#include <gtest/gtest.h>

#include "engine/app/StateDump.h"
#include "framework/text/LanguageDump.h"
#include "tests/text/TextScope.h"

using CommonMorvel::IngameTextManager;
using Language = IngameTextManager::Language;
using Json = nlohmann::ordered_json;

namespace {

bool logged(const std::string& line) { return engine::Log::contains(line); }

class LanguageSettingTest : public ::testing::Test {
 protected:
  // The scope member is built before this runs and destroyed after TearDown, so the dump section
  // is registered and removed while the test's own store is in place.
  void SetUp() override { CommonMorvel::LanguageDump::Register(); }
  void TearDown() override { engine::StateDump::remove("language"); }

  static Json dumped() { return engine::StateDump::build()["language"]; }

  // A TextScope opened inside a test takes over as the current store and leaves none behind when
  // it ends. A test therefore works with this one or with its own, not with both in turn.
  waddle::test::TextScope scope;
};

// The stored number and the language in use are separate columns because they differ for unknown
// values: 5 is stored, English is in use.
struct StoredCase {
  const char* name;
  std::optional<int> stored;
  Language inUse;
  std::string_view file;
  std::string loadLine;
  bool unknown;  // the error line for a value that is no language
};

TEST_F(LanguageSettingTest, TheStoredLanguagePicksTheTextsAndAnUnknownOneFallsBackToEnglish) {
  // The load line shows the value as it was stored, before the fallback. A stored 5 logs "5"
  // although English is used, while a stored 2 logs "English".
  const std::vector<StoredCase> cases = {
      {"FreshInstall", std::nullopt, Language::Japanese, IngameTextManager::FilePathJP, "言語設定ロード: Japanese", false},
      {"Japanese", 0, Language::Japanese, IngameTextManager::FilePathJP, "言語設定ロード: Japanese", false},
      {"Chinese", 1, Language::Chinese, IngameTextManager::FilePathCh, "言語設定ロード: Chinese", false},
      {"English", 2, Language::English, IngameTextManager::FilePathEn, "言語設定ロード: English", false},
      {"Five", 5, Language::English, IngameTextManager::FilePathEn, "言語設定ロード: 5", true},
      {"Three", 3, Language::English, IngameTextManager::FilePathEn, "言語設定ロード: 3", true},
      {"Negative", -1, Language::English, IngameTextManager::FilePathEn, "言語設定ロード: -1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    waddle::test::TextScope fresh;
    if (c.stored) fresh.storeLanguage(*c.stored);
    // Making the texts is what writes the load line, so the log is emptied right before it and
    // both log checks speak of this case alone.
    engine::Log::clear();

    auto& texts = IngameTextManager::Instance();
    EXPECT_TRUE(logged(c.loadLine));
    EXPECT_EQ(logged(std::string(IngameTextManager::kUnknownLanguage)), c.unknown);
    EXPECT_EQ(texts.LanguageInUse(), c.inUse);
    EXPECT_EQ(texts.FilePath(), c.file);
    // A second read of the expected file gives the text to compare with. The check for an empty
    // text below is needed too, since two failed reads would both give "" and count as equal.
    EXPECT_EQ(texts.Dialog.LoginBonus.Main, IngameTextManager::create(c.file).Dialog.LoginBonus.Main);
    EXPECT_FALSE(texts.Dialog.LoginBonus.Main.empty());
    EXPECT_EQ(IngameTextManager::CurrSettingLanguage(), c.inUse);
    // FontChecker follows the texts in use: an unknown language is drawn like English.
    EXPECT_EQ(CommonMorvel::FontChecker::CurrentLanguage(), static_cast<int>(c.inUse));
    // Reading never writes: the stored value, known or not, stays as it was.
    EXPECT_EQ(fresh.languageOnDisk(), c.stored);

    // ordered_json compares its keys in order, so stored, current and file must stand here in the
    // order the dump writes them. A fresh install has null for the stored value but still names
    // Japanese as current.
    Json expected = {{"stored", c.stored ? Json(*c.stored) : Json(nullptr)},
                     {"current", IngameTextManager::LanguageName(c.inUse)},
                     {"file", std::string(c.file)}};
    EXPECT_EQ(dumped(), expected);
  }
}

TEST_F(LanguageSettingTest, TheTextsAreMadeOnceAndKeptUntilTheLanguageChanges) {
  // Nothing is stored yet, so these texts are Japanese. The 2 stored on the next line comes too
  // late for them, which is what the test relies on.
  auto& first = IngameTextManager::Instance();
  scope.storeLanguage(2);
  EXPECT_EQ(&IngameTextManager::Instance(), &first);
  EXPECT_EQ(IngameTextManager::Instance().LanguageInUse(), Language::Japanese);
  // The stored value is read on every call, whatever the texts in use.
  EXPECT_EQ(IngameTextManager::CurrSettingLanguage(), Language::English);
}

struct ChangeCase {
  const char* name;
  Language requested;
  Language inUse;
  std::string_view file;
  std::string saveLine;
  bool unknown;
};

TEST_F(LanguageSettingTest, ChangingTheLanguageSwitchesTheTextsAndSavesItAtOnce) {
  const std::vector<ChangeCase> cases = {
      {"English", Language::English, Language::English, IngameTextManager::FilePathEn, "言語設定セーブ: English", false},
      {"Chinese", Language::Chinese, Language::Chinese, IngameTextManager::FilePathCh, "言語設定セーブ: Chinese", false},
      {"Japanese", Language::Japanese, Language::Japanese, IngameTextManager::FilePathJP, "言語設定セーブ: Japanese", false},
      // A value that is no language shows English, and English is what the store keeps.
      {"Unknown", static_cast<Language>(7), Language::English, IngameTextManager::FilePathEn, "言語設定セーブ: English",
       true},
  };
  // create reads a file by its path, whatever language is set, so this text can be fetched once
  // before the cases.
  const std::string japaneseMain = IngameTextManager::create(IngameTextManager::FilePathJP).Dialog.LoginBonus.Main;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    waddle::test::TextScope fresh;
    // Each case starts from a language other than the one it ends in: a request for Japanese
    // starts at 2, the others at 0. Otherwise a change that did nothing could pass.
    fresh.storeLanguage(c.requested == Language::Japanese ? 2 : 0);
    // The address is kept for comparison only. ChangeLanguage replaces the texts, so the pointer
    // must not be read through afterwards.
    const auto* before = &IngameTextManager::Instance();
    engine::Log::clear();

    IngameTextManager::ChangeLanguage(c.requested);
    EXPECT_TRUE(logged(c.saveLine));
    EXPECT_EQ(logged(std::string(IngameTextManager::kUnknownLanguage)), c.unknown);
    // languageOnDisk opens the file anew, so a value that had only reached the store in memory
    // would fail here. For the request 7 the file must hold 2, not 7.
    EXPECT_EQ(fresh.languageOnDisk(), static_cast<int>(c.inUse));
    auto& texts = IngameTextManager::Instance();
    EXPECT_NE(&texts, before);
    EXPECT_EQ(texts.FilePath(), c.file);
    const std::string expectedMain = IngameTextManager::create(c.file).Dialog.LoginBonus.Main;
    EXPECT_EQ(texts.Dialog.LoginBonus.Main, expectedMain);
    // The Japanese case would compare the text with itself. For the others, a different text shows
    // that the content changed and not just the path.
    if (c.inUse != Language::Japanese) {
      EXPECT_NE(texts.Dialog.LoginBonus.Main, japaneseMain);
    }
    EXPECT_EQ(IngameTextManager::CurrSettingLanguage(), c.inUse);
    EXPECT_EQ(dumped()["current"], IngameTextManager::LanguageName(c.inUse));

    // The next start of the game reads the saved language.
    fresh.restart();
    // restart has dropped the texts and reopened the store from its folder, so this language can
    // only come from what was saved.
    EXPECT_EQ(IngameTextManager::Instance().LanguageInUse(), c.inUse);
  }
}

TEST_F(LanguageSettingTest, TheDumpNamesNoLanguageBeforeTheTextsAreMadeAndDoesNotMakeThem) {
  // Instance() is not called in this test. The dump can report the stored 1 from the store, but
  // has no texts to name a current language or a file from.
  scope.storeLanguage(1);
  Json expected = {{"stored", 1}, {"current", nullptr}, {"file", nullptr}};
  EXPECT_EQ(dumped(), expected);
  EXPECT_FALSE(IngameTextManager::HasInstance());
}

// LanguageName works from the value alone, so no store and no fixture are needed. The cast lets
// numbers outside the enum through, and they come back as digits: 3 gives "3".
TEST(LanguageNameTest, NamesTheThreeLanguagesAndNumbersAnyOtherValue) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Japanese"}, {1, "Chinese"}, {2, "English"}, {3, "3"}, {-4, "-4"}, {1000, "1000"}};
  for (const auto& [value, name] : cases)
    EXPECT_EQ(IngameTextManager::LanguageName(static_cast<Language>(value)), name) << value;
}

}  // namespace
