#pragma once
#include <string>

namespace Common {

// The identifiers of the game's advertisement units on each platform: settings of the advertising account,
// read from "Settings/BrellixIdDefine". Each is 24 hexadecimal digits; one that is missing or malformed is
// logged and replaced by the built-in identifier of its unit.
class BrellixIdDefine {
 public:
  static const std::string& MovieRewardIOS();
  static const std::string& MovieRewardAndroid();
  static const std::string& BannerIOS();
  static const std::string& BannerAndroid();
  static const std::string& NativeIOS();
  static const std::string& NativeAndroid();

  static bool IsUnitId(const std::string& id);  // exactly 24 hexadecimal digits
};

}  // namespace Common
