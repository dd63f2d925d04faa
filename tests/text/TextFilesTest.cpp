// The three shipped text files: every key of the text tree and nothing else, no empty text, the same
// placeholders in every language, and dialog button labels that fit their buttons. Each file is read
// twice: by the game's own reader (every member must come from its key) and walked as plain YAML (so a
// key that no member asks for is noticed too).
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/platform/Assets.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "tests/text/TextScope.h"

using CommonMorvel::IngameTextManager;
using Texts = IngameTextManager;

namespace {

// Ties a place in the YAML file to the member that must hold its text. The tests use the path to
// look into the walked file and the getter to look into what the game's reader made of it.
struct TextKey {
  std::string_view path;
  // A plain function pointer is enough because the lambdas in the table capture nothing. The
  // reference points into the Texts passed in and is good only as long as that object lives.
  const std::string& (*get)(const Texts&);
  // The numbers that must appear in braces, compared as a set. {0, 1} asks for both {0} and {1}
  // and for no other; an empty set allows no brace at all.
  std::set<int> placeholders;
  // Only rows marked true are measured against the button width. A new button label has to be
  // marked, or its width goes unchecked.
  bool dialogButton = false;
};

// One row per text of the tree, with the placeholders the game fills into it.
const std::vector<TextKey>& textKeys() {
  // Built on the first call and shared by the tests. A text added to the YAML files needs a row
  // here, or HoldsEveryKeyOfTheTreeAndNoOther reports its key as not in the tree.
  static const std::vector<TextKey> keys = {
      {"Dialog.AdPresent.Main", [](const Texts& t) -> const std::string& { return t.Dialog.AdPresent.Main; }, {}},
      {"Dialog.AdPresent.OKBtn", [](const Texts& t) -> const std::string& { return t.Dialog.AdPresent.OKBtn; }, {}, true},
      {"Dialog.AdPresentReceive.Title", [](const Texts& t) -> const std::string& { return t.Dialog.AdPresentReceive.Title; }, {}},
      {"Dialog.AdPresentReceive.Description", [](const Texts& t) -> const std::string& { return t.Dialog.AdPresentReceive.Description; }, {}},
      {"Dialog.LoginBonus.Main", [](const Texts& t) -> const std::string& { return t.Dialog.LoginBonus.Main; }, {}},
      {"Dialog.LoginBonus.Confirm", [](const Texts& t) -> const std::string& { return t.Dialog.LoginBonus.Confirm; }, {}, true},
      {"Dialog.LoginBonus.WatchAd", [](const Texts& t) -> const std::string& { return t.Dialog.LoginBonus.WatchAd; }, {}, true},
      {"Dialog.ReviewReward.Main", [](const Texts& t) -> const std::string& { return t.Dialog.ReviewReward.Main; }, {}},
      {"Dialog.ReviewReward.OKBtn", [](const Texts& t) -> const std::string& { return t.Dialog.ReviewReward.OKBtn; }, {}, true},
      {"Dialog.SSShareReward.Main", [](const Texts& t) -> const std::string& { return t.Dialog.SSShareReward.Main; }, {0, 1}},
      {"Dialog.SSShareReward.OKBtn", [](const Texts& t) -> const std::string& { return t.Dialog.SSShareReward.OKBtn; }, {}, true},
      {"Dialog.SSShare.Main", [](const Texts& t) -> const std::string& { return t.Dialog.SSShare.Main; }, {}},
      {"Dialog.SSShare.OKBtn", [](const Texts& t) -> const std::string& { return t.Dialog.SSShare.OKBtn; }, {}, true},
      {"Dialog.PenNameEdit.Main", [](const Texts& t) -> const std::string& { return t.Dialog.PenNameEdit.Main; }, {}},
      {"Dialog.PenNameEdit.OKBtn", [](const Texts& t) -> const std::string& { return t.Dialog.PenNameEdit.OKBtn; }, {}, true},
      {"Dialog.PenNameEdit.PlaceHolder", [](const Texts& t) -> const std::string& { return t.Dialog.PenNameEdit.PlaceHolder; }, {}},
      {"Dialog.Egg", [](const Texts& t) -> const std::string& { return t.Dialog.Egg; }, {}},
      {"Dialog.MorvelApp.Main", [](const Texts& t) -> const std::string& { return t.Dialog.MorvelApp.Main; }, {0}},
      {"Dialog.MorvelApp.OKBtn", [](const Texts& t) -> const std::string& { return t.Dialog.MorvelApp.OKBtn; }, {}, true},
      {"Dialog.MorvelApp.CancelBtn", [](const Texts& t) -> const std::string& { return t.Dialog.MorvelApp.CancelBtn; }, {}, true},
      {"Dialog.LocalNotice.Title", [](const Texts& t) -> const std::string& { return t.Dialog.LocalNotice.Title; }, {}},
      {"Dialog.LocalNotice.Description", [](const Texts& t) -> const std::string& { return t.Dialog.LocalNotice.Description; }, {0}},
      {"Dialog.CheckPermitNotification.Main", [](const Texts& t) -> const std::string& { return t.Dialog.CheckPermitNotification.Main; }, {}},
      {"Dialog.CheckPermitNotification.OKBtn", [](const Texts& t) -> const std::string& { return t.Dialog.CheckPermitNotification.OKBtn; }, {}, true},
      {"SSShareSNS.Text", [](const Texts& t) -> const std::string& { return t.SSShareSNS.Text; }, {0, 1, 2}},
      {"SSShareSNS.Url", [](const Texts& t) -> const std::string& { return t.SSShareSNS.Url; }, {}},
      {"SSShareSNS.LoveText", [](const Texts& t) -> const std::string& { return t.SSShareSNS.LoveText; }, {0, 1}},
      {"Credit.Title", [](const Texts& t) -> const std::string& { return t.Credit.Title; }, {}},
      {"Credit.Center", [](const Texts& t) -> const std::string& { return t.Credit.Center; }, {}},
      {"Credit.Review", [](const Texts& t) -> const std::string& { return t.Credit.Review; }, {}},
      {"Credit.Support", [](const Texts& t) -> const std::string& { return t.Credit.Support; }, {}},
      {"EggTransfer.OpenBtn", [](const Texts& t) -> const std::string& { return t.EggTransfer.OpenBtn; }, {}},
      {"EggTransfer.Content.StableUI.Title", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.StableUI.Title; }, {}},
      {"EggTransfer.Content.StableUI.Explanation", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.StableUI.Explanation; }, {}},
      {"EggTransfer.Content.SelectUI.Export", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.SelectUI.Export; }, {}},
      {"EggTransfer.Content.SelectUI.Import", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.SelectUI.Import; }, {}},
      {"EggTransfer.Content.ExportUI.Copy", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.ExportUI.Copy; }, {}},
      {"EggTransfer.Content.ExportUI.Copied", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.ExportUI.Copied; }, {}},
      {"EggTransfer.Content.ImportUI.Import", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.ImportUI.Import; }, {}},
      {"EggTransfer.Content.ImportUI.Paste", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.ImportUI.Paste; }, {}},
      {"EggTransfer.Content.ImportUI.InputField", [](const Texts& t) -> const std::string& { return t.EggTransfer.Content.ImportUI.InputField; }, {}},
      {"EggTransfer.Dialog.Main", [](const Texts& t) -> const std::string& { return t.EggTransfer.Dialog.Main; }, {}},
      {"EggTransfer.Dialog.OK", [](const Texts& t) -> const std::string& { return t.EggTransfer.Dialog.OK; }, {}, true},
      {"EggTransfer.Dialog.Cancel", [](const Texts& t) -> const std::string& { return t.EggTransfer.Dialog.Cancel; }, {}, true},
  };
  return keys;
}

