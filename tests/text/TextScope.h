#pragma once
// What every text test starts from: a store of its own on a fresh folder, no text tables made yet, an
// empty log, and FontChecker not yet pointed at any language.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/text/FontChecker.h"
#include "framework/text/IngameTextManager.h"
#include "tests/platform/TempDir.h"
#include "texts/TextFields.h"

namespace waddle::test {

class TextScope {
 public:
  TextScope() {
    engine::Log::setConsole(false);
    EXPECT_EQ(engine::PrefsStore::openCurrent(dir_.path()), std::nullopt);
    reset();
    engine::Log::clear();
  }
  ~TextScope() {
    reset();
    engine::PrefsStore::setCurrent(nullptr);
  }
  TextScope(const TextScope&) = delete;
  TextScope& operator=(const TextScope&) = delete;

  // Puts an integer under the language key as an older run of the game would have left it.
  void storeLanguage(int value) {
    engine::PrefsStore::current().set(CommonMorvel::SaveKeyDefine::KEY_SETTING_LANGUAGE, value);
    EXPECT_EQ(engine::PrefsStore::current().save(), std::nullopt);
  }
  // The language key as the file on the disk holds it now.
  std::optional<int> languageOnDisk() const {
    auto opened = engine::PrefsStore::open(dir_.path() / engine::PrefsStore::kFileName);
    auto& store = std::get<std::unique_ptr<engine::PrefsStore>>(opened);
    const auto* value = store->find(CommonMorvel::SaveKeyDefine::KEY_SETTING_LANGUAGE);
    if (!value) return std::nullopt;
    const auto* number = std::get_if<std::int32_t>(value);
    return number ? std::optional<int>(*number) : std::nullopt;
  }
  // The game starting again on the same folder.
  void restart() {
    engine::PrefsStore::setCurrent(nullptr);
    EXPECT_EQ(engine::PrefsStore::openCurrent(dir_.path()), std::nullopt);
    reset();
  }

  static std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }

 private:
  static void reset() {
    CommonMorvel::IngameTextManager::ResetInstance();
    CommonMorvel::SaveManager::ResetInstance();
    CommonMorvel::FontChecker::SetLanguageSource(nullptr);
  }
  TempDir dir_;
};

// Every text and list entry of a text tree, in the order the records name them.
class AllTexts : public IngameText::TextFields {
 public:
  static std::vector<std::string> of(CommonMorvel::IngameTextManager& texts) {
    AllTexts all;
    texts.Visit(all);
    return all.texts_;
  }
  void Text(std::string_view, std::string& text) override { texts_.push_back(text); }
  void List(std::string_view, std::vector<std::string>& list) override {
    texts_.insert(texts_.end(), list.begin(), list.end());
  }

 protected:
  void nested(std::string_view, const std::function<void(TextFields&)>& visit) override { visit(*this); }

 private:
  std::vector<std::string> texts_;
};

}  // namespace waddle::test
