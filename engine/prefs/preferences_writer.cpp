#include "engine/prefs/preferences_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Errno() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name no earlier run of this process used; the pid keeps two processes
// sharing a folder apart.
std::atomic<unsigned> g_tempCounter{0};

}  // namespace

std::string WriteFileAtomically(const fs::path& file, const std::string& text) {
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    // O_EXCL never opens what is already there, and with O_CREAT it does not follow a link either.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return "cannot write " + temp.string() + ": " + Errno();
  }
  if (fd < 0) return "cannot write a temporary file beside " + file.string() + ": every name tried is taken";
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : Errno();
  if (::close(fd) != 0 || !written) {
    const std::string error = "cannot write " + temp.string() + ": " + (written ? Errno() : writeError);
    ::unlink(temp.c_str());
    return error;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string error = "cannot replace " + file.string() + ": " + Errno();
    ::unlink(temp.c_str());
    return error;
  }
  // The rename itself is only durable once the folder is flushed.
  const int dirFd =
      ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

PreferencesWriter::PreferencesWriter(fs::path file) : file_(std::move(file)) {}

PreferencesWriter::~PreferencesWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PreferencesWriter::Submit(std::string text) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(text);
    ++submitted_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void PreferencesWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::string PreferencesWriter::WriteNow(const std::string& text) {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
  // Counts as a newer snapshot, so a failure of an earlier background write asks for nothing more.
  ++submitted_;
  return WriteFileAtomically(file_, text);
}

std::optional<PreferencesWriter::Failure> PreferencesWriter::TakeFailure() {
  std::lock_guard lock(mutex_);
  if (!failure_) return std::nullopt;
  Failure f{std::move(*failure_), submitted_ != failedAt_};
  failure_.reset();
  return f;
}

void PreferencesWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left to write
    std::string text = std::move(*pending_);
    pending_.reset();
    const uint64_t generation = submitted_;
    writing_ = true;
    lock.unlock();
    std::string error = WriteFileAtomically(file_, text);
    lock.lock();
    writing_ = false;
    if (!error.empty()) {
      failure_ = std::move(error);
      failedAt_ = generation;
    }
    if (!pending_) idle_.notify_all();
  }
}

}  // namespace engine
