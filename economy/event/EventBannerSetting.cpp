/*
 * Reads the event period from YAML and answers whether the local clock lies inside it. `Load`
 * empties the period first and fills both ends only after both have parsed, so a failure at any
 * step leaves no event running. The running check turns the stored fields into dates again on each
 * call.
 */
#include "economy/event/EventBannerSetting.h"

#include <yaml-cpp/yaml.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "framework/time/TimeManager.h"

namespace Common {

std::string EventBannerSetting::DateTimeElement::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d", year, month, day, hour, minute);
  return buf;
}

std::optional<EventBannerSetting::DateTimeElement> EventBannerSetting::DateTimeElement::Parse(const std::string& text) {
  DateTimeElement e;
  char tail = 0;
  // Exactly five conversions must succeed. The sixth, `%c`, catches trailing text: "10:00x" at the
  // end makes the count 6 and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &e.year, &e.month, &e.day, &e.hour, &e.minute, &tail) != 5)
    return std::nullopt;
  // The converted value is dropped; the call only tests that the fields form a real local time.
  if (!CommonMorvel::DateTime::FromLocal(e.year, e.month, e.day, e.hour, e.minute)) return std::nullopt;
  return e;
}

CommonMorvel::DateTime EventBannerSetting::DateTimeElement::getDate() const {
  return CommonMorvel::DateTime::FromLocal(year, month, day, hour, minute, 0).value_or(CommonMorvel::DateTime{});
}

bool EventBannerSetting::Load(const std::string& resourcePath) {
  // An unreadable file leaves an empty period (begin == end): no event.
  begin = end = DateTimeElement{};
  auto text = engine::Assets::readText(resourcePath, {".yaml"});
  if (!text) {
    engine::Log::error("イベント期間の設定がありません: " + resourcePath);
    return false;
  }
  try {
    YAML::Node root = YAML::Load(*text);
    // A missing key reads as empty text, which `Parse` refuses, so it ends in the same error as a
    // malformed date.
    auto b = DateTimeElement::Parse(root["begin"].as<std::string>(""));
    auto e = DateTimeElement::Parse(root["end"].as<std::string>(""));
    if (!b || !e) {
      engine::Log::error("イベント期間の設定が読めません (begin/end は YYYY-MM-DDTHH:MM): " + resourcePath);
      return false;
    }
    begin = *b;
    end = *e;
    return true;
  } catch (const YAML::Exception& ex) {
    engine::Log::error("イベント期間の設定が読めません: " + resourcePath + ": " + ex.what());
    return false;
  }
}

bool EventBannerSetting::IsRunning() const { return IsRunningAt(CommonMorvel::TimeManager::Instance().Now()); }

}  // namespace Common
