/*
 * Runs script text against a small interface and checks what the tap-ui and type commands do and
 * what the state dump lists. SetUp registers the commands and builds the canvas whose object names
 * form the paths used in the scripts. run() then alternates between pumping the script and running
 * a frame, so that input from a command is handled before the next one. Commands act on shown
 * elements, and type needs a field that an earlier tap has focused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class AutomationTest : public waddle::test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    registerAutomation();
    // A command for these tests that just waits the given number of frames.
    ScriptCommands::add("frames", {1, 1, nullptr, [](const ScriptLine& l, ScriptContext& c) { c.waitFrames(std::stoll(l.args[0])); }});
    auto& c = canvas("CanvasHome", 0);
    auto& footer = SceneObject::create("Footer", &c.transform());
    footer.addComponent<RectTransform>().stretch();
    auto& shop = element("Shop Button", footer, {0.5f, 0}, {0, 100}, {200, 100});
    shop.addComponent<Image>();
    auto& b = shop.addComponent<Button>();
    b.onClick.add([this] { ++shopClicks; });
    auto& label = SceneObject::create("Label", &shop.transform());
    label.addComponent<RectTransform>().stretch();
    label.addComponent<Text>().setText("ショップ");
    auto& hidden = element("Hidden", footer, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.addComponent<Button>();
    // Switched off, so it must be missing from the dump and tapping it must fail, though its path
    // exists.
    hidden.setActive(false);
    auto& field = element("Name", c, {0.5f, 0.5f}, {0, 0}, {400, 80});
    field.addComponent<Image>();
    nameField = &field.addComponent<InputField>();
    nameField->setCharacterLimit(6);
  }
  // Runs a script the way the app does: commands between frames.
  ScriptRunner::Status run(const std::string& text, std::string* failure = nullptr) {
    auto parsed = ScriptRunner::parse(text, "test.txt");
    EXPECT_TRUE(std::holds_alternative<ScriptRunner>(parsed));
    auto runner = std::get<ScriptRunner>(std::move(parsed));
    // A script that never finishes ends as Waiting after 1000 frames, which fails the caller's
    // check instead of hanging the test.
    for (int guard = 0; guard < 1000; ++guard) {
      auto s = runner.pump(world().time().time);
      if (s != ScriptRunner::Status::Waiting) {
        if (failure) *failure = runner.failure();
        return s;
      }
      frames(1);
      // Has to follow the frame, since it tells the runner that one has passed.
      runner.frameDone();
    }
    return ScriptRunner::Status::Waiting;
  }
  int shopClicks = 0;
  InputField* nameField = nullptr;
};

TEST_F(AutomationTest, TapUiPressesTheNamedElementAndTypeFillsTheFocusedField) {
  EXPECT_EQ(run("tap-ui CanvasHome/Footer/Shop Button\n"
                "tap-ui CanvasHome/Name\n"
                "type ぺんぎんさんだよ\n"),
            ScriptRunner::Status::Done);
  EXPECT_EQ(shopClicks, 1);
  // Eight characters were typed and the limit of 6 kept the first six. The limit counts
  // characters, not bytes: these six take 18 bytes in UTF-8.
  EXPECT_EQ(nameField->text(), "ぺんぎんさん");
}

TEST_F(AutomationTest, TapUiOfAnElementNotShownStopsTheRunNamingIt) {
  std::string failure;
  EXPECT_EQ(run("frames 1\ntap-ui CanvasHome/Footer/Hidden\ntap-ui CanvasHome/Footer/Shop Button\n", &failure),
            ScriptRunner::Status::Failed);
  EXPECT_EQ(failure, "test.txt:2: tap-ui: no shown interface element \"CanvasHome/Footer/Hidden\"");
  EXPECT_EQ(shopClicks, 0);
  // A disabled canvas shows none of its elements.
  SceneObject::create("Other");
  world().findObject("CanvasHome")->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(run("tap-ui CanvasHome/Footer/Shop Button\n", &failure), ScriptRunner::Status::Failed);
  // Each run() parses a script of its own, so the line number in the message starts again at 1.
  EXPECT_EQ(run("type abc\n", &failure), ScriptRunner::Status::Failed);
  EXPECT_EQ(failure, "test.txt:1: type: no text field has the focus");
}

TEST_F(AutomationTest, DumpListsShownElementsWithPathInteractableAndText) {
  world().findObject("Shop Button")->getComponent<Button>()->setInteractable(false);
  nameField->setText("ピー");
  auto ui = StateDump::build()["ui"];
  std::vector<std::string> paths;
  for (auto& e : ui) paths.push_back(e["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"CanvasHome", "CanvasHome/Footer", "CanvasHome/Footer/Shop Button",
                                             "CanvasHome/Footer/Shop Button/Label", "CanvasHome/Name"}));
  // The indexes follow the path order checked above: 2 is the button, 3 its label, 4 the name
  // field.
  EXPECT_EQ(ui[2]["interactable"], false);
  // The button's caption belongs to its Label child and is listed there, not on the button.
  EXPECT_FALSE(ui[2].contains("text"));
  EXPECT_EQ(ui[3]["text"], "ショップ");
  EXPECT_EQ(ui[4]["interactable"], true);
  EXPECT_EQ(ui[4]["text"], "ピー");
}

}  // namespace