// The tutorial screen has six description widgets, filled by index.
constexpr std::size_t kTutorialWidgets = 6;

// The same pairing as TextKey for members that hold a list. A list is one entry in the walked
// file, so its path carries no index.
struct ListKey {
  std::string_view path;
  const std::vector<std::string>& (*get)(const Texts&);
  // The least number of entries, checked for each list.
  std::size_t min;
  // Left empty where a list may grow beyond its minimum, as the shop tips may beyond 8.
  std::optional<std::size_t> exact;
};

const std::vector<ListKey>& listKeys() {
  // The tutorial gives its widget count twice, as minimum and as exact length, because a seventh
  // description would have no widget and a missing one would leave a widget without text.
  static const std::vector<ListKey> keys = {
      {"ItemShop.Tips", [](const Texts& t) -> const std::vector<std::string>& { return t.ItemShop.Tips; }, 8, {}},
      {"Tutorial.Descriptions", [](const Texts& t) -> const std::vector<std::string>& { return t.Tutorial.Descriptions; },
       kTutorialWidgets, kTutorialWidgets},
      {"MorvelApp.AppNames", [](const Texts& t) -> const std::vector<std::string>& { return t.MorvelApp.AppNames; }, 1, {}},
  };
  return keys;
}

// One parameter of the suite: each test with TEST_P runs once for each of these.
struct LanguageFile {
  std::string_view name;
  std::string_view path;
  std::string_view font;  // the font FontChecker gives this language
};

