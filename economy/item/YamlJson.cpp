/*
 * Converts a parsed YAML tree to JSON by recursion: sequences and maps call back into YamlToJson
 * for their children, and plain scalars are given a type from their spelling.
 */
#include "economy/item/YamlJson.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cstdlib>

namespace Common {

namespace {

nlohmann::ordered_json scalar(const YAML::Node& node) {
  const std::string& s = node.Scalar();
  // yaml-cpp tags a quoted scalar "!", so this test must precede the others or "12" in quotes
  // would become a number.
  if (node.Tag() == "!") return s;  // quoted
  if (s == "true") return true;
  if (s == "false") return false;
  if (s == "null" || s == "~") return nullptr;
  long long i = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
  // The whole text must be used up: "1.5" stops at the dot and goes on to the floating-point
  // attempt, as does an integer too large for long long.
  if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return i;
  char* stop = nullptr;
  const double d = std::strtod(s.c_str(), &stop);
  // strtod also accepts words such as "inf" and "nan"; the test of the first character keeps those
  // as strings.
  if (!s.empty() && stop == s.c_str() + s.size() && (s[0] == '-' || s[0] == '.' || (s[0] >= '0' && s[0] <= '9')))
    return d;
  return s;
}

}  // namespace

nlohmann::ordered_json YamlToJson(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Sequence: {
      auto out = nlohmann::ordered_json::array();
      for (const auto& item : node) out.push_back(YamlToJson(item));
      return out;
    }
    case YAML::NodeType::Map: {
      auto out = nlohmann::ordered_json::object();
      for (const auto& kv : node) out[kv.first.Scalar()] = YamlToJson(kv.second);
      return out;
    }
    case YAML::NodeType::Scalar: return scalar(node);
    default: return nullptr;
  }
}

nlohmann::ordered_json YamlTextToJson(const std::string& text) { return YamlToJson(YAML::Load(text)); }

}  // namespace Common
