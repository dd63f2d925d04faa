#pragma once
// How the advertising SDK stand-in behaves: fill rate, delays and failure codes per kind of unit.
// Authored in assets/Settings/AdStandIn.yaml; tests change them through AdNetwork::settings().
#include <optional>
#include <string>

namespace engine {

// How the stand-in answers from now on, whatever the fill and failure rates say (tests and scripts set it):
// every load unfilled (with the no-fill code), every play failing, or every play closed before its end.
enum class AdOutcome { Normal, NoFill, PlayFail, CloseEarly };
const char* adOutcomeName(AdOutcome outcome);
std::optional<AdOutcome> adOutcomeFromName(const std::string& name);  // "normal", "nofill", "playfail", "closeearly"

struct AdUnitSettings {
  double fillRate = 1.0;      // chance that a load is filled
  double loadDelayMin = 0.8;  // seconds from a load to its outcome, drawn evenly in [min, max]
  double loadDelayMax = 2.0;
  int noFillCode = 5;          // the code of a load that is not filled
  double playFailureRate = 0;  // chance that a play fails
  std::string playFailureCode = "house_ad_unavailable";
  double eventDelay = 0.05;  // network latency of the play events
  double videoSeconds = 15;  // the video's length (banners: how long one is shown; 0 = until hidden)
  AdOutcome outcome = AdOutcome::Normal;
  // CloseEarly: the viewer gives up this long after the start (a rewarded video), or the view ends this
  // long after it came up (banner and native).
  double closeEarlySeconds = 1;
};

struct AdSettings {
  unsigned seed = 1;
  AdUnitSettings rewarded;
  AdUnitSettings banner;
  AdUnitSettings native;
  // Without a screen to draw the card on (headless runs), the viewer closes it this long after the countdown.
  double autoCloseSeconds = 1.0;
  std::string cardTitle = "Waddle";
  std::string cardText = "Thank you for watching!";

  static AdSettings defaults();
  // Reads the settings; on error the defaults and what is wrong.
  static AdSettings parse(const std::string& yaml, std::string& error);
  // The authored settings at a resource path; defaults (with a log line) when missing or unreadable.
  static AdSettings load(const std::string& resourcePath = "Settings/AdStandIn");
};

}  // namespace engine
