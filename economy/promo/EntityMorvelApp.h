#pragma once
// The authored table of our other apps that the home screen may recommend (the data asset "MorvelApp"):
// one row per app with its number, whether it is promoted now, its order among apps never recommended and
// its icon. The store identifiers and the store address templates are settings (MorvelAppStoreSettings).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/Sprite.h"
#include "framework/dialog/GlobalDialog.h"

namespace MasterData {

class EntityMorvelApp {
 public:
  static constexpr const char* ClassName = "EntityMorvelApp";
  static constexpr float IconDialogSize = 136;

  class Param {
   public:
    std::string name;        // working name; what the player reads comes from the text tables
    std::uint16_t no = 0;    // key of the table and of the saved data; index of the display names
    bool isShow = false;     // promoted now
    int priority = 0;        // order among apps never recommended: lower first
    int appStoreID = 0;      // the iOS store's number (from the settings)
    std::string bundleID;    // the Android store's name (from the settings)
    std::string iconPath;    // resource path of the icon
    engine::ui::Sprite iconImage;

    // Entry `no` of the display names in the current language; the working name when the names list
    // has no such entry.
    std::string GetName() const;
    // The whole icon for a dialog: white tint, 136 by 136.
    CommonMorvel::GlobalDialog::ImageElement GetImageElement() const;
    const engine::ui::Sprite& GetImage() const { return iconImage; }
    // The app's store page for this game's system, or the empty string (with an error line) when the
    // identifier or the address template is not fit to be opened.
    std::string GetStoreURL() const;
  };

  std::vector<Param> ParamList;

  // The address templates of the settings.
  static const std::string& AppStoreURL();
  static const std::string& GooglePlayURL();

  // Reads the asset at a resource path, or says what is wrong with it.
  static std::variant<EntityMorvelApp, std::string> Load(const std::string& resourcePath);
  static std::variant<EntityMorvelApp, std::string> Parse(const std::string& yaml);
};

}  // namespace MasterData
