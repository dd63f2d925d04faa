#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "texts/TextFields.h"

namespace CommonMorvel {

// Fills a text record from one mapping of a text file. What the file lacks stays empty and what the
// file has beyond the record is ignored; both are reported as error lines naming the file and the key,
// so a broken file shows the player empty texts instead of stopping the game.
class YamlTextReader : public IngameText::TextFields {
 public:
  // Parses `yamlText` (the file at `source`, for the log lines) and walks the root record with
  // `visitRoot`. False, with an error line, when the text is not a YAML mapping; the root is then
  // not touched or only partly filled, and the caller should start again from empty texts.
  static bool Read(const std::string& yamlText, const std::string& source,
                   const std::function<void(IngameText::TextFields&)>& visitRoot);

  void Text(std::string_view key, std::string& text) override;
  void List(std::string_view key, std::vector<std::string>& list) override;

  static constexpr std::string_view kUnreadable = "テキストファイルを読めません: ";
  static constexpr std::string_view kMissingKey = "テキストのキーがありません: ";
  static constexpr std::string_view kUnknownKey = "テキストに不明なキーがあります: ";
  static constexpr std::string_view kWrongShape = "テキストの形が違います: ";

 protected:
  void nested(std::string_view key, const std::function<void(TextFields&)>& visit) override;

 private:
  YamlTextReader(YAML::Node map, std::string source, std::string prefix);

  // The value under `key`, remembered as known; an undefined node when the mapping lacks it.
  YAML::Node take(std::string_view key);
  // Error lines for the keys of the mapping that no field asked for.
  void reportUnknownKeys() const;
  std::string where(std::string_view key) const;

  YAML::Node map_;
  std::string source_;
  std::string prefix_;  // the dotted path of this mapping, "" for the root
  std::set<std::string, std::less<>> known_;
};

}  // namespace CommonMorvel
