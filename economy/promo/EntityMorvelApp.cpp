/*
 * Reads the promoted apps from YAML and gives each one its display name, dialog icon and store
 * address. Load reads the resource text and passes it to Parse, which returns either the full list
 * or an error text, never a partial list. GetStoreURL joins the platform's address template with
 * the app's id after checking both, and returns an empty string when either check fails.
 */
#include "economy/promo/EntityMorvelApp.h"

#include <yaml-cpp/yaml.h>

#include "economy/promo/MorvelAppStoreSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "framework/save/SaveManager.h"
#include "framework/text/IngameTextManager.h"
#include "framework/utility/StringExtension.h"

namespace MasterData {

std::string EntityMorvelApp::Param::GetName() const {
  const auto& names = CommonMorvel::IngameTextManager::Instance().MorvelApp.AppNames;
  // The app number is the index into the text list, so the order of the names there must follow
  // the numbers. A number past the end falls back to the name from the table.
  if (no < names.size()) return names[no];
  engine::Log::warning("アプリ名がテキストにありません。作業名を使います：" + name);
  return name;
}

CommonMorvel::GlobalDialog::ImageElement EntityMorvelApp::Param::GetImageElement() const {
  return {iconImage, {1, 1, 1, 1}, {IconDialogSize, IconDialogSize}};
}

std::string EntityMorvelApp::Param::GetStoreURL() const {
  const bool ios = CommonMorvel::SaveManager::Instance().OS() == CommonMorvel::DeviceOS::IOS;
  const std::string& address = ios ? AppStoreURL() : GooglePlayURL();
  // An App Store id of 0 or less becomes empty text, so it is not passed on as the id "0".
  const std::string id = ios ? (appStoreID > 0 ? std::to_string(appStoreID) : std::string()) : bundleID;
  // Id and template are both checked before they are joined, so no address is built from a part
  // that failed.
  if (!MorvelAppStoreSettings::IsStoreId(id)) {
    engine::Log::error("ストアIDが正しくないのでストアページを開きません：アプリ" + std::to_string(no) + " \"" + id +
                       "\"");
    return {};
  }
  if (!MorvelAppStoreSettings::IsAddressTemplate(address)) {
    engine::Log::error("ストアのアドレスが https のアドレスではないので開きません：\"" + address + "\"");
    return {};
  }
  return CommonMorvel::StringExtension::ToFormat(address, {id});
}

const std::string& EntityMorvelApp::AppStoreURL() { return MorvelAppStoreSettings::Current().AppStoreURL; }
const std::string& EntityMorvelApp::GooglePlayURL() { return MorvelAppStoreSettings::Current().GooglePlayURL; }

std::variant<EntityMorvelApp, std::string> EntityMorvelApp::Load(const std::string& resourcePath) {
  auto text = engine::Assets::readText(resourcePath);
  if (!text) return resourcePath + ": missing or unreadable";
  auto parsed = Parse(*text);
  // The path is put in front here because Parse sees only text and cannot say which resource is at
  // fault.
  if (auto* err = std::get_if<std::string>(&parsed)) return resourcePath + ": " + *err;
  return parsed;
}

std::variant<EntityMorvelApp, std::string> EntityMorvelApp::Parse(const std::string& yaml) {
  EntityMorvelApp out;
  try {
    YAML::Node root = YAML::Load(yaml);
    // A root that is not a map gives an empty node, which fails the sequence test and reports the
    // missing list.
    YAML::Node list = root.IsMap() ? root["ParamList"] : YAML::Node();
    if (!list || !list.IsSequence()) return std::string("no \"ParamList\" list");
    for (const auto& row : list) {
      // One row without a number rejects the whole table, since apps are looked up by it.
      if (!row.IsMap() || !row["no"]) return std::string("a row has no \"no\"");
      Param p;
      // A value that does not convert, such as text or a number beyond 65535, throws and ends in
      // the catch below.
      p.no = row["no"].as<std::uint16_t>();
      // The remaining keys are optional; an absent one leaves the default of Param.
      if (row["name"]) p.name = row["name"].as<std::string>();
      if (row["isShow"]) p.isShow = row["isShow"].as<bool>();
      if (row["priority"]) p.priority = row["priority"].as<int>();
      // Only the path is stored; the image itself is not loaded during parsing.
      if (row["iconImage"]) p.iconPath = row["iconImage"].as<std::string>();
      out.ParamList.push_back(std::move(p));
    }
  } catch (const YAML::Exception& e) {
    return std::string(e.what());
  }
  return out;
}

}  // namespace MasterData
