#pragma once
// The one asset service: authored files under the asset folder, found by resource path such as
// "Sounds/Effect/SeDefine" or "Yamls/IngameTextEn" (the extension is looked up).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets {
 public:
  // The asset folder (setRoot replaces it): $WADDLE_ASSETS, else an installed game's
  // <prefix>/share/waddle/assets found from the executable, else the source tree's assets/.
  static const std::filesystem::path& root();
  static void setRoot(std::filesystem::path root);
  // Files made at build time (synthesised sounds, for instance) live in a second folder that is searched
  // after the first: $WADDLE_GENERATED_ASSETS, else an installed game's
  // <prefix>/share/waddle/generated-assets, else the build tree's generated-assets/ (setGeneratedRoot
  // replaces it).
  static const std::filesystem::path& generatedRoot();
  static void setGeneratedRoot(std::filesystem::path root);

  // The file behind a resource path: the exact name, else the first of `extensions` that exists.
  // Paths that would leave the asset folder are refused.
  static std::optional<std::filesystem::path> find(const std::string& resourcePath,
                                                   const std::vector<std::string>& extensions = defaultExtensions());
  // The file's text; an error line and nothing when it is missing or unreadable.
  static std::optional<std::string> readText(const std::string& resourcePath,
                                             const std::vector<std::string>& extensions = defaultExtensions());
  static const std::vector<std::string>& defaultExtensions();
};

}  // namespace engine
