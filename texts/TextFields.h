#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace IngameText {

// Whatever walks a text record (the YAML reader, for one): each record names its texts, lists and
// nested records by the keys they have in the text files, so the names live in one place per record.
class TextFields {
 public:
  virtual ~TextFields();

  virtual void Text(std::string_view key, std::string& text) = 0;
  virtual void List(std::string_view key, std::vector<std::string>& list) = 0;

  template <class Record>
  void Nested(std::string_view key, Record& record) {
    nested(key, [&record](TextFields& inner) { record.Visit(inner); });
  }

 protected:
  // `visit` walks the nested record's own fields with the walker it is given.
  virtual void nested(std::string_view key, const std::function<void(TextFields&)>& visit) = 0;
};

}  // namespace IngameText
