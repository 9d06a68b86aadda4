/*
 * Each log line ends up in Log::Write, which hands it to the installed sink or, when there is none
 * and the log is enabled, to stderr. The sink pointer is shared between threads under a mutex,
 * while the enabled switch is a lone atomic. ScopedLogCapture is built on SetSink: it installs a
 * recording sink and hands the previous one back on destruction, so captures must end in reverse
 * order.
 */
#include "engine/log/log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::atomic<bool> g_enabled{true};
std::mutex g_sinkMutex;
// Shared so a line being written keeps its sink alive while another thread swaps it.
std::shared_ptr<const Log::Sink> g_sink;

void WriteToStderr(LogLevel level, std::string_view message) {
  std::string line;
  line.reserve(message.size() + 12);
  line += '[';
  line += LogLevelName(level);
  line += "] ";
  line += message;
  line += '\n';
  // The whole line goes out in one call, so lines from several threads do not mix midway.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Unknown";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  std::shared_ptr<const Sink> sink;
  {
    // Only the pointer copy is locked. The sink runs after the lock is gone, so it may itself log
    // or swap sinks without deadlocking.
    std::lock_guard lock(g_sinkMutex);
    sink = g_sink;
  }
  if (sink) {
    (*sink)(level, message);
  } else if (g_enabled.load(std::memory_order_relaxed)) {
    WriteToStderr(level, message);
  }
}

void Log::SetEnabled(bool enabled) { g_enabled.store(enabled, std::memory_order_relaxed); }
bool Log::IsEnabled() { return g_enabled.load(std::memory_order_relaxed); }

Log::Sink Log::SetSink(Sink sink) {
  // An empty function becomes a null pointer, which Write takes as the default sink.
  std::shared_ptr<const Sink> next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
  std::lock_guard lock(g_sinkMutex);
  std::shared_ptr<const Sink> previous = std::exchange(g_sink, std::move(next));
  return previous ? *previous : Sink{};
}

ScopedLogCapture::ScopedLogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(previous_)); }

bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Line& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int ScopedLogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const Line& line : lines_) n += line.level == level;
  return n;
}

}  // namespace engine
