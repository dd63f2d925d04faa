#pragma once
#include "framework/scene/SingletonBase.h"
#include "framework/time/DateTime.h"

// Day or night by the device's local time, with a longer summer evening.
class OneDayTimeManager : public CommonMorvel::SingletonBase<OneDayTimeManager> {
 public:
  static constexpr int NightStartHourSummer = 20;
  static constexpr int NightStartHourWinter = 18;
  static constexpr int NightEndHour = 6;

  bool IsDay() const;
  static bool IsDayAt(const CommonMorvel::DateTime& at);
};
