/*
 * Lets a script open the two shared dialogs and lets a state dump report what they show. Register
 * connects both: the command's lines are judged by check and carried out by open, while the dump
 * entry calls Dump, which reads the widgets of each dialog. Button answers come back later through
 * callbacks that write a log line, so open returns before anything has been pressed.
 */
#include "framework/dialog/DialogAutomation.h"

#include <string>

#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/dialog/GlobalTextEditDialog.h"
#include "framework/text/IngameTextManager.h"

namespace CommonMorvel::DialogAutomation {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPicture = "Sprites/UI/Penguin";
constexpr int kDefaultLimit = 6;

// A button's label while the button is shown, else null.
Json label(const engine::Ref<engine::ui::Button>& button, const engine::Ref<engine::ui::Text>& text) {
  const auto* b = button.get();
  if (!b || !b->object().activeInHierarchy()) return nullptr;
  const auto* t = text.get();
  // A shown button without a text component gives "", which keeps it distinct from a hidden
  // button's null.
  return t ? Json(t->text()) : Json("");
}

// Asks HasInstance first because Instance would build the dialog, and taking a dump must not
// change the scene. Without an instance the same members are written with the values of a closed
// confirm form, so a reader finds the same keys in both cases.
Json globalState() {
  Json j;
  if (!GlobalDialog::HasInstance()) {
    j["shown"] = false;
    j["form"] = "confirm";
    j["main"] = "";
    j["left"] = j["right"] = j["center"] = nullptr;
    j["close"] = false;
    return j;
  }
  auto& d = GlobalDialog::Instance();
  j["shown"] = d.IsShown();
  j["form"] = d.CurrentForm() == GlobalDialog::Form::Confirm ? "confirm" : "select";
  j["main"] = d.mainText ? d.mainText->text() : std::string();
  j["left"] = label(d.buttons[GlobalDialog::Left], d.btnTexts[GlobalDialog::Left]);
  j["right"] = label(d.buttons[GlobalDialog::Right], d.btnTexts[GlobalDialog::Right]);
  j["center"] = label(d.buttons[GlobalDialog::Center], d.btnTexts[GlobalDialog::Center]);
  // Unlike the three labels this is a plain boolean: the close button's own text is not looked up.
  j["close"] = d.cancelButton && d.cancelButton->object().activeInHierarchy();
  return j;
}

// Follows the same rule as globalState: no dialog is created for the dump. A missing widget gives
// an empty string, or 0 for the limit.
Json textEditState() {
  Json j;
  if (!GlobalTextEditDialog::HasInstance()) {
    j["shown"] = false;
    j["main"] = j["text"] = j["placeholder"] = "";
    j["limit"] = 0;
    return j;
  }
  auto& d = GlobalTextEditDialog::Instance();
  j["shown"] = d.IsShown();
  j["main"] = d.mainText ? d.mainText->text() : std::string();
  j["text"] = d.inputField ? d.inputField->text() : std::string();
  j["placeholder"] = d.textPlaceHolder ? d.textPlaceHolder->text() : std::string();
  j["limit"] = d.inputField ? d.inputField->characterLimit() : 0;
  return j;
}

void answered(const std::string& what) { engine::Log::info("debug-dialog: " + what); }

// Relies on check having accepted the line: args[0] is read without a size test, and any form
// other than confirm or select is taken as text.
void open(const engine::ScriptLine& line) {
  const auto& texts = IngameTextManager::Instance();
  const std::string& form = line.args[0];
  const auto picture = engine::ui::Sprite::load(kPicture);
  if (form == "confirm") {
    const auto& t = texts.Dialog.AdPresent;
    GlobalDialog::Instance().DisplayConfirmDialog(
        picture, t.Main, t.OKBtn, [] { answered("CenterButton"); }, [] { answered("CloseButton"); });
  } else if (form == "select") {
    const auto& t = texts.Dialog.LoginBonus;
    GlobalDialog::Instance().DisplaySelectDialog(
        picture, t.Main, t.Confirm, t.WatchAd, [] { answered("LeftButton"); }, [] { answered("RightButton"); });
  } else {
    const auto& t = texts.Dialog.PenNameEdit;
    // std::stoi cannot throw on a limit that check has passed, as that is one to three digits.
    // "debug-dialog text" without a limit uses kDefaultLimit, 6.
    const int limit = line.args.size() > 1 ? std::stoi(line.args[1]) : kDefaultLimit;
    GlobalTextEditDialog::Instance().Display(
        t.Main, t.OKBtn, "", t.PlaceHolder, limit,
        [](const std::string& entered) { answered("ConfirmButton " + entered); },
        [] { answered("CancelButton"); });
  }
}

// Returns the error message for a bad line, or nullopt when open may run it.
std::optional<std::string> check(const engine::ScriptLine& line) {
  const std::string& form = line.args[0];
  if (form != "confirm" && form != "select" && form != "text")
    return "\"debug-dialog\" opens confirm, select or text, not \"" + form + "\"";
  if (line.args.size() > 1) {
    if (form != "text") return "\"debug-dialog " + form + "\" takes no limit";
    const std::string& n = line.args[1];
    // The order matters: the length and digit tests come before std::stoi, so it never sees an
    // empty, signed or overflowing number. "1000" fails on its length, "-5" on the sign and "000"
    // on being below 1, while "007" passes as 7.
    if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1)
      return "\"debug-dialog text\" needs a limit of 1 to 999 characters, not \"" + n + "\"";
  }
  return std::nullopt;
}

}  // namespace

Json Dump() {
  Json j;
  j["global"] = globalState();
  j["textEdit"] = textEditState();
  return j;
}

void Register() {
  GlobalDialog::RegisterTemplate();
  GlobalTextEditDialog::RegisterTemplate();
  engine::ScriptCommands::add("debug-dialog", {1, 2, check, [](const engine::ScriptLine& l, engine::ScriptContext& c) {
                                                 open(l);
                                                 c.waitFrames(1);
                                               }});
  engine::StateDump::add("dialogs", [] { return Dump(); });
}

}  // namespace CommonMorvel::DialogAutomation
