/*
 * Walks a text record and a YAML mapping together: the record names its keys, and each field call
 * fetches the value through take, checks its shape and fills the field. Every mapping gets its own
 * reader, which nested creates with a longer dotted prefix. The keys asked for collect in known_,
 * so reportUnknownKeys must run after the visit, or it would report keys whose turn had not yet
 * come.
 */
#include "framework/text/YamlTextReader.h"

#include "engine/core/Log.h"

namespace CommonMorvel {

namespace {
std::string keyText(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string("(not a text key)"); }
}  // namespace

YamlTextReader::YamlTextReader(YAML::Node map, std::string source, std::string prefix)
    : map_(std::move(map)), source_(std::move(source)), prefix_(std::move(prefix)) {}

bool YamlTextReader::Read(const std::string& yamlText, const std::string& source,
                          const std::function<void(IngameText::TextFields&)>& visitRoot) {
  try {
    YAML::Node root = YAML::Load(yamlText);
    if (!root.IsMap()) {
      engine::Log::error(std::string(kUnreadable) + source + " (the file is not one mapping of keys)");
      return false;
    }
    YamlTextReader reader(root, source, "");
    visitRoot(reader);
    reader.reportUnknownKeys();
    return true;
  } catch (const YAML::Exception& e) {
    engine::Log::error(std::string(kUnreadable) + source + " (" + e.what() + ")");
    return false;
  }
}

// With prefix "Dialog.LoginBonus" and key "Main" the line names the source, then
// Dialog.LoginBonus.Main.
std::string YamlTextReader::where(std::string_view key) const {
  return source_ + " " + (prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key));
}

YAML::Node YamlTextReader::take(std::string_view key) {
  // Noted whatever the value's shape, so a key with a wrong value is reported for its shape and
  // not a second time as unknown.
  known_.emplace(key);
  // Looked up on a const node: a lookup on a mutable one would add the key it does not find.
  const YAML::Node& map = map_;
  // If a key occurs twice, the first one wins.
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it->first.IsScalar() && it->first.Scalar() == key) return it->second;
  return YAML::Node(YAML::NodeType::Undefined);
}

void YamlTextReader::Text(std::string_view key, std::string& text) {
  text.clear();
  YAML::Node node = take(key);
  if (!node.IsDefined()) {
    engine::Log::error(std::string(kMissingKey) + where(key));
  } else if (!node.IsScalar()) {
    // A key with nothing after it holds a YAML null, which is not a scalar and ends up here; a
    // text meant to be empty has to be written as "".
    engine::Log::error(std::string(kWrongShape) + where(key) + " (a text is expected)");
  } else {
    text = node.Scalar();
  }
}

void YamlTextReader::List(std::string_view key, std::vector<std::string>& list) {
  list.clear();
  YAML::Node node = take(key);
  if (!node.IsDefined()) {
    engine::Log::error(std::string(kMissingKey) + where(key));
    return;
  }
  if (!node.IsSequence()) {
    engine::Log::error(std::string(kWrongShape) + where(key) + " (a list of texts is expected)");
    return;
  }
  for (std::size_t i = 0; i < node.size(); ++i) {
    // A bad entry stays as an empty text so that the entries after it keep their indexes.
    if (node[i].IsScalar()) {
      list.push_back(node[i].Scalar());
    } else {
      engine::Log::error(std::string(kWrongShape) + where(key) + "[" + std::to_string(i) + "] (a text is expected)");
      list.emplace_back();
    }
  }
}

// When the mapping is missing or has another shape, visit does not run: one line is logged instead
// of one for each inner field, and the inner record keeps what it held, whereas Text and List
// clear theirs first.
void YamlTextReader::nested(std::string_view key, const std::function<void(TextFields&)>& visit) {
  YAML::Node node = take(key);
  if (!node.IsDefined()) {
    engine::Log::error(std::string(kMissingKey) + where(key));
    return;
  }
  if (!node.IsMap()) {
    engine::Log::error(std::string(kWrongShape) + where(key) + " (a mapping of keys is expected)");
    return;
  }
  YamlTextReader inner(node, source_, prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key));
  visit(inner);
  inner.reportUnknownKeys();
}

void YamlTextReader::reportUnknownKeys() const {
  const YAML::Node& map = map_;
  for (auto it = map.begin(); it != map.end(); ++it) {
    std::string key = keyText(it->first);
    if (!known_.contains(key)) engine::Log::error(std::string(kUnknownKey) + where(key));
  }
}

}  // namespace CommonMorvel
