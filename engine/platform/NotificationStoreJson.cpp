/*
 * Turns the two lists into one JSON object whose keys keep the order written here.
 * StoredNotifications::load() reads the same key names back, so a rename has to be made in both
 * places.
 */
#include "engine/platform/NotificationStoreJson.h"

#include <chrono>

namespace engine {

nlohmann::ordered_json notificationStoreJson(const std::vector<NotificationChannel>& channels,
                                             const std::vector<LocalNotification>& scheduled) {
  nlohmann::ordered_json j;
  // Created as an array up front, so an empty list is written as [] and load() still finds the
  // key.
  j["channels"] = nlohmann::ordered_json::array();
  for (const auto& c : channels)
    j["channels"].push_back(
        {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  j["scheduled"] = nlohmann::ordered_json::array();
  // fireAt drops fractions of a second; load() restores the moment from it and doesn't read
  // fireAtLocal.
  for (const auto& n : scheduled)
    j["scheduled"].push_back(
        {{"channel", n.channelId},
         {"title", n.title},
         {"text", n.text},
         {"smallIcon", n.smallIcon},
         {"largeIcon", n.largeIcon},
         {"fireAt", std::chrono::duration_cast<std::chrono::seconds>(n.fireAt.time_since_epoch()).count()},
         {"fireAtLocal", DeviceClock::format(n.fireAt)},
         {"badge", n.badge}});
  return j;
}

}  // namespace engine
