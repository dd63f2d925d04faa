/*
 * Lets a script drive the advertising managers and lets a state dump report on them. Register ties
 * each command to a check and a handler: the check turns a bad line into an error message, and the
 * handler then uses the arguments without testing them again, so what a check accepts must match
 * what its handler can use. Showing a view initialises its manager on first use and hands it
 * callbacks that only write to the log. Stopping and dumping ask HasInstance first, so neither
 * brings a manager into being.
 */
#include "ads/AdAutomation.h"

#include <cmath>
#include <optional>
#include <string>

#include "ads/AdNativeFrameHost.h"
#include "ads/BrellixIdDefine.h"
#include "ads/EnableChecker.h"
#include "ads/MovieNativeFrame.h"
#include "ads/SDKManagerBrellixBanner.h"
#include "ads/SDKManagerBrellixMovieReward.h"
#include "ads/SDKManagerBrellixNative.h"
#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdUnits.h"
#include "engine/ui/UiSystem.h"

namespace SDKManagerBrellix::AdAutomation {

namespace {

using Json = nlohmann::ordered_json;
using engine::ScriptContext;
using engine::ScriptLine;

// The pointer leads into the network's own settings, so a write through it changes them directly.
// An unknown name gives null; the "ad-outcome" handler does not test for that, because
// checkOutcome admits just these three names. A new unit has to be added in both places.
engine::AdUnitSettings* unitSettings(const std::string& unit) {
  auto& s = engine::World::current().extension<engine::AdNetwork>().settings();
  if (unit == "rewarded") return &s.rewarded;
  if (unit == "banner") return &s.banner;
  if (unit == "native") return &s.native;
  return nullptr;
}

// std::stod stops at the first character it cannot read, so the count of characters used is
// compared with the length: "12px" uses 2 of 4 and is refused. Text with no number at all, or one
// out of range, throws and also ends as nullopt. The finite test is needed because stod accepts
// "inf" and "nan".
std::optional<double> adNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    double v = std::stod(text, &used);
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (...) {
  }
  return std::nullopt;
}

// Returns the error text, or nullopt when the line is good. Reading both arguments is possible
// because the command is registered with exactly two.
std::optional<std::string> checkOutcome(const ScriptLine& l) {
  if (l.args[0] != "rewarded" && l.args[0] != "banner" && l.args[0] != "native")
    return "\"ad-outcome\" takes rewarded, banner or native, not \"" + l.args[0] + "\"";
  if (!engine::adOutcomeFromName(l.args[1]))
    return "\"ad-outcome\" answers normal, nofill, playfail or closeearly, not \"" + l.args[1] + "\"";
  return std::nullopt;
}

std::optional<std::string> checkBanner(const ScriptLine& l) {
  if (l.args[0] != "show" && l.args[0] != "stop") return "\"ad-banner\" takes show or stop, not \"" + l.args[0] + "\"";
  return std::nullopt;
}

// The command is registered for 1 to 5 arguments to cover both forms, so the exact count is
// settled here: "stop" stands alone, while "show" brings four numbers and makes 5.
std::optional<std::string> checkNative(const ScriptLine& l) {
  if (l.args[0] == "stop") {
    if (l.args.size() != 1) return std::string("\"ad-native stop\" takes nothing more");
    return std::nullopt;
  }
  if (l.args[0] != "show") return "\"ad-native\" takes show or stop, not \"" + l.args[0] + "\"";
  if (l.args.size() != 5) return std::string("\"ad-native show\" needs the frame's X Y W H");
  for (std::size_t i = 1; i < 5; ++i) {
    auto v = adNumber(l.args[i]);
    if (!v) return "\"ad-native show\" needs numbers, not \"" + l.args[i] + "\"";
    // Arguments 1 and 2 are the centre and may be zero or negative; 3 and 4 are the size. "show
    // 100 200 0 50" is therefore refused at i = 3.
    if (i >= 3 && *v <= 0) return "\"ad-native show\" needs a width and height above 0, not \"" + l.args[i] + "\"";
  }
  return std::nullopt;
}

void logEnd(const char* what, const std::string& how) { engine::Log::info(std::string(what) + ": " + how); }

void showBanner() {
  auto& banner = SDKManagerBrellixBanner::Instance();
  // The manager leaves this state in Init, so the set-up is done once. The footer settings come
  // before Init because Init already places the view from them.
  if (banner.CurrState() == SDKManagerBrellixBanner::State::WaitingReadySDK)
    banner.SetConfigAsFooter().Init(Common::BrellixIdDefine::BannerIOS(), Common::BrellixIdDefine::BannerAndroid());
  banner.Show([] { logEnd("ad-banner", "finished"); }, [] { logEnd("ad-banner", "clicked"); },
              [](const std::string& error) { logEnd("ad-banner", "failed " + error); });
}

void showNativeIn(MovieNativeFrame& frame) {
  SDKManagerBrellixNative::Instance().Show(frame, [] { logEnd("ad-native", "finished"); },
                                           [] { logEnd("ad-native", "clicked"); },
                                           [](const std::string& error) { logEnd("ad-native", "failed " + error); });
}

void showNative(const ScriptLine& l) {
  auto& native = SDKManagerBrellixNative::Instance();
  if (native.CurrState() == SDKManagerBrellixNative::State::WaitingReadySDK)
    native.Init(Common::BrellixIdDefine::NativeIOS(), Common::BrellixIdDefine::NativeAndroid());
  // Dereferenced without a test: checkNative has parsed the same four texts.
  const engine::Vec2 center{static_cast<float>(*adNumber(l.args[1])), static_cast<float>(*adNumber(l.args[2]))};
  const engine::Vec2 size{static_cast<float>(*adNumber(l.args[3])), static_cast<float>(*adNumber(l.args[4]))};
  // Place also clears the callbacks of the frame it replaces, so the ones set below belong to the
  // new frame alone.
  auto& frame = AdNativeFrameHost::Place(center, size);
  // The frame hidden stops the advertisement; shown again, it plays a new one.
  if (auto* enable = frame.EnableChecker()) {
    // The callback holds a reference instead of a bare pointer and tests it when it runs, since
    // the frame may be gone by then.
    engine::Ref<MovieNativeFrame> ref(&frame);
    enable->cbDisable = [] {
      if (SDKManagerBrellixNative::HasInstance()) SDKManagerBrellixNative::Instance().Stop();
    };
    enable->cbEnable = [ref] {
      if (auto* f = ref.get()) showNativeIn(*f);
    };
  }
  showNativeIn(frame);
}

// The view's rectangle in window pixels from the lower left (the SDK's is from the top left).
Json viewRect(const engine::AdViewUnit* unit) {
  if (!unit) return Json::array({0, 0, 0, 0});
  const engine::AdRect& r = unit->viewRect();
  const float screenHeight = engine::ui::UiSystem::current().screenSize().y;
  // The SDK measures down to the view's top edge, the dump up to its lower edge. On a screen 1280
  // high, a strip 100 high at y = 1180 gives 1280 - 1180 - 100 = 0, the bottom of the window.
  return Json::array({r.x, screenHeight - r.y - r.height, r.width, r.height});
}

// Serves both view managers, which must offer the same members: State, StateName, CurrState, Sdk,
// Loads and Shows. Without an instance it writes the same keys with resting values, so a reader of
// the dump finds one shape in either case.
template <class Manager>
Json viewDump() {
  Json j;
  if (!Manager::HasInstance()) {
    j["state"] = Manager::StateName(Manager::State::WaitingReadySDK);
    j["shown"] = false;
    j["rect"] = viewRect(nullptr);
    j["loads"] = 0;
    j["shows"] = 0;
    return j;
  }
  auto& m = Manager::Instance();
  j["state"] = Manager::StateName(m.CurrState());
  // Sdk() is null until Init has made the unit, hence the test before isShown.
  j["shown"] = m.Sdk() && m.Sdk()->isShown();
  j["rect"] = viewRect(m.Sdk());
  j["loads"] = m.Loads();
  j["shows"] = m.Shows();
  return j;
}

Json rewardedDump() {
  Json j;
  const bool has = SDKManagerBrellixMovieReward::HasInstance();
  SDKManagerBrellixMovieReward::Counts counts;
  if (has) counts = SDKManagerBrellixMovieReward::Instance().GetCounts();
  // The test of "has" comes first, so Instance() is not reached when there is no manager.
  j["ready"] = has && SDKManagerBrellixMovieReward::Instance().IsReady();
  j["loads"] = counts.loads;
  j["plays"] = counts.plays;
  j["successes"] = counts.successes;
  j["failures"] = counts.failures;
  return j;
}

}  // namespace

