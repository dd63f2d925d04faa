#pragma once
#include <optional>

#include "economy/item/ItemParam.h"
#include "engine/platform/DeviceClock.h"

namespace Common {

// The sale window of a catalogue item as moments of the local clock.
struct ItemParamExtent {
  static std::optional<engine::SystemTime> BeginDateTime(const ItemParam& param);
  static std::optional<engine::SystemTime> LimitDateTime(const ItemParam& param);
  // Year, month, day, hour and minute with the seconds at 0; nothing for a moment the clock cannot hold.
  static std::optional<engine::SystemTime> dateTime(const DateTimeElement& d);

  enum class SaleState { NotYet, OnSale, Ended };
  // Where `now` lies against the window: a record without a window is always on sale.
  static SaleState GetSaleState(const ItemParam& param, engine::SystemTime now);
};

}  // namespace Common
