/*
 * Finds and reads asset files under two folders, the authored root and the generated one. Each
 * folder is chosen once, on first use: the environment variable, then the installed folder, then
 * the path built in; the setters replace it later. readText relies on find, which refuses paths
 * that would lead out of these folders.
 */
#include "engine/platform/Assets.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
// An installed game keeps its assets beside its prefix (bin/../share/waddle/...), wherever that prefix is;
// a game run from its build tree has no such folder and uses the tree's own.
std::optional<std::filesystem::path> installedFolder(const char* relativeToBinary) {
  std::error_code ec;
  // The link gives the running program's real place, whatever the working directory. Errors go to
  // ec, so a system without it falls through to the next choice instead of throwing.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  // For example, /opt/game/bin/app with ../share/x gives /opt/game/share/x.
  auto folder = (exe.parent_path() / relativeToBinary).lexically_normal();
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

std::filesystem::path& rootSlot() {
  static std::filesystem::path root = [] {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("WADDLE_ASSETS"); env && *env) return std::filesystem::path(env);
    if (auto installed = installedFolder(WADDLE_INSTALLED_ASSET_DIR)) return *installed;
    return std::filesystem::path(WADDLE_DEFAULT_ASSET_DIR);
  }();
  return root;
}

std::filesystem::path& generatedSlot() {
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("WADDLE_GENERATED_ASSETS"); env && *env) return std::filesystem::path(env);
    if (auto installed = installedFolder(WADDLE_INSTALLED_GENERATED_ASSET_DIR)) return *installed;
    return std::filesystem::path(WADDLE_GENERATED_ASSET_DIR);
  }();
  return root;
}

bool safeRelative(const std::string& p) {
  // A leading slash is refused because joining an absolute path would replace the asset folder
  // altogether.
  if (p.empty() || p.front() == '/' || p.find('\0') != std::string::npos) return false;
  // Compared part by part: a/../b is refused, while a name such as a..b passes.
  for (const auto& part : std::filesystem::path(p))
    if (part == "..") return false;
  return true;
}
}  // namespace

const std::filesystem::path& Assets::root() { return rootSlot(); }
void Assets::setRoot(std::filesystem::path root) { rootSlot() = std::move(root); }
const std::filesystem::path& Assets::generatedRoot() { return generatedSlot(); }
void Assets::setGeneratedRoot(std::filesystem::path root) { generatedSlot() = std::move(root); }

const std::vector<std::string>& Assets::defaultExtensions() {
  static const std::vector<std::string> ext = {".yaml", ".yml", ".json", ".txt", ".svg", ".wav", ".ogg", ".png"};
  return ext;
}

std::optional<std::filesystem::path> Assets::find(const std::string& resourcePath,
                                                  const std::vector<std::string>& extensions) {
  if (!safeRelative(resourcePath)) return std::nullopt;
  std::error_code ec;
  // The authored root is searched through all extensions before the generated one, so an authored
  // file wins over a generated one of the same name. In each folder the exact name comes first,
  // then the extensions in the order given.
  for (const auto* folder : {&root(), &generatedRoot()}) {
    auto base = *folder / resourcePath;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (const auto& e : extensions) {
      auto p = base;
      // Appends to the name rather than replacing an extension: v1.2 with .png becomes v1.2.png.
      p += e;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Assets::readText(const std::string& resourcePath, const std::vector<std::string>& extensions) {
  auto p = find(resourcePath, extensions);
  if (!p) {
    Log::error("asset not found: " + resourcePath);
    return std::nullopt;
  }
  std::ifstream f(*p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  // Catches a file that was found but could not be opened. An empty file passes and gives an empty
  // string, which callers can tell from nullopt.
  if (!f.good() && !f.eof()) {
    Log::error("asset unreadable: " + p->string());
    return std::nullopt;
  }
  return ss.str();
}

}  // namespace engine
