#pragma once
#include <string>

namespace CommonMorvel {

// Where the music tracks live and the names of the day and night tracks.
class SoundBgmDefine {
 public:
  static constexpr const char* path = "Sounds/Bgms/";
  static constexpr const char* DayBgm = "penBgm01";
  static constexpr const char* NightBgm = "penBgm02";

  static std::string GetResourcePath(const std::string& fileName) { return std::string(path) + fileName; }
};

}  // namespace CommonMorvel
