/*
 * Keeps answers in a heap by due time and moves them to their inboxes on a second thread, but only
 * when catchUp asks. catchUp takes a number, wakes the thread and blocks until done_ reaches it,
 * so game time and not the wall clock decides what has arrived. One mutex guards the heap, the
 * counters and the stop flag.
 */
#include "engine/platform/AdNetwork.h"

#include "engine/core/Log.h"

namespace engine {

const char* adEventName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded:
      return "Loaded";
    case AdEventKind::LoadFailed:
      return "LoadFailed";
    case AdEventKind::PlayStarted:
      return "PlayStarted";
    case AdEventKind::PlayFinished:
      return "PlayFinished";
    case AdEventKind::Closed:
      return "Closed";
    case AdEventKind::PlayFailed:
      return "PlayFailed";
    case AdEventKind::Clicked:
      return "Clicked";
  }
  return "?";
}

void AdInbox::push(AdEvent e) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(e));
}

bool AdInbox::pop(AdEvent& out) {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return false;
  out = std::move(events_.front());
  events_.pop_front();
  return true;
}

std::size_t AdInbox::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

void AdInbox::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

AdNetwork::AdNetwork() : settings_(AdSettings::load()), random_(settings_.seed) {
  thread_ = std::thread([this] { run(); });
}

AdNetwork::~AdNetwork() {
  {
    // Set under the lock, or the thread could miss the wake between testing its condition and
    // going to sleep. Jobs still queued are dropped.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AdNetwork::send(std::weak_ptr<AdInbox> inbox, AdEvent event, double at) {
  std::lock_guard lock(mutex_);
  // The running order breaks ties, so events due at the same time arrive as sent.
  jobs_.push({at, nextOrder_++, std::move(inbox), std::move(event)});
}

void AdNetwork::catchUp(double now) {
  std::unique_lock lock(mutex_);
  // With nothing due the caller returns without waking the thread.
  if (jobs_.empty() || jobs_.top().at > now) return;
  target_ = now;
  const std::uint64_t ticket = ++requested_;
  wake_.notify_all();
  served_.wait(lock, [&] { return done_ >= ticket; });
}

void AdNetwork::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || done_ < requested_; });
    if (stop_) return;
    const std::uint64_t serving = requested_;
    while (!jobs_.empty() && jobs_.top().at <= target_) {
      Job job = jobs_.top();
      jobs_.pop();
      // The weak pointer lets a unit go while its answer is queued; that answer is discarded.
      if (auto inbox = job.inbox.lock()) inbox->push(std::move(job.event));
    }
    done_ = serving;
    served_.notify_all();
  }
}

void AdNetwork::setTestMode(bool on) {
  testMode_ = on;
  Log::info(std::string("ad stand-in: test mode ") + (on ? "on" : "off"));
}

void AdNetwork::setConsent(bool granted) {
  consent_ = granted;
  Log::info(std::string("ad stand-in: consent ") + (granted ? "granted" : "withheld"));
}

}  // namespace engine
