#pragma once
// The authored event period: the home scene shows its festive look, snow and notice while the local
// clock is strictly between the beginning and the end.
#include <optional>
#include <string>

#include "framework/scene/SingletonComponent.h"
#include "framework/time/DateTime.h"

namespace Common {

class EventBannerSetting : public CommonMorvel::SingletonComponent<EventBannerSetting> {
 public:
  static constexpr const char* AssetPath = "Settings/EventBannerSetting";

  // A local date and time of day to the minute.
  struct DateTimeElement {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
    // "YYYY-MM-DDTHH:MM".
    std::string ToString() const;
    static std::optional<DateTimeElement> Parse(const std::string& text);
    CommonMorvel::DateTime getDate() const;
  };

  DateTimeElement begin;
  DateTimeElement end;

  // Reads the authored period; false (with an error line naming the file) when it is missing or wrong, and
  // the period is then empty, so that no event runs.
  bool Load(const std::string& resourcePath = AssetPath);

  CommonMorvel::DateTime BeginDate() const { return begin.getDate(); }
  CommonMorvel::DateTime EndDate() const { return end.getDate(); }
  bool IsRunningAt(const CommonMorvel::DateTime& now) const { return BeginDate() < now && now < EndDate(); }
  bool IsRunning() const;
};

}  // namespace Common
