#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The invitation to permit notifications.
class CheckPermitNotificationText {
 public:
  std::string Main;
  std::string OKBtn;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
