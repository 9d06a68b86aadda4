#pragma once
// Puts the preferences text on disk: atomically (a temporary file of its own
// in the same folder, flushed, renamed over the old file, the folder flushed),
// either on the calling thread or on a background thread of its own, so that
// the frame that hands over a snapshot never waits on the disk.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Writes `text` as `file`; a crash leaves the old file or the new one, never a
// mix. Empty on success, else what went wrong. Temporaries are named
// `<file>.tmp-<pid>-<n>` and made exclusively, so nothing left under such a
// name (a file, a folder, a link) is ever written through or blocks the save.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

class PreferencesWriter {
 public:
  explicit PreferencesWriter(std::filesystem::path file);
  // Finishes a write already handed over, so a snapshot is never lost at exit.
  ~PreferencesWriter();
  PreferencesWriter(const PreferencesWriter&) = delete;
  PreferencesWriter& operator=(const PreferencesWriter&) = delete;

  // Hands a snapshot to the background thread and returns at once. A snapshot
  // still waiting is replaced: only the newest one matters.
  void Submit(std::string text);
  // Waits until every snapshot handed over is on disk (or failed).
  void WaitIdle();
  // Writes on the calling thread, after whatever the background thread holds,
  // so an older snapshot never lands over this one. Empty on success.
  std::string WriteNow(const std::string& text);

  // The error of the last background write that failed, once; empty if none
  // failed since the last call. `superseded` says whether a newer snapshot
  // was handed over after the failed one (then nothing needs writing again).
  struct Failure {
    std::string error;
    bool superseded = false;
  };
  std::optional<Failure> TakeFailure();

 private:
  void Run();

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  uint64_t submitted_ = 0;
  std::optional<std::string> failure_;
  uint64_t failedAt_ = 0;
  std::thread thread_;  // started with the first snapshot
};

}  // namespace engine
