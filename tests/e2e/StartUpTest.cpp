// The start-up scenes as a player meets them: the logo, the language choice with its privacy policy, the
// home in the chosen language with the tutorial, the second start, an old installation without the
// language flag, and the credits behind the information button with their store and support pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* T0 = "2026-12-25T12:00:00";
constexpr const char* kStorePage = "https://littlefloe.example/store/apps/details?id=org.littlefloe.waddle";
constexpr const char* kWebsite = "https://littlefloe.example/waddle";

void playFrom(const TempDir& d, const std::string& script, const std::vector<std::string>& env = {}) {
  auto file = d.write("script.txt", script);
  auto r = runGame({"--headless", "--data-dir", d / "data", "--clock", T0, "--script", file}, env);
  ASSERT_EQ(r.status, 0) << r.err;
}

const Json* element(const Json& dump, const std::string& name) {
  for (const auto& e : dump["ui"]) {
    const std::string path = e["path"];
    if (path == name || path.ends_with("/" + name)) return &e;
  }
  return nullptr;
}
bool shown(const Json& dump, const std::string& name) { return element(dump, name) != nullptr; }
bool interactable(const Json& dump, const std::string& name) {
  const Json* e = element(dump, name);
  return e && (*e)["interactable"].get<bool>();
}
std::string text(const Json& dump, const std::string& name) {
  const Json* e = element(dump, name);
  return e && e->contains("text") ? (*e)["text"].get<std::string>() : std::string("<none>");
}
bool hasScene(const Json& dump, const std::string& name) {
  for (const auto& s : dump["scenes"])
    if (s == name) return true;
  return false;
}
bool logged(const Json& dump, const std::string& part) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}
Json pref(const Json& dump, const std::string& key) {
  return dump["prefs"].contains(key) ? dump["prefs"][key]["value"] : Json(nullptr);
}

