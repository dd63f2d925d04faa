#pragma once
// What the notification store holds, as JSON: the form of its file and of the state dump's member.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine {

// {"channels": [{id, name, description, importance}],
//  "scheduled": [{channel, title, text, smallIcon, largeIcon, fireAt (Unix seconds), fireAtLocal, badge}]}
nlohmann::ordered_json notificationStoreJson(const std::vector<NotificationChannel>& channels,
                                             const std::vector<LocalNotification>& scheduled);

}  // namespace engine