// An ordered_json keeps its members in the order they are added, so the order of these lines is
// the order in the dump.
Json Dump() {
  Json j;
  j["rewarded"] = rewardedDump();
  j["banner"] = viewDump<SDKManagerBrellixBanner>();
  j["native"] = viewDump<SDKManagerBrellixNative>();
  return j;
}

void Register() {
  // The two numbers are the fewest and the most arguments a line may have; the check function sees
  // to the rest.
  engine::ScriptCommands::add("ad-outcome", {2, 2, checkOutcome, [](const ScriptLine& l, ScriptContext&) {
                                               auto outcome = *engine::adOutcomeFromName(l.args[1]);
                                               unitSettings(l.args[0])->outcome = outcome;
                                               engine::Log::info("ad stand-in: " + l.args[0] + " answers " +
                                                                 engine::adOutcomeName(outcome) + " from now on");
                                             }});
  engine::ScriptCommands::add("ad-banner", {1, 1, checkBanner, [](const ScriptLine& l, ScriptContext& c) {
                                              if (l.args[0] == "show") {
                                                showBanner();
                                              } else if (SDKManagerBrellixBanner::HasInstance()) {
                                                SDKManagerBrellixBanner::Instance().Stop();
                                              }
                                              // Show and Stop only set routines going, so one
                                              // frame lets them begin but does not bring a banner
                                              // up: the load alone spreads over several frames. A
                                              // script that needs the banner visible has to wait
                                              // longer.
                                              c.waitFrames(1);
                                            }});
  engine::ScriptCommands::add("ad-native", {1, 5, checkNative, [](const ScriptLine& l, ScriptContext& c) {
                                              if (l.args[0] == "show") {
                                                showNative(l);
                                              } else if (SDKManagerBrellixNative::HasInstance()) {
                                                SDKManagerBrellixNative::Instance().Stop();
                                              }
                                              c.waitFrames(1);
                                            }});
  engine::StateDump::add("ads", [] { return Dump(); });
}

}  // namespace SDKManagerBrellix::AdAutomation