// GoogleTest finds this by argument-dependent lookup and prints the language's name as the
// parameter instead of its raw bytes.
void PrintTo(const LanguageFile& file, std::ostream* os) { *os << file.name; }

// The first entry is the one the other languages are compared with at the end of the file. English
// has the Japanese font because FontChecker keeps the Chinese one for Chinese.
const std::vector<LanguageFile> kFiles = {
    {"Japanese", Texts::FilePathJP, "Noto Sans CJK JP"},
    {"Chinese", Texts::FilePathCh, "Noto Sans CJK SC"},
    {"English", Texts::FilePathEn, "Noto Sans CJK JP"},
};

// The leaves of a YAML file by dotted path; a key met twice is kept in `duplicates`.
struct Walked {
  // A YAML::Node is a handle that shares ownership of its document, so the leaves stay usable
  // after walkFile has let go of the root.
  std::map<std::string, YAML::Node> leaves;
  std::vector<std::string> duplicates;
};

// Goes down through mappings and joins their keys with dots, so that Egg inside Dialog ends up as
// "Dialog.Egg". Whatever is not a mapping is a leaf: a text, a whole list or an empty value. An
// empty mapping leaves no entry, so the keys expected in it count as missing.
void walk(const YAML::Node& node, const std::string& path, Walked& out) {
  if (node.IsMap()) {
    // yaml-cpp keeps both pairs when a key is written twice, and a lookup by name would show just
    // one of them. Going through the pairs is what makes the repetition visible.
    for (auto it = node.begin(); it != node.end(); ++it) {
      std::string key = path.empty() ? it->first.Scalar() : path + "." + it->first.Scalar();
      if (out.leaves.contains(key)) out.duplicates.push_back(key);
      walk(it->second, key, out);
    }
    return;
  }
  if (out.leaves.contains(path)) out.duplicates.push_back(path);
  // A repeated key keeps its later value here; the repetition itself is recorded above.
  out.leaves[path] = node;
}

Walked walkFile(std::string_view resourcePath) {
  auto file = engine::Assets::find(std::string(resourcePath), {".yaml"});
  // A function that returns a value cannot use ASSERT, so a missing file is noted as a failure and
  // the result stays empty. A file with broken syntax makes LoadFile throw, which fails the test
  // as well.
  EXPECT_TRUE(file.has_value()) << resourcePath;
  Walked out;
  if (file) walk(YAML::LoadFile(file->string()), "", out);
  return out;
}

// {n} placeholders of a format; a stray brace comes back as -1, which no row expects.
std::set<int> placeholdersOf(const std::string& text) {
  // "{0} of {1}" gives {0, 1}, and so does "{1}: {0}, {1}". Order and repetition are lost on
  // purpose, as translations may place the values differently.
  std::set<int> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The brace that closes a valid placeholder is never seen here, because the scan jumps past
    // it. One that is seen has no opening partner.
    if (text[i] == '}') found.insert(-1);
    if (text[i] != '{') continue;
    std::size_t close = text.find('}', i);
    // Without a closing brace the inside counts as empty and falls into the same branch as "{}".
    std::string inside = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
    bool number = !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; });
    // "{}", "{name}" and "{0:00}" all end here, since the inside must be digits alone. The scan
    // goes on right after the opening brace and meets the closing one as a stray, which adds the
    // same -1 again.
    if (!number) {
      found.insert(-1);
      continue;
    }
    found.insert(std::stoi(inside));
    // Stops on the closing brace so that the loop's own step moves past it: for "{1}a" i goes from
    // 0 to 2, and the next character looked at is the "a" at 3.
    i = close;
  }
  return found;
}

