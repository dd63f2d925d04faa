#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "texts/CreditText.h"
#include "texts/DialogText.h"
#include "texts/EggTransferText.h"
#include "texts/ItemShopText.h"
#include "texts/MorvelAppText.h"
#include "texts/SSShareSNSText.h"
#include "texts/TutorialText.h"

namespace IngameText {
class TextFields;
}

namespace CommonMorvel {

// The texts of the current language, parsed once from that language's text file into plain records
// that every screen reads by member (Instance().Dialog.LoginBonus.Main). The manager is itself the root
// record. The language is kept in the store under "key_setting_language".
class IngameTextManager {
 public:
  enum class Language { Japanese = 0, Chinese = 1, English = 2 };

  static constexpr std::string_view FilePathJP = "Yamls/IngameTextJP";
  static constexpr std::string_view FilePathCh = "Yamls/IngameTextCh";
  static constexpr std::string_view FilePathEn = "Yamls/IngameTextEn";

  // The seven root records. Plain public members are the getters and setters of the text tree: the
  // reader fills them through Visit and every screen reads them; their names are the files' keys.
  IngameText::ItemShopText ItemShop;
  IngameText::DialogText Dialog;
  IngameText::SSShareSNSText SSShareSNS;
  IngameText::TutorialText Tutorial;
  IngameText::CreditText Credit;
  IngameText::EggTransferText EggTransfer;
  IngameText::MorvelAppText MorvelApp;

  // Made from the stored language on first use (createWithSetting()) and kept until the language
  // changes. Making it also points FontChecker at the language of these texts.
  static IngameTextManager& Instance();
  static bool HasInstance();
  // Tests start each case from the store again.
  static void ResetInstance();

  // The stored language, read on every call (Japanese when nothing is stored). A stored value that is
  // no language reads as English, the language whose texts are then shown; the store keeps the value.
  static Language CurrSettingLanguage();
  // Makes the texts of `language` the instance and saves the language.
  static void ChangeLanguage(Language language);

  // The texts of the stored language, with the log line "言語設定ロード: " and its name.
  static IngameTextManager createWithSetting();
  // The texts of `language`; any other value logs kUnknownLanguage and gives the English texts.
  static IngameTextManager createWithSetting(Language language);
  // The texts of the file at `filePath`: keys it lacks stay empty and a file that cannot be read gives
  // empty texts, each with an error line.
  static IngameTextManager create(std::string_view filePath);

  // "Japanese", "Chinese", "English", or the number of a value that is no language.
  static std::string LanguageName(Language language);

  // The language and file these texts were made from (English and its file for an unknown language).
  Language LanguageInUse() const { return languageInUse_; }
  const std::string& FilePath() const { return filePath_; }

  // Names the seven root records by their keys in the text files.
  void Visit(IngameText::TextFields& fields);

  static constexpr std::string_view kLoadLog = "言語設定ロード: ";
  static constexpr std::string_view kSaveLog = "言語設定セーブ: ";
  static constexpr std::string_view kUnknownLanguage = "本来通るはずのない処理";

 private:
  static Language loadSettingLanguage();
  static void saveSettingLanguage(Language language);
  static void install(std::unique_ptr<IngameTextManager> texts);

  Language languageInUse_ = Language::Japanese;
  std::string filePath_;
};

}  // namespace CommonMorvel
