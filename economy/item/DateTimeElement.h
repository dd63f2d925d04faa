#pragma once
#include <optional>
#include <string>

#include "engine/platform/DeviceClock.h"

namespace Common {

// A moment of the device's local clock to the minute: the ends of a sale window or of an event period.
struct DateTimeElement {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;

  // A real date with a time of day within 00:00 ... 23:59.
  bool IsValid() const;
  // "YYYY-MM-DDTHH:MM".
  std::string ToString() const;
  // Reads "YYYY-MM-DDTHH:MM"; nothing when the text is not such a moment.
  static std::optional<DateTimeElement> Parse(const std::string& text);

  friend bool operator==(const DateTimeElement&, const DateTimeElement&) = default;
};

}  // namespace Common
