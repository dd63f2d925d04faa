/*
 * Rings the bells at each start of a flight, in a routine of its own so that the timeline is not
 * held up; time and stop calls change nothing.
 */
#include "home/world/BgChristmas2018Santa.h"

#include "framework/sound/SoundManager.h"

namespace Background {

void BgChristmas2018Santa::SetTime(double) {}

void BgChristmas2018Santa::OnControlTimeStart() { startRoutine(corBells()); }

void BgChristmas2018Santa::OnControlTimeStop() {}

engine::Routine BgChristmas2018Santa::corBells() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::ShanShan);
  co_await engine::seconds(BellSeconds);
}

}  // namespace Background