// A text of spaces and line breaks alone counts as blank too, since the player would see nothing.
// The wide space of Japanese text is not in this set.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
  return out;
}

// The scope gives each test an empty log to start from, so error lines found later come from the
// test's own reads.
class TextFileTest : public ::testing::TestWithParam<LanguageFile> {
 protected:
  waddle::test::TextScope scope;
};

TEST_P(TextFileTest, HoldsEveryKeyOfTheTreeAndNoOther) {
  Walked walked = walkFile(GetParam().path);
  // Texts and lists go into one set because the walked file does not tell them apart by path. The
  // comparison then runs both ways: a key lacking in the file is missing, a key lacking in the
  // tables is extra.
  std::set<std::string> expected;
  for (const auto& k : textKeys()) expected.emplace(k.path);
  for (const auto& k : listKeys()) expected.emplace(k.path);
  // The paths are collected first so that one failure names all the keys at once.
  std::vector<std::string> missing, extra;
  for (const auto& path : expected)
    if (!walked.leaves.contains(path)) missing.push_back(path);
  for (const auto& [path, node] : walked.leaves)
    if (!expected.contains(path)) extra.push_back(path);
  EXPECT_TRUE(missing.empty()) << "missing: " << joined(missing);
  EXPECT_TRUE(extra.empty()) << "not in the tree: " << joined(extra);
  EXPECT_TRUE(walked.duplicates.empty()) << "given twice: " << joined(walked.duplicates);
}

TEST_P(TextFileTest, HasNoEmptyTextAndListsOfTheRightLength) {
  Walked walked = walkFile(GetParam().path);
  for (const auto& k : textKeys()) {
    auto it = walked.leaves.find(std::string(k.path));
    if (it == walked.leaves.end()) continue;  // reported by the key check
    // A key with no value is a null node and not a scalar, so "Egg:" alone stops here. The
    // assertion ends the test for this language, as the text of such a node could not be judged.
    ASSERT_TRUE(it->second.IsScalar()) << k.path << " is not a text";
    EXPECT_FALSE(blank(it->second.Scalar())) << k.path << " is empty";
  }
  for (const auto& k : listKeys()) {
    auto it = walked.leaves.find(std::string(k.path));
    // As with the texts, a missing list is left to the key check and not reported a second time.
    if (it == walked.leaves.end()) continue;
    ASSERT_TRUE(it->second.IsSequence()) << k.path << " is not a list";
    EXPECT_GE(it->second.size(), k.min) << k.path;
    if (k.exact) {
      // At least the minimum is not enough for the tutorial: seven descriptions would pass the
      // check above and fail this one.
      EXPECT_EQ(it->second.size(), *k.exact) << k.path;
    }
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      // Entries are checked one by one, so the message can give the index of the bad one.
      ASSERT_TRUE(it->second[i].IsScalar()) << k.path << "[" << i << "] is not a text";
      EXPECT_FALSE(blank(it->second[i].Scalar())) << k.path << "[" << i << "] is empty";
    }
  }
}

