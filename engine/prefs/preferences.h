#pragma once
// The key-value preferences store: int, float and string values under flat
// string keys, kept in one JSON file a person can read, e.g.
//   {"version": 1, "values": {"Money": {"type": "int", "value": 30}}}
// Game code reaches the process-wide store through Preferences::Current().

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferencesWriter;

class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  // Purely in memory: Save() keeps nothing and reports success.
  Preferences();
  Preferences(Preferences&&) noexcept;
  Preferences& operator=(Preferences&&) noexcept;
  // Waits for a write handed to the background, so nothing handed over is lost.
  ~Preferences();

  // The largest file read or written; a bigger one is refused with a logged error.
  static constexpr size_t kMaxFileBytes = 8u << 20;
  // How long a change waits in memory before AutoSave writes it: changes made
  // together (a move and its score) go out in one write.
  static constexpr double kAutoSaveDelay = 0.5;
  // After a write that failed, the next try waits this long, so a full disk is
  // not hammered (and logged) every frame.
  static constexpr double kRetryDelay = 5.0;

  // The store kept in `dataDir`/`fileName`; the folder is created when missing.
  // A missing file is an empty store. A file that cannot be read as a whole
  // (corrupt, half written, of another version, larger than kMaxFileBytes) is
  // logged and moved aside as `<fileName>.corrupt-<n>` (never over an earlier
  // kept copy) and the store starts empty. Entries that do not read (an int
  // outside int's range, a value of the wrong kind) are logged one by one and
  // left out, the rest load, and a copy of the file as it was is kept aside
  // the same way. If a file cannot be kept aside, or the folder cannot be
  // made, the store keeps to memory rather than overwrite anything, and
  // Save() reports false.
  static Preferences Open(const std::filesystem::path& dataDir, std::string_view fileName = "prefs.json");

  // Values keep their type: a getter for another type than the stored one
  // returns its default, and a setter of another type replaces the value.
  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // Keys and string values must be valid UTF-8; anything else is refused with a logged error.
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file when something changed since the last save: a temporary
  // file in the same folder, flushed to disk, then renamed over the old one,
  // so a crash leaves either the old file or the new one, never half of one.
  // False (logged) when the file could not be written; the changes stay pending.
  // Waits for any background write first, so it also serves as the flush at exit.
  bool Save();

  // Called once a frame with the real time in seconds: once a change has waited
  // kAutoSaveDelay, hands a snapshot to a background thread that writes it as
  // Save() does, so progress reaches the disk within about a second of a change
  // and no frame waits on the disk. A failed background write is logged here
  // and tried again after kRetryDelay. Nothing for an in-memory store.
  void AutoSave(double now);
  // Hands a snapshot of unsaved changes to the background writer at once.
  void SaveInBackground();
  // Blocks until every snapshot handed to the background is written (or failed).
  void WaitForBackgroundWrites();

  bool IsDirty() const { return dirty_; }
  bool IsPersistent() const { return !file_.empty(); }
  const std::filesystem::path& file() const { return file_; }
  std::vector<std::string> Keys() const;  // sorted
  std::optional<Value> Get(std::string_view key) const;

  // The store game code uses. Never null: without SetCurrent it is an
  // in-memory store, so game code always has somewhere to write.
  static Preferences& Current();
  // Not owned; nullptr goes back to the in-memory default. The caller keeps
  // `store` alive while it is current.
  static void SetCurrent(Preferences* store);

 private:
  void Set(std::string_view key, Value value);
  bool Load();
  std::string Serialize() const;
  void CollectBackgroundFailure(double now);
  bool HandToBackground(double now);

  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path file_;
  std::unique_ptr<PreferencesWriter> writer_;  // with the file
  bool dirty_ = false;
  // When the oldest change not yet handed to the disk was seen by AutoSave.
  std::optional<double> dirtySince_;
  double retryAt_ = 0;
  // The file on disk could not be read or moved aside; writing would destroy it.
  bool saveBlocked_ = false;
};

}  // namespace engine
