#pragma once
// The key-value preferences store: int, float and string values under flat
// string keys, kept in one JSON file a person can read, e.g.
//   {"version": 1, "values": {"Money": {"type": "int", "value": 30}}}
// Game code reaches the process-wide store through Preferences::Current().

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  // Purely in memory: Save() keeps nothing and reports success.
  Preferences() = default;
  Preferences(Preferences&&) = default;
  Preferences& operator=(Preferences&&) = default;

  // The store kept in `dataDir`/`fileName`; the folder is created when missing.
  // A missing file is an empty store. An unreadable one (corrupt, half written,
  // of another version) is logged and moved aside as `<fileName>.corrupt-<n>`
  // (never over an earlier kept copy) and the store starts empty. If it cannot
  // be moved aside, or the folder cannot be made, the store keeps to memory
  // rather than overwrite anything, and Save() reports false.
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
  bool Save();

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

  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path file_;
  bool dirty_ = false;
  // The file on disk could not be read or moved aside; writing would destroy it.
  bool saveBlocked_ = false;
};

}  // namespace engine
