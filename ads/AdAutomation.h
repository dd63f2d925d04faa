#pragma once
#include <nlohmann/json.hpp>

namespace SDKManagerBrellix::AdAutomation {

// The script commands that reach the advertising layer and the stand-in:
//   ad-outcome rewarded|banner|native normal|nofill|playfail|closeearly
//   ad-banner show|stop
//   ad-native show X Y W H|stop   (the frame's centre and size in window pixels, origin at the lower left)
// and the dump member "ads".
void Register();
nlohmann::ordered_json Dump();

}  // namespace SDKManagerBrellix::AdAutomation
