#pragma once
// The advertising SDK stand-in's "network": one per world. Loads and plays are answered after a delay,
// from a thread of its own, into the inbox of the unit that asked; each unit hands its events over on
// the main thread, one per frame. Delays run on game time and the outcomes come from a seeded random
// source, so headless runs repeat exactly.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdSettings.h"

namespace engine {

enum class AdEventKind { Loaded, LoadFailed, PlayStarted, PlayFinished, Closed, PlayFailed, Clicked };
const char* adEventName(AdEventKind kind);

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  int code = 0;              // LoadFailed: the SDK's integer code
  std::string error;         // PlayFailed: the SDK's text code
  bool isVideo = false;      // PlayFinished of a native unit
  std::uint64_t ticket = 0;  // which request it answers (a superseded load's answer is dropped)
};

// Events waiting for their unit; filled from the network thread, emptied on the main thread.
class AdInbox {
 public:
  void push(AdEvent e);
  bool pop(AdEvent& out);
  std::size_t size() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<AdEvent> events_;
};

class AdNetwork {
 public:
  AdNetwork();  // reads the authored settings and starts the network thread
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  AdSettings& settings() { return settings_; }
  std::mt19937& random() { return random_; }
  void reseed() { random_.seed(settings_.seed); }

  // The network thread puts `event` into `inbox` once game time reaches `at`.
  void send(std::weak_ptr<AdInbox> inbox, AdEvent event, double at);
  // Returns once every event due by `now` is in its inbox (units call it before reading theirs).
  void catchUp(double now);
  std::thread::id threadId() const { return thread_.get_id(); }

  void setTestMode(bool on);
  bool testMode() const { return testMode_; }
  void setConsent(bool granted);
  bool consent() const { return consent_; }

 private:
  struct Job {
    double at;
    std::uint64_t order;
    std::weak_ptr<AdInbox> inbox;
    AdEvent event;
  };
  struct Later {
    bool operator()(const Job& a, const Job& b) const { return a.at != b.at ? a.at > b.at : a.order > b.order; }
  };
  void run();

  AdSettings settings_;
  std::mt19937 random_;
  bool testMode_ = false, consent_ = true;

  std::mutex mutex_;
  std::condition_variable wake_, served_;
  std::priority_queue<Job, std::vector<Job>, Later> jobs_;
  std::uint64_t nextOrder_ = 0, requested_ = 0, done_ = 0;
  double target_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