// A new player's first start, from the logo to the home in English with the tutorial, then the credits.
TEST(StartUp, ANewPlayerChoosesALanguageMeetsTheTutorialAndVisitsTheCredits) {
  TempDir d;
  auto dump = [&d](const char* name) { return "dump " + (d / name) + "\n"; };
  playFrom(d, "frames 60\n" + dump("logo.json") +
                  // the forced two seconds, the fade out and in
                  "seconds 3\n" + dump("lang.json") +
                  "tap-ui PolicyButton\nseconds 0.5\n" + dump("policyJP.json") +
                  "tap-ui PolicyCloseButton\nseconds 0.5\n" + dump("policyClosed.json") +
                  "tap-ui LanguageButton2\nframes 2\n" + dump("english.json") +
                  "tap-ui PolicyButton\nseconds 0.5\n" + dump("policyEn.json") +
                  "tap-ui PolicyCloseButton\nseconds 0.5\n"
                  "tap-ui ConfirmButton\nseconds 8\n" + dump("tutorial.json") +
                  "tap-ui NextButton\nframes 2\n" + dump("page2.json") +
                  "tap-ui TutorialConfirmButton\nframes 5\n" + dump("normal.json") +
                  "tap-ui InfoButton\nseconds 1.5\n" + dump("credit.json") +
                  "tap-ui Credit/PolicyButton\nseconds 0.5\n" + dump("creditPolicy.json") +
                  "tap-ui PolicyCloseButton\nseconds 0.5\n"
                  "tap-ui StorePageButton\ntap-ui WebsiteButton\n"
                  "tap-ui BackButton\nframes 1\n" + dump("closing.json") +
                  "seconds 1.5\n" + dump("closed.json") +
                  "tap-ui InfoButton\nseconds 1.5\ntap-ui BackCoverButton\nseconds 1.5\n" + dump("again.json"));

  Json logo = readJson(d / "logo.json");
  EXPECT_EQ(logo["scenes"], Json::array({"SceneMorvelLogo"}));
  EXPECT_TRUE(shown(logo, "Logo/StudioLogo"));

  Json lang = readJson(d / "lang.json");
  EXPECT_EQ(lang["scenes"], Json::array({"SceneLanguageSelect", "ScenePolicy"}));
  EXPECT_FALSE(interactable(lang, "LanguageButton0"));  // Japanese is picked
  EXPECT_TRUE(interactable(lang, "LanguageButton1"));
  EXPECT_TRUE(interactable(lang, "LanguageButton2"));
  EXPECT_EQ(text(lang, "TitleText"), "言語を選んでください");
  EXPECT_TRUE(shown(lang, "PolicyNoticeJP"));
  EXPECT_FALSE(shown(lang, "PolicyNoticeOther"));
  EXPECT_FALSE(shown(lang, "PolicyCloseButton"));  // loaded hidden
  EXPECT_TRUE(shown(lang, "LanguageButton0/Check"));
  EXPECT_FALSE(shown(lang, "LanguageButton2/Check"));

  Json policyJP = readJson(d / "policyJP.json");
  EXPECT_EQ(text(policyJP, "CloseText"), "閉じる");
  EXPECT_TRUE(shown(policyJP, "PolicyBodyJP"));
  EXPECT_FALSE(shown(policyJP, "PolicyBodyEn"));
  EXPECT_FALSE(shown(readJson(d / "policyClosed.json"), "PolicyCloseButton"));

  Json english = readJson(d / "english.json");
  EXPECT_TRUE(interactable(english, "LanguageButton0"));
  EXPECT_FALSE(interactable(english, "LanguageButton2"));
  EXPECT_TRUE(shown(english, "LanguageButton2/Check"));
  EXPECT_FALSE(shown(english, "LanguageButton0/Check"));
  EXPECT_EQ(text(english, "TitleText"), "Choose your language");
  EXPECT_TRUE(shown(english, "PolicyNoticeOther"));
  EXPECT_FALSE(shown(english, "PolicyNoticeJP"));
  EXPECT_TRUE(pref(english, "key_setting_language").is_null());  // nothing is saved before the confirmation

  Json policyEn = readJson(d / "policyEn.json");
  EXPECT_EQ(text(policyEn, "CloseText"), "close");
  EXPECT_TRUE(shown(policyEn, "PolicyBodyEn"));

  Json tutorial = readJson(d / "tutorial.json");
  EXPECT_EQ(pref(tutorial, "key_setting_language"), 2);
  EXPECT_EQ(pref(tutorial, "key_is_done_set_language"), 1);
  EXPECT_EQ(tutorial["language"]["current"], "English");
  EXPECT_EQ(tutorial["scenes"][0], "SceneHome");
  EXPECT_TRUE(hasScene(tutorial, "SceneTutorial"));
  EXPECT_EQ(tutorial["home"]["state"], "tutorial");
  EXPECT_EQ(tutorial["home"]["touchPermitted"], false);
  EXPECT_TRUE(text(tutorial, "TutorialDescription0").starts_with("Welcome")) << text(tutorial, "TutorialDescription0");
  EXPECT_FALSE(interactable(tutorial, "PrevButton"));
  EXPECT_TRUE(pref(tutorial, "key_player_confirm_tutorial").is_null());

  Json page2 = readJson(d / "page2.json");
  EXPECT_FALSE(shown(page2, "TutorialDescription0"));
  EXPECT_TRUE(text(page2, "TutorialDescription1").starts_with("Press the meal button"));
  EXPECT_EQ(text(page2, "PageText"), "2 / 6");

  Json normal = readJson(d / "normal.json");
  EXPECT_EQ(normal["home"]["state"], "normal");
  EXPECT_EQ(normal["home"]["touchPermitted"], true);
  EXPECT_EQ(pref(normal, "key_player_confirm_tutorial"), 1);
  EXPECT_FALSE(shown(normal, "TutorialConfirmButton"));
  EXPECT_TRUE(interactable(normal, "InfoButton"));
  EXPECT_EQ(normal["urls"], Json::array());

  Json credit = readJson(d / "credit.json");
  EXPECT_TRUE(hasScene(credit, "SceneCredit"));
  EXPECT_TRUE(hasScene(credit, "ScenePolicy"));
  EXPECT_FALSE(shown(credit, "InfoButton"));
  EXPECT_EQ(text(credit, "TextTitle"), "Waddle");
  EXPECT_TRUE(std::regex_match(text(credit, "TextVesion"), std::regex(R"(version:\d+\.\d+(\.\d+)*)")))
      << text(credit, "TextVesion");
  EXPECT_TRUE(text(credit, "TextCenter").find("SQLite") != std::string::npos);
  EXPECT_EQ(text(credit, "TextReviewBtn"), "Review");
  EXPECT_EQ(text(credit, "BackText"), "Back");
  EXPECT_TRUE(shown(credit, "PolicyNoticeOther/PolicyButton"));
  EXPECT_TRUE(interactable(credit, "StorePageButton"));
  EXPECT_TRUE(interactable(credit, "WebsiteButton"));
  EXPECT_EQ(text(readJson(d / "creditPolicy.json"), "CloseText"), "close");

  // The first press of a back button makes both unusable while the screen fades.
  Json closing = readJson(d / "closing.json");
  EXPECT_FALSE(interactable(closing, "BackButton"));
  EXPECT_FALSE(interactable(closing, "BackCoverButton"));

  Json closed = readJson(d / "closed.json");
  EXPECT_EQ(closed["scenes"], normal["scenes"]);  // the credits and their policy scene are gone
  EXPECT_TRUE(interactable(closed, "InfoButton"));
  EXPECT_EQ(closed["urls"], Json::array({kStorePage, kWebsite}));
  EXPECT_EQ(closed["home"]["state"], "normal");

  // A second visit, closed by the band above the card, leaves nothing behind either.
  Json again = readJson(d / "again.json");
  EXPECT_EQ(again["scenes"], normal["scenes"]);
  EXPECT_TRUE(interactable(again, "InfoButton"));
}

