/*
 * Sends every line through one spdlog logger to two sinks, a bounded capture buffer and standard
 * error. Reading, clearing and resizing go to the capture sink alone, while setConsole changes
 * only the console sink's level, so capture continues when the console is quiet. The shared state
 * is built on first use.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// spdlog already holds mutex_ when it calls sink_it_, which therefore must not lock it again; the
// methods called from Log take the lock themselves.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogLine> snapshot() {
    std::lock_guard lock(mutex_);
    return {lines.begin(), lines.end()};
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines.clear();
  }
  std::size_t capacity() {
    std::lock_guard lock(mutex_);
    return cap;
  }
  void setCapacity(std::size_t n) {
    std::lock_guard lock(mutex_);
    // At least one line is kept. Going from 500 lines to a capacity of 100 drops the 400 oldest.
    cap = std::max<std::size_t>(1, n);
    while (lines.size() > cap) lines.pop_front();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogLevel level = LogLevel::Info;
    if (msg.level == spdlog::level::warn) level = LogLevel::Warning;
    // Levels above err count as errors too.
    if (msg.level >= spdlog::level::err) level = LogLevel::Error;
    // The raw payload is stored, not the formatted line, so the text reads back without the
    // console's level prefix.
    lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    while (lines.size() > cap) lines.pop_front();
  }
  void flush_() override {}

 private:
  std::deque<LogLine> lines;
  std::size_t cap = 500;
};

struct LogState {
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    console->set_pattern("[%l] %v");
    logger = std::make_shared<spdlog::logger>("waddle", spdlog::sinks_init_list{capture, console});
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
  }
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  auto& logger = *state().logger;
  switch (level) {
    // The text is passed as an argument, never as the format, so braces in it are written as they
    // are.
    case LogLevel::Info: logger.info("{}", text); break;
    case LogLevel::Warning: logger.warn("{}", text); break;
    case LogLevel::Error: logger.error("{}", text); break;
  }
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

std::vector<LogLine> Log::lines() { return state().capture->snapshot(); }

std::vector<std::string> Log::texts() {
  std::vector<std::string> out;
  // Moving is fine because lines() returned a copy; the capture buffer keeps its strings.
  for (auto& line : lines()) out.push_back(std::move(line.text));
  return out;
}

// Compares whole lines: searching for "no clip" does not find "it has no clip".
bool Log::contains(std::string_view text) {
  auto all = lines();
  return std::any_of(all.begin(), all.end(), [&](const LogLine& l) { return l.text == text; });
}

void Log::clear() { state().capture->clear(); }
std::size_t Log::capacity() { return state().capture->capacity(); }
void Log::setCapacity(std::size_t lines) { state().capture->setCapacity(lines); }

void Log::setConsole(bool on) {
  state().console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace engine
