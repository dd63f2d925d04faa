/*
 * Tells day from night by the month and the whole hour: 6:00 is already day, 18:00 in January and
 * 20:00 in July already night.
 */
#include "simulation/world/OneDayTimeManager.h"

#include "framework/time/TimeManager.h"

bool OneDayTimeManager::IsDay() const { return IsDayAt(CommonMorvel::TimeManager::Instance().Now()); }

bool OneDayTimeManager::IsDayAt(const CommonMorvel::DateTime& at) {
  // April to September the evening lasts until 20:00.
  const int month = at.Month();
  const int nightStart = month >= 4 && month <= 9 ? NightStartHourSummer : NightStartHourWinter;
  const int hour = at.Hour();
  return hour >= NightEndHour && hour < nightStart;
}
