/*
 * Reads the store settings from YAML on first use, keeps them in one shared object, and judges
 * whether an identifier or an address template may be used. Current and Reload fill that object
 * through readStoreSettings, which logs what Parse reports. Parse looks only at structure and
 * types; the code that builds an address has to call the two checks itself.
 */
#include "economy/promo/MorvelAppStoreSettings.h"

#include <yaml-cpp/yaml.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/UrlOpener.h"

namespace MasterData {

namespace {

// An empty optional means "not read yet". Settings that were read and came out empty fill it too,
// so a missing asset is not looked for again on every call.
std::optional<MorvelAppStoreSettings>& currentStoreSettings() {
  static std::optional<MorvelAppStoreSettings> settings;
  return settings;
}

MorvelAppStoreSettings readStoreSettings() {
  auto text = engine::Assets::readText(MorvelAppStoreSettings::ResourcePath);
  if (!text) return {};  // the asset service has said what is missing
  std::string error;
  MorvelAppStoreSettings parsed = MorvelAppStoreSettings::Parse(*text, error);
  if (!error.empty()) engine::Log::error(std::string(MorvelAppStoreSettings::ResourcePath) + ": " + error);
  return parsed;
}

}  // namespace

const MorvelAppStoreSettings& MorvelAppStoreSettings::Current() {
  auto& settings = currentStoreSettings();
  if (!settings) settings = readStoreSettings();
  return *settings;
}

// Once the settings exist this assigns into the same object, so references from Current stay valid
// but show the new values.
void MorvelAppStoreSettings::Reload() { currentStoreSettings() = readStoreSettings(); }

MorvelAppStoreSettings MorvelAppStoreSettings::Parse(const std::string& yaml, std::string& error) {
  MorvelAppStoreSettings out;
  try {
    YAML::Node root = YAML::Load(yaml);
    if (!root.IsMap()) {
      error = "not a map of settings";
      return out;
    }
    if (root["AppStoreURL"]) out.AppStoreURL = root["AppStoreURL"].as<std::string>();
    if (root["GooglePlayURL"]) out.GooglePlayURL = root["GooglePlayURL"].as<std::string>();
    YAML::Node apps = root["apps"];
    if (!apps) return out;
    if (!apps.IsSequence()) {
      error = "\"apps\" is not a list";
      return out;
    }
    for (const auto& app : apps) {
      if (!app.IsMap() || !app["no"]) {
        error = "an entry of \"apps\" has no \"no\"";
        return out;
      }
      StoreIds ids;
      // Both are kept as written; whether they may be used is checked where an address is made.
      if (app["appStoreID"]) ids.appStoreID = app["appStoreID"].as<int>();
      if (app["bundleID"]) ids.bundleID = app["bundleID"].as<std::string>();
      // A repeated number replaces the earlier entry. A number that does not fit, such as 65536,
      // throws, and the entries before it are kept.
      out.ids[app["no"].as<std::uint16_t>()] = std::move(ids);
    }
  } catch (const YAML::Exception& e) {
    error = e.what();
  }
  return out;
}

bool MorvelAppStoreSettings::IsStoreId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool MorvelAppStoreSettings::IsAddressTemplate(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  constexpr std::string_view placeholder = "{0}";
  if (!address.starts_with(scheme) || address.size() == scheme.size()) return false;
  // Searching again from `first + 1` finds a second placeholder, so "a/{0}/{0}" is refused.
  const auto first = address.find(placeholder);
  if (first == std::string_view::npos || address.find(placeholder, first + 1) != std::string_view::npos) return false;
  // The host comes before the identifier, so the identifier cannot change where the address leads.
  const auto hostEnd = address.find('/', scheme.size());
  // The host ends at the first slash from index 8 on. With "{0}.shop/app" after the scheme, the
  // placeholder is at 8 and the slash at 16, so the template is refused.
  if (hostEnd == std::string_view::npos || first < hostEnd) return false;
  return engine::UrlOpener::acceptable(std::string(address));
}

}  // namespace MasterData
