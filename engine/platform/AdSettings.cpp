#include "engine/platform/AdSettings.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace engine {

namespace {

// Rates are clamped to 0 to 1 and times to zero or more. A value of the wrong type throws, and
// parse catches it.
void readUnit(const YAML::Node& n, AdUnitSettings& u) {
  if (!n) return;
  if (n["fillRate"]) u.fillRate = std::clamp(n["fillRate"].as<double>(), 0.0, 1.0);
  if (n["loadDelaySeconds"]) {
    const auto& d = n["loadDelaySeconds"];
    if (d.IsSequence() && d.size() == 2) {
      u.loadDelayMin = d[0].as<double>();
      u.loadDelayMax = d[1].as<double>();
    } else {
      // A single number fixes the delay: 1.5 gives the range 1.5 to 1.5. A list of any length but
      // two fails this conversion and so the whole file.
      u.loadDelayMin = u.loadDelayMax = d.as<double>();
    }
    u.loadDelayMin = std::max(u.loadDelayMin, 0.0);
    // Keeps max at or above min, which the random draw in load relies on: [2, 0.5] becomes [2, 2].
    u.loadDelayMax = std::max(u.loadDelayMax, u.loadDelayMin);
  }
  if (n["noFillCode"]) u.noFillCode = n["noFillCode"].as<int>();
  if (n["playFailureRate"]) u.playFailureRate = std::clamp(n["playFailureRate"].as<double>(), 0.0, 1.0);
  if (n["playFailureCode"]) u.playFailureCode = n["playFailureCode"].as<std::string>();
  if (n["eventDelaySeconds"]) u.eventDelay = std::max(n["eventDelaySeconds"].as<double>(), 0.0);
  if (n["videoSeconds"]) u.videoSeconds = std::max(n["videoSeconds"].as<double>(), 0.0);
  if (n["closeEarlySeconds"]) u.closeEarlySeconds = std::max(n["closeEarlySeconds"].as<double>(), 0.0);
}

}  // namespace

const char* adOutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Normal:
      return "normal";
    case AdOutcome::NoFill:
      return "nofill";
    case AdOutcome::PlayFail:
      return "playfail";
    case AdOutcome::CloseEarly:
      return "closeearly";
  }
  return "?";
}

std::optional<AdOutcome> adOutcomeFromName(const std::string& name) {
  // Matching goes through adOutcomeName, so both directions share one spelling; case counts.
  for (AdOutcome o : {AdOutcome::Normal, AdOutcome::NoFill, AdOutcome::PlayFail, AdOutcome::CloseEarly})
    if (name == adOutcomeName(o)) return o;
  return std::nullopt;
}

AdSettings AdSettings::defaults() {
  AdSettings s;
  s.banner.videoSeconds = 0;
  s.native.videoSeconds = 20;
  return s;
}

// error is written only on failure, so the caller passes in an empty string.
AdSettings AdSettings::parse(const std::string& yaml, std::string& error) {
  AdSettings s = defaults();
  try {
    YAML::Node root = YAML::Load(yaml);
    if (!root.IsMap()) {
      error = "the settings are not a map";
      return defaults();
    }
    if (root["seed"]) s.seed = root["seed"].as<unsigned>();
    readUnit(root["rewardedVideo"], s.rewarded);
    readUnit(root["banner"], s.banner);
    readUnit(root["native"], s.native);
    if (const auto& card = root["card"]) {
      if (card["title"]) s.cardTitle = card["title"].as<std::string>();
      if (card["text"]) s.cardText = card["text"].as<std::string>();
      if (card["autoCloseSeconds"]) s.autoCloseSeconds = std::max(card["autoCloseSeconds"].as<double>(), 0.0);
    }
  } catch (const YAML::Exception& e) {
    error = e.what();
    // s may be half filled by now, so fresh defaults are returned instead.
    return defaults();
  }
  return s;
}

AdSettings AdSettings::load(const std::string& resourcePath) {
  auto text = Assets::readText(resourcePath, {".yaml", ".yml"});
  if (!text) {
    Log::warning("ad stand-in: no settings at " + resourcePath + ", using the defaults");
    return defaults();
  }
  std::string error;
  AdSettings s = parse(*text, error);
  if (!error.empty())
    Log::error("ad stand-in: settings " + resourcePath + " unreadable (" + error + "), using the defaults");
  return s;
}

}  // namespace engine
