#include "framework/text/IngameTextManager.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/text/FontChecker.h"
#include "framework/text/YamlTextReader.h"
#include "texts/TextFields.h"

namespace CommonMorvel {

namespace {

struct LanguageEntry {
  IngameTextManager::Language language;
  std::string_view name;
  std::string_view filePath;
};

constexpr std::array kLanguageTable = {
    LanguageEntry{IngameTextManager::Language::Japanese, "Japanese", IngameTextManager::FilePathJP},
    LanguageEntry{IngameTextManager::Language::Chinese, "Chinese", IngameTextManager::FilePathCh},
    LanguageEntry{IngameTextManager::Language::English, "English", IngameTextManager::FilePathEn},
};

// The stored language is a plain integer, so any value can come back from the store: every lookup goes
// through here and never indexes the table with it.
const LanguageEntry* findLanguage(IngameTextManager::Language language) {
  for (const auto& entry : kLanguageTable)
    if (entry.language == language) return &entry;
  return nullptr;
}

std::unique_ptr<IngameTextManager>& textsSlot() {
  static std::unique_ptr<IngameTextManager> instance;
  return instance;
}

}  // namespace

IngameTextManager& IngameTextManager::Instance() {
  if (!textsSlot()) install(std::make_unique<IngameTextManager>(createWithSetting()));
  return *textsSlot();
}

bool IngameTextManager::HasInstance() { return static_cast<bool>(textsSlot()); }

void IngameTextManager::ResetInstance() { textsSlot().reset(); }

void IngameTextManager::install(std::unique_ptr<IngameTextManager> texts) {
  textsSlot() = std::move(texts);
  FontChecker::SetLanguageSource([] { return static_cast<int>(Instance().LanguageInUse()); });
}

IngameTextManager::Language IngameTextManager::CurrSettingLanguage() {
  auto stored = static_cast<Language>(SaveManager::Instance().LoadInt(SaveKeyDefine::KEY_SETTING_LANGUAGE, 0));
  return findLanguage(stored) ? stored : Language::English;
}

void IngameTextManager::ChangeLanguage(Language language) {
  install(std::make_unique<IngameTextManager>(createWithSetting(language)));
  // The language actually shown is saved, so a value that is no language never reaches the store.
  saveSettingLanguage(textsSlot()->LanguageInUse());
}

IngameTextManager IngameTextManager::createWithSetting() { return createWithSetting(loadSettingLanguage()); }

IngameTextManager IngameTextManager::createWithSetting(Language language) {
  const LanguageEntry* entry = findLanguage(language);
  if (!entry) {
    engine::Log::error(kUnknownLanguage);
    entry = findLanguage(Language::English);
  }
  IngameTextManager texts = create(entry->filePath);
  texts.languageInUse_ = entry->language;
  return texts;
}

IngameTextManager IngameTextManager::create(std::string_view filePath) {
  IngameTextManager texts;
  texts.filePath_ = std::string(filePath);
  auto text = engine::Assets::readText(texts.filePath_, {".yaml", ".yml"});
  if (!text) return texts;  // Assets has logged the error line
  if (!YamlTextReader::Read(*text, texts.filePath_, [&texts](IngameText::TextFields& f) { texts.Visit(f); })) {
    // A file broken half way must not leave half of its texts: every screen gets empty texts alike.
    IngameTextManager empty;
    empty.filePath_ = std::move(texts.filePath_);
    return empty;
  }
  return texts;
}

std::string IngameTextManager::LanguageName(Language language) {
  if (const LanguageEntry* entry = findLanguage(language)) return std::string(entry->name);
  return std::to_string(static_cast<int>(language));
}

void IngameTextManager::Visit(IngameText::TextFields& fields) {
  fields.Nested("ItemShop", ItemShop);
  fields.Nested("Dialog", Dialog);
  fields.Nested("SSShareSNS", SSShareSNS);
  fields.Nested("Tutorial", Tutorial);
  fields.Nested("Credit", Credit);
  fields.Nested("EggTransfer", EggTransfer);
  fields.Nested("MorvelApp", MorvelApp);
}

IngameTextManager::Language IngameTextManager::loadSettingLanguage() {
  auto language = static_cast<Language>(SaveManager::Instance().LoadInt(SaveKeyDefine::KEY_SETTING_LANGUAGE, 0));
  engine::Log::info(std::string(kLoadLog) + LanguageName(language));
  return language;
}

void IngameTextManager::saveSettingLanguage(Language language) {
  engine::Log::info(std::string(kSaveLog) + LanguageName(language));
  // SaveInt writes the store to the disk at once.
  SaveManager::Instance().SaveInt(SaveKeyDefine::KEY_SETTING_LANGUAGE, static_cast<int>(language));
}

}  // namespace CommonMorvel
