#pragma once
// The game's own addresses, authored in assets/Settings/StorePages.yaml: its id in the store, the store's
// details page that the id is appended to, and the studio's support website.
#include <optional>
#include <string>

namespace CreditScene {

struct StorePageSettings {
  static constexpr const char* ResourcePath = "Settings/StorePages";

  std::string androidID;     // the store's package id of the game
  int iosID = 0;             // the id on the other phone store; not used on the desktop
  std::string storePageBase; // the details page, to which the id is appended
  std::string website;

  // What the file says; a missing or unreadable file gives empty settings with an error line naming it
  // (the buttons that need them are then disabled).
  static StorePageSettings Load(const std::string& resourcePath = ResourcePath);
  static StorePageSettings Parse(const std::string& yaml, const std::string& fileName);

  // A store id is letters, digits, '.', '_' and '-', at least one.
  static bool IsValidStoreId(const std::string& id);
  // An https address with a host and nothing a launcher could misread (no blanks or control characters).
  static bool IsHttpsAddress(const std::string& url);
};

}  // namespace CreditScene
