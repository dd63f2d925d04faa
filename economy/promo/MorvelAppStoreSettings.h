#pragma once
// Where the store pages of our other apps are: the address templates of the iOS and the Android store
// ({0} is the app's store identifier) and each app's identifiers, by app number. Authored in
// assets/Settings/MorvelAppStore.yaml. Nothing from these settings reaches the desktop's opener unless it
// passes the checks below.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace MasterData {

class MorvelAppStoreSettings {
 public:
  static constexpr const char* ResourcePath = "Settings/MorvelAppStore";

  struct StoreIds {
    int appStoreID = 0;    // the iOS store's number of the app
    std::string bundleID;  // the Android store's name of the app
  };

  std::string AppStoreURL;
  std::string GooglePlayURL;
  std::map<std::uint16_t, StoreIds> ids;

  // The settings read once from the asset (empty ones, with an error line, when it is missing or broken).
  static const MorvelAppStoreSettings& Current();
  // Reads the settings again (tests that change the asset folder).
  static void Reload();
  // Reads settings text; on a fault what is wrong, and the fields read so far.
  static MorvelAppStoreSettings Parse(const std::string& yaml, std::string& error);

  // A store identifier is letters, digits, '.', '_' and '-' only, and not empty.
  static bool IsStoreId(std::string_view id);
  // An address template is an https address with exactly one {0}.
  static bool IsAddressTemplate(std::string_view address);
};

}  // namespace MasterData
