// The layout loader: what a file may say, the clear message when it says something wrong, and the tree it
// builds, placed where its own reckoning says.
#include <gtest/gtest.h>

#include <variant>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The order of the elements matters: placeAll() lists a parent before its children, so Screen,
// Card and Title are entries 0, 1 and 2 in the test below. Each name occurs once in the whole
// layout, which lets findByName() look elements up without their path.
constexpr const char* kScreen = R"(
name: Screen
canvas: {sortingOrder: 40}
stretch: true
children:
  - name: Card
    kind: image
    color: "#fffdf7"
    anchor: [0.5, 0.5]
    position: [0, 100]
    size: [600, 400]
    children:
      - name: Title
        kind: text
        text: "Hello"
        fontSize: 48
        align: UpperCenter
        anchor: [0.5, 1]
        position: [0, -20]
        size: [560, 80]
      - name: OkButton
        kind: button
        picture: Sprites/UI/ButtonYellow
        anchor: [0.5, 0]
        position: [0, 30]
        size: [300, 110]
        children:
          - {name: Text, kind: text, stretch: true, offsets: [10, 10, 10, 10], text: OK}
      - name: Entry
        kind: inputField
        textComponent: Value
        placeholder: Hint
        characterLimit: 8
        anchor: [0.5, 0.5]
        size: [500, 90]
        children:
          - {name: Value, kind: text, stretch: true}
          - {name: Hint, kind: text, stretch: true, text: "name"}
  - name: Later
    kind: group
    shown: false
)";

// Unwraps a layout that is expected to be valid. If it is refused, the loader's message is
// recorded as a failure first, and then std::get throws because the variant holds the string, so
// the test ends with the reason on record.
LayoutFile parsed(const std::string& text) {
  auto r = LayoutFile::parse(text, "Layouts/Test");
  if (auto* err = std::get_if<std::string>(&r)) ADD_FAILURE() << *err;
  return std::get<LayoutFile>(std::move(r));
}

class LayoutFileTest : public waddle::test::UiFixture {};

TEST_F(LayoutFileTest, BuildsTheTreeWithItsWidgetsWhereItsOwnPlacementSays) {
  LayoutFile file = parsed(kScreen);
  SceneObject& root = file.build(nullptr);
  frames(1);
  EXPECT_EQ(root.getComponent<Canvas>()->sortingOrder, 40);
  SceneObject* title = findByName(root, "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getComponent<Text>()->text(), "Hello");
  EXPECT_EQ(title->getComponent<Text>()->fontSize, 48);
  EXPECT_EQ(title->getComponent<Text>()->alignment, TextAnchor::UpperCenter);
  EXPECT_NE(findByName(root, "OkButton")->getComponent<Button>(), nullptr);
  EXPECT_TRUE(findByName(root, "OkButton")->getComponent<Image>()->sprite.valid());
  auto* entry = findByName(root, "Entry")->getComponent<InputField>();
  ASSERT_NE(entry, nullptr);
  // The file gives these two as names of child elements; the build has to turn the names into
  // references to the Text components on those children.
  EXPECT_EQ(entry->textComponent.get(), findByName(root, "Value")->getComponent<Text>());
  EXPECT_EQ(entry->placeholder.get(), findByName(root, "Hint")->getComponent<Text>());
  EXPECT_EQ(entry->characterLimit(), 8);
  // An element with "shown: false" is still built, but inactive.
  EXPECT_FALSE(findByName(root, "Later")->activeSelf());

  // The screen is the reference size, so the built rectangles are the file's own reckoning.
  for (const auto& placed : file.placeAll()) {
    SCOPED_TRACE(placed.path);
    SceneObject* o = findByName(root, placed.element->name);
    ASSERT_NE(o, nullptr);
    // placeAll() also lists elements that are not shown. Those have to exist in the tree, but
    // their rectangles are not compared.
    if (!o->activeInHierarchy()) continue;
    const Rect built = screenRect(*o);
    EXPECT_NEAR(built.x, placed.rect.x, 0.01);
    EXPECT_NEAR(built.y, placed.rect.y, 0.01);
    EXPECT_NEAR(built.width, placed.rect.width, 0.01);
    EXPECT_NEAR(built.height, placed.rect.height, 0.01);
  }
  const auto all = file.placeAll();
  // Stops the test before the indexing below could run past the end.
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[2].path, "Screen/Card/Title");
  // The card is centred on a 750 by 1335 screen and moved up by 100: x is 375 - 300 = 75, and y,
  // counted from the bottom, is 667.5 + 100 - 200 = 567.5.
  EXPECT_EQ(all[1].rect, (Rect{75, 1335.0f / 2 + 100 - 200, 600, 400}));
}

TEST_F(LayoutFileTest, AFileThatSaysSomethingWrongIsRefusedNamingTheElement) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each faulty layout is paired with a piece of the message it must give. An element is named by
  // its path from the root, as in A/B; a child without a name is reported under its parent, A. The
  // "canvas" key is refused here because it stands on a child, whereas the root of kScreen may
  // have it. The last case is broken YAML, where the message only has to name the source.
  const Case cases[] = {
      {"kind: image\n", "needs a name"},
      {"name: A\nchildren:\n  - {kind: text}\n", "A: an element needs a name"},
      {"name: A\nchildren:\n  - {name: B, sise: [1, 2]}\n", "A/B: unknown key \"sise\""},
      {"name: A\nchildren:\n  - {name: B, kind: slider}\n", "A/B: unknown kind \"slider\""},
      {"name: A\ncolor: \"#12345\"\n", "not a colour"},
      {"name: A\nalign: Middle\n", "not an alignment"},
      {"name: A\nsize: [1]\n", "\"size\" needs two numbers"},
      {"name: A\nchildren:\n  - {name: B}\n  - {name: B}\n", "two children are called \"B\""},
      {"name: A\nstretch: true\nsize: [10, 10]\n", "takes \"offsets\""},
      {"name: A\nchildren:\n  - {name: B, kind: inputField}\n", "names its text"},
      {"name: A\nchildren:\n  - {name: B, canvas: {sortingOrder: 1}}\n", "unknown key \"canvas\""},
      {"name: [A\n", "Layouts/Test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = LayoutFile::parse(c.text, "Layouts/Test");
    ASSERT_TRUE(std::holds_alternative<std::string>(r));
    const auto& message = std::get<std::string>(r);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the layout's name.
    EXPECT_EQ(message.rfind("Layouts/Test: ", 0), 0u) << message;
  }
  // A layout that cannot be found is reported in the same way as a faulty one, as the string in
  // the variant, with its name under Layouts/.
  auto missing = LayoutFile::load("NoSuchScreen");
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_NE(std::get<std::string>(missing).find("Layouts/NoSuchScreen"), std::string::npos);
}

}  // namespace
