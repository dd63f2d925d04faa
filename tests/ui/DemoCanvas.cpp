/*
 * Builds the demo screen as three root canvases, the home overlay at order 0, the name entry at
 * 700 and the message box at 800, and leaves the fade clear above them. The language argument
 * picks only the wording; fonts come from the FontChecker on each canvas, whose language source
 * the caller sets separately. Text made through label() is also recorded in demo.texts in order of
 * creation, and both this code and the capture test rely on that order. The returned pointers own
 * nothing and hold only while the scene objects live.
 */
#include "tests/ui/DemoCanvas.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scene/FadeManager.h"
#include "framework/text/FontChecker.h"

using namespace engine;
using namespace engine::ui;

namespace waddle::test {

namespace {

struct Texts {
  const char* title;
  const char* message;
  const char* ok;
  const char* later;
  const char* prompt;
  const char* placeholder;
  const char* typed;
  std::vector<const char*> items;
};

// Any number other than 1 or 2 gives Japanese. The tables are static, so the returned reference
// and the strings in it outlive the call.
const Texts& textsFor(int language) {
  static const Texts jp{"ペンギンのおうち",
                        "<size=40>プレゼント</size>が とどいたよ！\nどうがを みて <color=#e0487a>ごほうび</color>を もらおう。",
                        "みる",
                        "あとで",
                        "なまえを きめてね（6もじまで）",
                        "なまえ",
                        "ぺん",
                        {"ゆきだるま", "かまくら", "マフラー", "ニットぼうし", "そり", "こたつ"}};
  static const Texts ch{"企鹅之家",
                        "<size=40>礼物</size>送到啦！\n看一段视频，领取<color=#e0487a>奖励</color>吧。",
                        "观看",
                        "稍后",
                        "给它起个名字（最多6个字）",
                        "名字",
                        "小企鹅",
                        {"雪人", "雪屋", "围巾", "毛线帽", "雪橇", "暖桌"}};
  static const Texts en{"Penguin Home",
                        "<size=40>A present</size> has arrived!\nWatch a short video to get your <color=#e0487a>reward</color>.",
                        "Watch",
                        "Later",
                        "Name your penguin (up to 6 letters)",
                        "Name",
                        "Pipi",
                        {"Snowman", "Igloo", "Scarf", "Knit hat", "Sled", "Kotatsu"}};
  return language == 1 ? ch : language == 2 ? en : jp;
}

// Positions are offsets from the anchor with y pointing up, so an element anchored to the top edge
// needs a negative y to move into its parent.
SceneObject& make(const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& o = SceneObject::create(name, &parent.transform());
  o.addComponent<RectTransform>().anchorAt(anchor, position, size);
  return o;
}

// The label fills its parent, so the parent's size is the box the text has to fit. It takes no
// raycasts, which lets a touch on the words reach the button or row behind them.
Text& label(DemoCanvas& demo, SceneObject& parent, const std::string& name, const std::string& text, float size,
            TextAnchor align, Color color = {0.2f, 0.22f, 0.3f, 1}) {
  auto& o = SceneObject::create(name, &parent.transform());
  o.addComponent<RectTransform>().stretch();
  auto& t = o.addComponent<Text>();
  t.setText(text);
  t.fontSize = size;
  t.alignment = align;
  t.color = color;
  t.raycastTarget = false;
  demo.texts.push_back(&t);
  return t;
}

SceneObject& canvasObject(const std::string& name, int order) {
  auto& o = SceneObject::create(name);
  Canvas::setup(o, order);
  // The checker goes on before any label exists; labels added below it later still get their font
  // once a frame has run.
  o.addComponent<CommonMorvel::FontChecker>();
  return o;
}

std::shared_ptr<Pixels> skyGradient() {
  auto px = std::make_shared<Pixels>();
  px->width = 4;
  px->height = 64;
  px->rgba.resize(4 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    // Dividing by 63, the last row index, makes row 0 exactly the first colour and row 63 exactly
    // the second: red runs from 158 to 237.
    float t = static_cast<float>(y) / 63.0f;
    auto mix = [t](float a, float b) { return static_cast<std::uint8_t>((a + (b - a) * t) * 255); };
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = &px->rgba[(y * 4 + x) * 4];
      p[0] = mix(0.62f, 0.93f);
      p[1] = mix(0.80f, 0.96f);
      p[2] = mix(0.97f, 1.0f);
      p[3] = 255;
    }
  }
  return px;
}

}  // namespace

