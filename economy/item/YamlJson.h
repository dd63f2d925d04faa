#pragma once
// Authored YAML as JSON: the catalogue is edited as YAML and read, at start, from the JSON that the build
// makes of it (tools/yaml2json), because a JSON reader is many times faster than a YAML one.
#include <nlohmann/json.hpp>
#include <string>

namespace YAML {
class Node;
}

namespace Common {

// Maps keep their order; a plain scalar that reads as an integer, a number or true/false becomes one,
// a quoted scalar stays a string.
nlohmann::ordered_json YamlToJson(const YAML::Node& node);
// The JSON of a YAML text; throws YAML::Exception when the text does not read.
nlohmann::ordered_json YamlTextToJson(const std::string& text);

}  // namespace Common
