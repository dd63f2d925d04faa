#pragma once
// The advertising SDK stand-in's units, as components: rewarded video, banner and native video.
// Each answers through `onEvent`, on the main thread, at most one event per frame, in arrival order.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/AdHouseCard.h"
#include "engine/platform/AdNetwork.h"

namespace engine {

struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin top left
};

// Draws banner and native views (the user interface installs one); without it they are only logged.
class AdViewPresenter {
 public:
  virtual ~AdViewPresenter() = default;
  virtual void show(const std::string& unitId, const AdRect& rect, bool video) = 0;
  virtual void hide(const std::string& unitId) = 0;
};

class AdUnit : public Component {
 public:
  // The unit identifiers of both phone platforms; the desktop stand-in uses the Android one in its log lines.
  void configure(std::string iosId, std::string androidId);
  const std::string& unitId() const { return unitId_; }
  bool isLoaded() const { return loaded_; }
  // Asks for an advertisement: Loaded or LoadFailed (with the no-fill code) after the load delay.
  // A load asked while one runs replaces it.
  void load();
  void releaseResources();
  std::size_t queuedEvents() const { return inbox_->size(); }

  std::function<void(const AdEvent&)> onEvent;

  void Update() override;

 protected:
  AdUnit();
  virtual const AdUnitSettings& unitSettings() = 0;
  virtual const char* kindName() const = 0;
  virtual void deliver(const AdEvent&) {}
  // False for an answer that no longer applies (it is dropped without using the frame's turn).
  virtual bool wanted(const AdEvent&) const { return true; }
  AdNetwork& network();
  double now() const;
  void send(AdEvent event, double delay);
  // Decides whether this play fails; if so sends PlayFailed and returns true.
  bool playFails();

  std::shared_ptr<AdInbox> inbox_;
  std::string unitId_;
  bool loaded_ = false;
  std::uint64_t loadTicket_ = 0;
};

class RewardedVideoAd : public AdUnit {
 public:
  // Plays the loaded video: PlayStarted, the card's countdown, PlayFinished, and Closed when the viewer
  // closes the card. Without a loaded video, or when the play fails, PlayFailed. With the outcome
  // CloseEarly the viewer leaves before the end: PlayStarted and Closed, no PlayFinished.
  void play();
  AdHouseCard& card() { return card_; }

  void Update() override;
  void OnDestroy() override { card_.dismiss(); }

 protected:
  const AdUnitSettings& unitSettings() override { return network().settings().rewarded; }
  const char* kindName() const override { return "rewarded video"; }

 private:
  AdHouseCard card_;
};

// Banner and native units: a view placed on the screen, loaded, shown and hidden.
class AdViewUnit : public AdUnit {
 public:
  static void setPresenter(std::shared_ptr<AdViewPresenter> presenter);
  void initView();
  void setViewRect(const AdRect& rect) { rect_ = rect; }
  const AdRect& viewRect() const { return rect_; }
  // Shows the loaded advertisement: PlayStarted, and PlayFinished after its length (none for a banner that
  // stays until hidden; with the outcome CloseEarly soon after the start, not as a watched video).
  // Nothing loaded, or a failed play: PlayFailed with a text code.
  void play();
  void hide();
  void disposeView();
  bool isShown() const { return shown_; }
  // The player taps the advertisement.
  void click();

  void OnDestroy() override { hide(); }

 protected:
  virtual bool video() const = 0;
  bool wanted(const AdEvent& e) const override;

 private:
  AdRect rect_;
  bool viewReady_ = false, shown_ = false;
  std::uint64_t playTicket_ = 0;
};

class BannerAd : public AdViewUnit {
 protected:
  const AdUnitSettings& unitSettings() override { return network().settings().banner; }
  const char* kindName() const override { return "banner"; }
  bool video() const override { return false; }
};

class NativeAd : public AdViewUnit {
 protected:
  const AdUnitSettings& unitSettings() override { return network().settings().native; }
  const char* kindName() const override { return "native"; }
  bool video() const override { return true; }
};

}  // namespace engine
