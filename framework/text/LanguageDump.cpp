#include "framework/text/LanguageDump.h"

#include <cstdint>

#include "engine/app/StateDump.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/text/IngameTextManager.h"

namespace CommonMorvel {

void LanguageDump::Register() {
  engine::StateDump::add("language", [] {
    engine::StateDump::Json j;
    // Read from the store directly: SaveManager would log a warning for an absent key at every dump.
    const auto* stored = engine::PrefsStore::current().find(SaveKeyDefine::KEY_SETTING_LANGUAGE);
    if (const auto* number = stored ? std::get_if<std::int32_t>(stored) : nullptr)
      j["stored"] = *number;
    else
      j["stored"] = nullptr;
    if (IngameTextManager::HasInstance()) {
      const auto& texts = IngameTextManager::Instance();
      j["current"] = IngameTextManager::LanguageName(texts.LanguageInUse());
      j["file"] = texts.FilePath();
    } else {
      j["current"] = nullptr;
      j["file"] = nullptr;
    }
    return j;
  });
}

}  // namespace CommonMorvel
