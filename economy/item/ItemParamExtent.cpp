/*
 * Converts an item's authored sale dates to clock moments and places a given moment before, inside
 * or after them.
 */
#include "economy/item/ItemParamExtent.h"

#include <chrono>

namespace Common {

std::optional<engine::SystemTime> ItemParamExtent::dateTime(const DateTimeElement& d) {
  engine::LocalDateTime local;
  local.year = d.year;
  local.month = d.month;
  local.day = d.day;
  local.hour = d.hour;
  local.minute = d.minute;
  local.second = 0;
  return engine::DeviceClock::fromLocal(local);
}

std::optional<engine::SystemTime> ItemParamExtent::BeginDateTime(const ItemParam& param) {
  return dateTime(param.beginDate);
}

std::optional<engine::SystemTime> ItemParamExtent::LimitDateTime(const ItemParam& param) {
  return dateTime(param.limitDate);
}

ItemParamExtent::SaleState ItemParamExtent::GetSaleState(const ItemParam& param, engine::SystemTime now) {
  if (!param.isLimitSell) return SaleState::OnSale;
  // Compared to the minute, as the window is written.
  const auto minute = std::chrono::floor<std::chrono::minutes>(now);
  auto begin = BeginDateTime(param);
  auto limit = LimitDateTime(param);
  // An unrepresentable date at either end closes the whole window, so the item is not offered.
  if (!begin || !limit) return SaleState::Ended;
  if (minute < *begin) return SaleState::NotYet;
  // The limit minute itself still counts: with a limit of 12:00, 12:00:59 is cut to 12:00 and is
  // on sale, while 12:01:00 is past it.
  if (minute > *limit) return SaleState::Ended;
  return SaleState::OnSale;
}

}  // namespace Common