// The second start goes from the logo straight home, without the language choice or the tutorial.
TEST(StartUp, TheSecondStartGoesHomeWithoutTheLanguageChoiceOrTheTutorial) {
  TempDir d;
  // The tutorial's language button leads back to the choice (confirmed this time with the Enter key); the
  // tutorial greets the player again after it.
  playFrom(d, "seconds 3.5\ntap-ui LanguageButton1\ntap-ui ConfirmButton\nseconds 8\ntap-ui TutorialLanguageButton\n"
              "seconds 4\ndump " + (d / "back.json") + "\nkey Enter\nseconds 8\ndump " + (d / "again.json") +
              "\ntap-ui TutorialConfirmButton\nframes 2\n");
  Json back = readJson(d / "back.json");
  EXPECT_EQ(back["scenes"], Json::array({"SceneLanguageSelect", "ScenePolicy"}));
  EXPECT_FALSE(interactable(back, "LanguageButton1"));  // the stored Chinese is picked
  EXPECT_EQ(text(back, "TitleText"), "请选择语言");
  Json again = readJson(d / "again.json");
  EXPECT_EQ(again["home"]["state"], "tutorial");
  playFrom(d, "seconds 3\ndump " + (d / "second.json") + "\nseconds 6\ndump " + (d / "home.json") + "\n");
  Json second = readJson(d / "second.json");
  EXPECT_TRUE(hasScene(second, "SceneHome"));
  EXPECT_FALSE(hasScene(second, "SceneLanguageSelect"));
  Json home = readJson(d / "home.json");
  EXPECT_EQ(home["home"]["state"], "normal");
  EXPECT_FALSE(shown(home, "TutorialConfirmButton"));
  EXPECT_EQ(home["language"]["current"], "Chinese");
}

// A copy of the game's assets with some files replaced, for runs that need other authored data.
std::string assetsWith(const TempDir& d, const std::vector<std::pair<std::string, std::string>>& files) {
  const auto root = d.path() / "assets";
  std::filesystem::copy(std::filesystem::path(WADDLE_SOURCE_ASSETS), root,
                        std::filesystem::copy_options::recursive);
  for (const auto& [path, content] : files) std::ofstream(root / path) << content;
  return root.string();
}

