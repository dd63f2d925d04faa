#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Font.h"

namespace CommonMorvel {

// Gives the text widgets on its object and below it (shown or hidden) the font of the current
// language: the Chinese font for Chinese, the Japanese font (which also serves English) otherwise.
class FontChecker : public engine::Component {
 public:
  FontChecker();

  std::shared_ptr<engine::ui::Font> fontAssetCh;
  std::shared_ptr<engine::ui::Font> fontAssetJp;
  bool isOnEnableCheck = false;

  // The current language as its stored integer (0 Japanese, 1 Chinese, 2 English). The text tables point
  // this at the language of the texts in use when they are made, so the font always matches the texts
  // (English for a stored value that is no language). Until then every text is Japanese.
  static void SetLanguageSource(std::function<int()> source);
  static int CurrentLanguage();
  static constexpr int LanguageChinese = 1;

  void Check();

  void OnEnable() override;
  void Start() override;

 private:
  bool started_ = false;
};

}  // namespace CommonMorvel