TEST_P(TextFileTest, TheGamesReaderFillsEveryMemberFromItsKeyWithoutAnError) {
  Texts texts = Texts::create(GetParam().path);
  // create reports its problems as log lines and still returns an object, so the log has to be
  // asked whether the read went well.
  EXPECT_TRUE(scope.errorLines().empty()) << joined(scope.errorLines());
  EXPECT_EQ(texts.FilePath(), GetParam().path);
  Walked walked = walkFile(GetParam().path);
  for (const auto& k : textKeys()) {
    auto it = walked.leaves.find(std::string(k.path));
    // The iterator is dereferenced on the next line, so a missing key has to end the test here.
    ASSERT_NE(it, walked.leaves.end()) << k.path;
    // Comparing with the value under the row's own path catches a member that is filled from a
    // neighbour's key, such as Main holding the text of OKBtn. The other checks would let that
    // pass.
    EXPECT_EQ(k.get(texts), it->second.Scalar()) << k.path;
  }
  for (const auto& k : listKeys()) {
    auto it = walked.leaves.find(std::string(k.path));
    ASSERT_NE(it, walked.leaves.end()) << k.path;
    EXPECT_EQ(k.get(texts), it->second.as<std::vector<std::string>>()) << k.path;
  }
}

TEST_P(TextFileTest, FormatsHoldExactlyThePlaceholdersTheGameFills) {
  Texts texts = Texts::create(GetParam().path);
  // Equality fails in both directions. For {0, 1} a text with only {0} would lose a value, and one
  // with {2} would ask for a value the game does not give.
  for (const auto& k : textKeys()) EXPECT_EQ(placeholdersOf(k.get(texts)), k.placeholders) << k.path;
  // List entries are shown as they are, so even a single brace in one is an error.
  for (const auto& k : listKeys())
    for (const auto& entry : k.get(texts)) EXPECT_TRUE(placeholdersOf(entry).empty()) << k.path << ": " << entry;
}

// Dialog buttons are about 300 px wide at 36 px type; the label keeps a margin on both sides.
TEST_P(TextFileTest, DialogButtonLabelsFitTheirButtons) {
  auto font = engine::ui::Font::find(std::string(GetParam().font));
  if (!font->valid()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  // 252 px at 36 px type is room for 7 ems, or seven full-width characters of one em each. On a
  // 300 px button that leaves 48 px, 24 on each side.
  constexpr float kFontSize = 36, kMaxWidth = 252;
  Texts texts = Texts::create(GetParam().path);
  for (const auto& k : textKeys()) {
    if (!k.dialogButton) continue;
    // Advances are added up in ems, with the size applied at the end. The text is decoded to code
    // points first, because one Japanese character takes several bytes but has one advance.
    float ems = 0;
    for (char32_t cp : engine::ui::decodeUtf8(k.get(texts))) ems += font->glyph(cp).advance;
    EXPECT_LE(ems * kFontSize, kMaxWidth) << k.path << ": \"" << k.get(texts) << "\"";
    // The width is summed as a single line, so it says nothing useful about a label that breaks
    // into two.
    EXPECT_EQ(k.get(texts).find('\n'), std::string::npos) << k.path << " breaks its line";
  }
}

// The language names become part of the test names, for which GoogleTest wants unique names of
// letters and digits. New entries in kFiles have to keep to that.
INSTANTIATE_TEST_SUITE_P(Languages, TextFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The same format must take the same values in every language, or one language shows a wrong number.
TEST(TextFilesAcrossLanguages, EveryTextHasTheSamePlaceholdersAndListsTheSameLength) {
  // This test has no fixture, so it opens the scope itself before it reads a file.
  waddle::test::TextScope scope;
  std::vector<Texts> all;
  // Filled in the order of kFiles, so the same index gives the texts and the name shown in a
  // failure.
  for (const auto& f : kFiles) all.push_back(Texts::create(f.path));
  // Index 0, Japanese, is the reference. Two languages that each match it also match each other,
  // so no further pairs are needed.
  for (std::size_t i = 1; i < all.size(); ++i) {
    for (const auto& k : textKeys())
      EXPECT_EQ(placeholdersOf(k.get(all[i])), placeholdersOf(k.get(all[0]))) << kFiles[i].name << " " << k.path;
    // App names are looked up by the app's number, so every language names the same apps.
    EXPECT_EQ(all[i].MorvelApp.AppNames.size(), all[0].MorvelApp.AppNames.size()) << kFiles[i].name;
    // Here the lengths are compared between languages, while the test of each file holds them
    // against the table.
    EXPECT_EQ(all[i].Tutorial.Descriptions.size(), all[0].Tutorial.Descriptions.size()) << kFiles[i].name;
  }
}

}  // namespace