// An installation from before the language choice (three starts, no flag) goes home and gets the flag.
// Its authored data is broken on purpose: a store id and a website that must not be opened, and fewer
// tutorial texts than pages; a stored language that is no language shows English.
TEST(StartUp, AnOldInstallationGoesHomeAndBrokenSettingsDisableTheirButtons) {
  TempDir d;
  std::string en;
  {
    std::ifstream in(std::filesystem::path(WADDLE_SOURCE_ASSETS) / "Yamls/IngameTextEn.yaml");
    en.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Only the first two tutorial texts.
  const auto from = en.find("Tutorial:");
  const auto to = en.find("Credit:");
  ASSERT_NE(from, std::string::npos);
  en.replace(from, to - from, "Tutorial:\n  Descriptions:\n    - \"First\"\n    - \"Second\"\n");
  const std::string assets = assetsWith(
      d, {{"Settings/StorePages.yaml",
           "store:\n  androidID: \"org.x;reboot\"\n  detailsPage: \"https://littlefloe.example/store?id=\"\n"
           "website: \"http://littlefloe.example/waddle\"\n"},
          {"Yamls/IngameTextEn.yaml", en}});
  const std::vector<std::string> env = {"WADDLE_ASSETS=" + assets};
  auto made = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"}, env);
  ASSERT_EQ(made.status, 0) << made.err;
  waddle::e2e::storeValues(d / "data/prefs.sqlite3", {{"key_player_login_count", 3}, {"key_setting_language", 5}});

  playFrom(d,
           "seconds 3\ndump " + (d / "start.json") + "\nseconds 6\ndump " + (d / "tutorial.json") +
               "\ntap-ui TutorialConfirmButton\nframes 2\ntap-ui InfoButton\nseconds 1.5\n"
               "tap-ui StorePageButton\ntap-ui WebsiteButton\ndump " + (d / "credit.json") + "\n",
           env);
  Json start = readJson(d / "start.json");
  EXPECT_TRUE(hasScene(start, "SceneHome"));
  EXPECT_FALSE(hasScene(start, "SceneLanguageSelect"));
  EXPECT_EQ(pref(start, "key_is_done_set_language"), 1);

  Json tutorial = readJson(d / "tutorial.json");
  EXPECT_EQ(tutorial["home"]["state"], "tutorial");
  EXPECT_EQ(text(tutorial, "TutorialDescription0"), "First");
  EXPECT_TRUE(logged(tutorial, "チュートリアルの説明文が足りません: 2 / 6"));

  Json credit = readJson(d / "credit.json");
  EXPECT_FALSE(interactable(credit, "StorePageButton"));
  EXPECT_FALSE(interactable(credit, "WebsiteButton"));
  EXPECT_TRUE(logged(credit, "ストアIDが不正です: \"org.x;reboot\""));
  EXPECT_TRUE(logged(credit, "ウェブサイトのアドレスが https ではありません"));
  EXPECT_EQ(credit["urls"], Json::array());
  EXPECT_EQ(text(credit, "BackText"), "Back");  // the stored 5 reads as English
}

// A stored language that is no language picks English on the language choice.
TEST(StartUp, AStoredLanguageOutsideTheThreePicksEnglish) {
  TempDir d;
  auto made = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(made.status, 0) << made.err;
  waddle::e2e::storeValues(d / "data/prefs.sqlite3", {{"key_setting_language", 5}});
  playFrom(d, "seconds 3\ndump " + (d / "lang.json") + "\n");
  Json lang = readJson(d / "lang.json");
  EXPECT_FALSE(interactable(lang, "LanguageButton2"));
  EXPECT_TRUE(interactable(lang, "LanguageButton0"));
  EXPECT_EQ(text(lang, "TitleText"), "Choose your language");
}

}  // namespace
