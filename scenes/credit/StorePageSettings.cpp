/*
 * Reads the credit screen's addresses from YAML and holds the checks its buttons apply to them.
 * Load fetches the text and Parse turns it into settings; neither checks the ids or addresses, so
 * a malformed value travels on to the button, which turns it down.
 */
#include "scenes/credit/StorePageSettings.h"

#include <yaml-cpp/yaml.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/UrlOpener.h"

namespace CreditScene {

namespace {
// A missing key, a list or a mapping gives an empty string, which the validity checks refuse.
std::string scalarOf(const YAML::Node& node, const char* key) {
  const auto& v = node[key];
  return v && v.IsScalar() ? v.as<std::string>() : std::string();
}
}  // namespace

StorePageSettings StorePageSettings::Load(const std::string& resourcePath) {
  auto text = engine::Assets::readText(resourcePath, {".yaml", ".yml"});
  if (!text) return {};  // the asset service has said which file is missing
  return Parse(*text, resourcePath);
}

StorePageSettings StorePageSettings::Parse(const std::string& yaml, const std::string& fileName) {
  StorePageSettings s;
  try {
    YAML::Node root = YAML::Load(yaml);
    if (!root.IsMap()) {
      engine::Log::error(fileName + ": the settings are not a mapping");
      return {};
    }
    if (const auto& store = root["store"]; store && store.IsMap()) {
      s.androidID = scalarOf(store, "androidID");
      s.storePageBase = scalarOf(store, "detailsPage");
      // as<int> throws if this is no number, and the catch below then drops the values already
      // read too.
      if (store["iosID"]) s.iosID = store["iosID"].as<int>();
    }
    s.website = scalarOf(root, "website");
  } catch (const YAML::Exception& e) {
    engine::Log::error(fileName + ": " + e.what());
    return {};
  }
  return s;
}

bool StorePageSettings::IsValidStoreId(const std::string& id) {
  if (id.empty()) return false;
  // unsigned char, because isalnum is undefined for the negative values a plain char can hold.
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

bool StorePageSettings::IsHttpsAddress(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  // The length test also keeps url[8] below within the text.
  if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
  // The host must come first: "https:///x" and "https://?x" name none.
  const char first = url[scheme.size()];
  if (first == '/' || first == '?' || first == '#' || first == '@') return false;
  return engine::UrlOpener::acceptable(url);
}

}  // namespace CreditScene
