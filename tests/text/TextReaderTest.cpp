// A damaged text file never stops the game: what is missing, misshapen or unknown is one error line
// naming the file and the key, and the player sees empty texts where the file failed.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Assets.h"
#include "framework/text/YamlTextReader.h"
#include "tests/save/Scopes.h"
#include "tests/text/TextScope.h"

using CommonMorvel::IngameTextManager;
using CommonMorvel::YamlTextReader;

namespace {

// Written as the game names its text files, without the extension. The same path appears in the
// expected error lines.
constexpr const char* kCase = "Yamls/Case";

class TextReaderTest : public ::testing::Test {
 protected:
  waddle::test::TextScope scope;
  // The damaged files go here, apart from the folder in which the scope keeps its store.
  waddle::test::TempDir assets;

  // The shipped English file, as a tree a case can damage.
  static YAML::Node englishFile() {
    // Looked up each time among the shipped assets, which works because read() changes the asset
    // root only for its own duration.
    auto file = engine::Assets::find(std::string(IngameTextManager::FilePathEn), {".yaml"});
    EXPECT_TRUE(file.has_value());
    return YAML::LoadFile(file->string());
  }
  // Reads `text` as the case's file from an asset folder of its own.
  IngameTextManager read(const std::string& text) {
    // Runs again for each case. A folder that already exists is no error, and the stream below
    // overwrites the file of the case before.
    std::filesystem::create_directories(assets.path() / "Yamls");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // create opens the file. Binary mode keeps the line ends as the case wrote them.
    std::ofstream(assets.path() / "Yamls" / "Case.yaml", std::ios::binary) << text;
    waddle::test::AssetRootScope root(assets.path());
    // Cleared right before the read, so errorLines() afterwards holds what this one file caused.
    engine::Log::clear();
    return IngameTextManager::create(kCase);
  }
  static std::string emitted(const YAML::Node& node) {
    YAML::Emitter out;
    out << node;
    return out.c_str();
  }
};

// One way to damage the tree, the single line it must cause, and what the texts must look like
// afterwards.
struct DamageCase {
  const char* name;
  // Changes the tree it is given in place, so the caller hands it one that no other case uses.
  std::function<void(YAML::Node&)> damage;
  std::string errorLine;
  std::function<void(const IngameTextManager&)> check;
};

const std::vector<DamageCase>& damageCases() {
  // Each expected line is put together from the kind of error, the file and the dotted key. A
  // missing record is reported once under its own key: without Credit there is one line for
  // "Credit" and none for the texts inside it.
  static const std::vector<DamageCase> cases = {
      {"MissingText", [](YAML::Node& f) { f["Dialog"].remove("Egg"); },
       std::string(YamlTextReader::kMissingKey) + kCase + " Dialog.Egg",
       [](const IngameTextManager& t) { EXPECT_EQ(t.Dialog.Egg, ""); }},
      {"MissingRecord", [](YAML::Node& f) { f.remove("Credit"); },
       std::string(YamlTextReader::kMissingKey) + kCase + " Credit",
       [](const IngameTextManager& t) { EXPECT_EQ(t.Credit.Title, ""); }},
      {"MissingList", [](YAML::Node& f) { f["ItemShop"].remove("Tips"); },
       std::string(YamlTextReader::kMissingKey) + kCase + " ItemShop.Tips",
       [](const IngameTextManager& t) { EXPECT_TRUE(t.ItemShop.Tips.empty()); }},
      {"UnknownKey", [](YAML::Node& f) { f["Dialog"]["LoginBonus"]["Extra"] = "more"; },
       std::string(YamlTextReader::kUnknownKey) + kCase + " Dialog.LoginBonus.Extra", [](const IngameTextManager&) {}},
      {"UnknownRootKey", [](YAML::Node& f) { f["Shop"]["Tips"].push_back("misspelt"); },
       std::string(YamlTextReader::kUnknownKey) + kCase + " Shop", [](const IngameTextManager&) {}},
      {"ListWhereATextBelongs", [](YAML::Node& f) { f["Dialog"]["Egg"] = std::vector<std::string>{"a", "b"}; },
       std::string(YamlTextReader::kWrongShape) + kCase + " Dialog.Egg (a text is expected)",
       [](const IngameTextManager& t) { EXPECT_EQ(t.Dialog.Egg, ""); }},
      {"EmptyValue", [](YAML::Node& f) { f["Dialog"]["Egg"] = YAML::Node(YAML::NodeType::Null); },
       std::string(YamlTextReader::kWrongShape) + kCase + " Dialog.Egg (a text is expected)",
       [](const IngameTextManager& t) { EXPECT_EQ(t.Dialog.Egg, ""); }},
      {"TextWhereARecordBelongs", [](YAML::Node& f) { f["Dialog"]["AdPresent"] = "watch"; },
       std::string(YamlTextReader::kWrongShape) + kCase + " Dialog.AdPresent (a mapping of keys is expected)",
       [](const IngameTextManager& t) { EXPECT_EQ(t.Dialog.AdPresent.Main, ""); }},
      {"TextWhereAListBelongs", [](YAML::Node& f) { f["Tutorial"]["Descriptions"] = "one"; },
       std::string(YamlTextReader::kWrongShape) + kCase + " Tutorial.Descriptions (a list of texts is expected)",
       [](const IngameTextManager& t) { EXPECT_TRUE(t.Tutorial.Descriptions.empty()); }},
      // A bad entry keeps its place, so the widgets after it still get their own texts.
      {"RecordInAList",
       [](YAML::Node& f) {
         // Replaces the second entry, as the index counts from 0, with a mapping. The list keeps
         // its six entries; only the kind of one is wrong.
         YAML::Node entry;
         entry["not"] = "a text";
         f["Tutorial"]["Descriptions"][1] = entry;
       },
       std::string(YamlTextReader::kWrongShape) + kCase + " Tutorial.Descriptions[1] (a text is expected)",
       [](const IngameTextManager& t) {
         // The length has to be certain before entries 1 and 2 are read. Had the bad entry been
         // dropped, the list would have five and the later texts would move up by one.
         ASSERT_EQ(t.Tutorial.Descriptions.size(), 6u);
         EXPECT_EQ(t.Tutorial.Descriptions[1], "");
         EXPECT_NE(t.Tutorial.Descriptions[2], "");
       }},
  };
  return cases;
}

TEST_F(TextReaderTest, ADamagedKeyIsOneErrorLineAndLeavesTheOtherTexts) {
  const std::string loginBonus = IngameTextManager::create(IngameTextManager::FilePathEn).Dialog.LoginBonus.Main;
  // An empty reference would equal the empty text of a failed read, and the check at the end of
  // each case would then prove nothing.
  ASSERT_FALSE(loginBonus.empty());
  for (const auto& c : damageCases()) {
    SCOPED_TRACE(c.name);
    // Loaded anew for each case, because copying a YAML::Node shares the tree and the damage of
    // one case would show up in the next.
    YAML::Node file = englishFile();
    c.damage(file);
    IngameTextManager texts = read(emitted(file));
    // Comparing the whole list demands exactly one error line with exactly this wording, so a
    // second complaint about the same damage fails too.
    EXPECT_EQ(scope.errorLines(), std::vector<std::string>{c.errorLine});
    c.check(texts);
    // None of the cases touches this text, so it must come through unchanged even when a key is
    // added right beside it.
    EXPECT_EQ(texts.Dialog.LoginBonus.Main, loginBonus);
  }
}

struct BrokenFileCase {
  const char* name;
  std::string text;
  // Only the beginning of the line is compared, up to the file's path; what follows it is left
  // open.
  std::string errorStart;
};

TEST_F(TextReaderTest, AFileThatIsNotAMappingOfTextsGivesEmptyTextsAndAnErrorLine) {
  const std::string unreadable = std::string(YamlTextReader::kUnreadable) + kCase;
  // The cases are of two kinds. Some are not valid YAML; the list, the plain text and the empty
  // file can be parsed but hold no mapping at the top. Both kinds must end in the same error.
  const std::vector<BrokenFileCase> cases = {
      {"UnclosedList", "Dialog:\n  Egg: [one, two\n", unreadable},
      {"BadIndent", "Dialog:\n  Egg: \"egg\"\n Credit: x\n", unreadable},
      {"TopLevelList", "- one\n- two\n", unreadable},
      {"TopLevelText", "just words\n", unreadable},
      {"EmptyFile", "", unreadable},
      // Broken after its first keys: nothing of the readable start may be kept either.
      {"BrokenHalfWay", "ItemShop:\n  Tips: [\"a\", \"b\"]\nDialog:\n  Egg: [\"egg\"\n", unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IngameTextManager texts = read(c.text);
    // The next line reads the first entry, so the test must stop if there is none.
    ASSERT_EQ(scope.errorLines().size(), 1u);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(scope.errorLines()[0].rfind(c.errorStart, 0), 0u) << scope.errorLines()[0];
    for (const auto& t : waddle::test::AllTexts::of(texts)) EXPECT_EQ(t, "");
    // The loop above passes for a list that is empty and for one full of empty texts. This check
    // tells the two apart and makes sure that "a" and "b" of the half-broken file are gone.
    EXPECT_TRUE(texts.ItemShop.Tips.empty());
    // The path is kept even when nothing could be read from the file.
    EXPECT_EQ(texts.FilePath(), kCase);
  }
}

TEST_F(TextReaderTest, AMissingFileGivesEmptyTextsAndAnErrorLine) {
  IngameTextManager texts = IngameTextManager::create("Yamls/NoSuchTexts");
  // The lookup itself reports the missing file, and the exact list shows that the reader adds no
  // second line of its own. The log is still empty from the fixture at this point, so it needs no
  // clearing here.
  EXPECT_EQ(scope.errorLines(), std::vector<std::string>{"asset not found: Yamls/NoSuchTexts"});
  for (const auto& t : waddle::test::AllTexts::of(texts)) EXPECT_EQ(t, "");
}

}  // namespace
