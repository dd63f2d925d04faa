/*
 * Picks a font by the current language and writes it into the texts under the object. The language
 * comes from one callback shared by all instances, and counts as 0 until it is set.
 */
#include "framework/text/FontChecker.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace CommonMorvel {

namespace {
std::function<int()>& languageSource() {
  static std::function<int()> source;
  return source;
}
}  // namespace

FontChecker::FontChecker()
    : fontAssetCh(engine::ui::Font::find("Noto Sans CJK SC")), fontAssetJp(engine::ui::Font::find("Noto Sans CJK JP")) {}

void FontChecker::SetLanguageSource(std::function<int()> source) { languageSource() = std::move(source); }

int FontChecker::CurrentLanguage() { return languageSource() ? languageSource()() : 0; }

void FontChecker::Check() {
  auto font = CurrentLanguage() == LanguageChinese ? fontAssetCh : fontAssetJp;
  // Without a font the texts keep the one they have.
  if (!font) return;
  for (auto* t : object().getComponentsInChildren<engine::ui::Text>(true)) t->font = font;
}

void FontChecker::OnEnable() {
  // An enable before Start does nothing, since Start checks whatever the flag says.
  if (started_ && isOnEnableCheck) Check();
}

void FontChecker::Start() {
  started_ = true;
  Check();
}

}  // namespace CommonMorvel
