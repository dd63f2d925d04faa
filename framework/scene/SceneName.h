#pragma once
#include <array>
#include <string>

namespace CommonMorvel {

// The names of all scenes.
struct SceneName {
  static constexpr const char* Logo = "SceneMorvelLogo";
  static constexpr const char* Home = "SceneHome";
  static constexpr const char* ItemSlot = "SceneItemSlot";
  static constexpr const char* ItemShop = "SceneItemShop";
  static constexpr const char* Present = "ScenePresent";
  static constexpr const char* EventNotice = "SceneEventNotice";
  static constexpr const char* Credit = "SceneCredit";
  static constexpr const char* Tutorial = "SceneTutorial";
  static constexpr const char* LanguageSelect = "SceneLanguageSelect";
  static constexpr const char* Policy = "ScenePolicy";
  static constexpr const char* EggTransfer = "SceneEggTransfer";
  static constexpr const char* NengoCapture = "SceneNengoCapture";

  static constexpr std::array<const char*, 12> All = {Logo,     Home,           ItemSlot, ItemShop,
                                                      Present,  EventNotice,    Credit,   Tutorial,
                                                      LanguageSelect, Policy,   EggTransfer, NengoCapture};
  // Scenes loaded over another one carry a SceneBase on a root object.
  static bool IsSubScene(const std::string& name);

  // Registers a builder for every scene that has none yet: an empty scene whose root holds the SceneBase
  // that sub-scenes need. The Parts that own a scene register its real builder.
  static void RegisterAll();
};

}  // namespace CommonMorvel