DemoCanvas buildDemoCanvas(int language) {
  const Texts& tx = textsFor(language);
  DemoCanvas demo;

  // The home overlay: backdrop, money, title and a list.
  auto& home = canvasObject("CanvasHome", 0);
  auto& sky = SceneObject::create("Sky", &home.transform());
  sky.addComponent<RectTransform>().stretch();
  sky.addComponent<RawImage>().setPixels(skyGradient());

  auto& money = make("MoneyScore", home, {0, 1}, {30, -30}, {440, 70});
  money.addComponent<Image>().color = {1, 1, 1, 0.75f};
  // Keep this the first label made and keep a coin at its start: the capture test takes
  // texts.front() and expects its first glyph to be a picture.
  label(demo, money, "Label", "<sprite=\"coin01ui\" index=0>:180  <sprite=\"coin02ui\" index=0>:0", 44,
        TextAnchor::MiddleCenter);
  // This is the box around the label, not the Text itself.
  demo.moneyLabel = &money;

  auto& title = make("Title", home, {0.5f, 1}, {0, -110}, {690, 90});
  label(demo, title, "Label", tx.title, 56, TextAnchor::MiddleCenter, {0.16f, 0.24f, 0.42f, 1});

  auto& list = make("ShopList", home, {0.5f, 1}, {0, -215}, {690, 320});
  list.addComponent<Image>().color = {1, 1, 1, 0.55f};
  // The mask cuts off rows below the 320-high view. The capture test measures only the part of a
  // label that shows through, so hidden rows cannot count as overlapping the widgets beneath.
  list.addComponent<RectMask2D>();
  auto& scroll = list.addComponent<ScrollRect>();
  scroll.horizontal = false;
  auto& content = SceneObject::create("Content", &list.transform());
  auto& crt = content.addComponent<RectTransform>();
  // The content spans the view's width and hangs from its top edge. Six items make it 610 high, so
  // 290 of it can be scrolled into view.
  crt.anchorMin = {0, 1};
  crt.anchorMax = {1, 1};
  crt.pivot = {0.5f, 1};
  crt.sizeDelta = {0, 100.0f * static_cast<float>(tx.items.size()) + 10};
  scroll.content = Ref<RectTransform>(&crt);
  for (std::size_t i = 0; i < tx.items.size(); ++i) {
    // Rows are 90 high at a pitch of 100, leaving gaps of 10. Row 5 runs from 510 to 600 below the
    // content's top, and the extra 10 in the content height is the margin under it.
    auto& row = make("Row_" + std::to_string(i), content, {0.5f, 1}, {0, -10 - 100.0f * static_cast<float>(i)}, {650, 90});
    row.getComponent<RectTransform>()->pivot = {0.5f, 1};
    row.addComponent<Image>().setSprite("Sprites/UI/Field");
    row.addComponent<Button>();
    auto& name = make("Name", row, {0, 0.5f}, {30, 0}, {380, 70});
    name.getComponent<RectTransform>()->pivot = {0, 0.5f};
    label(demo, name, "Label", tx.items[i], 36, TextAnchor::MiddleLeft);
    auto& price = make("Price", row, {1, 0.5f}, {-30, 0}, {200, 70});
    price.getComponent<RectTransform>()->pivot = {1, 0.5f};
    label(demo, price, "Label", "<sprite=\"coin01ui\" index=0> " + std::to_string(120 + 60 * i), 36, TextAnchor::MiddleRight);
  }

  // The message box.
  auto& dialog = canvasObject("CanvasGlobalDialog", 800);
  auto& panel = make("Panel", dialog, {0.5f, 0.5f}, {0, -190}, {640, 520});
  panel.addComponent<Image>().setSprite("Sprites/UI/Panel");
  auto& picture = make("Image", panel, {0.5f, 0.5f}, {0, 165}, {150, 150});
  auto& pic = picture.addComponent<Image>();
  pic.setSprite("Sprites/UI/Penguin");
  // The penguin picture is 200x240, so in this 150x150 box it is drawn 125 wide and 150 high.
  pic.preserveAspect = true;
  auto& main = make("MainText", panel, {0.5f, 0.5f}, {0, -2}, {560, 170});
  auto& mainText = label(demo, main, "Label", tx.message, 32, TextAnchor::MiddleCenter);
  mainText.lineSpacing = 1.05f;
  // The left button comes first and the right one last, which the recolouring after the loop
  // depends on. Centres at -140 and 140 with a width of 240 leave a gap of 40.
  for (int side : {-1, 1}) {
    auto& b = make(side < 0 ? "LeftButton" : "RightButton", panel, {0.5f, 0.5f}, {140.0f * side, -178}, {240, 90});
    b.addComponent<Image>().setSprite(side < 0 ? "Sprites/UI/ButtonBlue" : "Sprites/UI/ButtonYellow");
    b.addComponent<Button>();
    // The child is named "Text" because the capture test looks it up under okButton by that name.
    label(demo, b, "Text", side < 0 ? tx.later : tx.ok, 36, TextAnchor::MiddleCenter, {1, 1, 1, 1});
    if (side > 0) demo.okButton = &b;
  }
  // The last label made is the one on the yellow button. A label added between the loop and this
  // line would be recoloured instead, and the capture test would miss the dark pixels it counts.
  demo.texts.back()->color = {0.42f, 0.27f, 0.02f, 1};
  auto& close = make("CancelButton", panel, {1, 1}, {-18, -18}, {72, 72});
  close.getComponent<RectTransform>()->pivot = {1, 1};
  close.addComponent<Image>().setSprite("Sprites/UI/Close");
  close.addComponent<Button>();

  // The name entry.
  auto& entry = canvasObject("CanvasGlobalTextEditDialog", 700);
  auto& epanel = make("Panel", entry, {0.5f, 0}, {0, 20}, {690, 175});
  epanel.getComponent<RectTransform>()->pivot = {0.5f, 0};
  epanel.addComponent<Image>().setSprite("Sprites/UI/Panel");
  auto& prompt = make("MainText", epanel, {0.5f, 1}, {0, -22}, {630, 50});
  prompt.getComponent<RectTransform>()->pivot = {0.5f, 1};
  label(demo, prompt, "Label", tx.prompt, 30, TextAnchor::MiddleCenter);
  auto& field = make("InputField", epanel, {0.5f, 0}, {0, 20}, {630, 80});
  field.getComponent<RectTransform>()->pivot = {0.5f, 0};
  field.addComponent<Image>().setSprite("Sprites/UI/Field");
  auto& input = field.addComponent<InputField>();
  // It starts empty and is filled through the input field below. It shares one box with the
  // placeholder, so only one of the two may show at a time.
  auto& fieldText = label(demo, field, "Text", "", 38, TextAnchor::MiddleLeft);
  fieldText.object().getComponent<RectTransform>()->stretch(24, 6, 24, 6);
  auto& placeholder = label(demo, field, "Placeholder", tx.placeholder, 38, TextAnchor::MiddleLeft, {0.6f, 0.64f, 0.7f, 1});
  placeholder.object().getComponent<RectTransform>()->stretch(24, 6, 24, 6);
  input.textComponent = Ref<Text>(&fieldText);
  input.placeholder = Ref<Graphic>(&placeholder);
  // The prompts tell the player the same limit of six, so change them together. The longest
  // prefilled name, "Pipi", has four characters.
  input.setCharacterLimit(6);
  input.setText(tx.typed);
  demo.nameField = &input;

  // The fade's image starts as opaque black above these canvases and would hide them all.
  CommonMorvel::FadeManager::Instance().SetAlphaZero();
  return demo;
}

}  // namespace waddle::test
