#pragma once
// The one typed access to stored values: a thin wrapper over the preferences
// store (engine::Preferences::Current()), one operation per store call.
// Game and shell code read and write stored values through it (or through a
// StoredValue, core/stored_value.h, which caches one key and raises a change
// event), never through the store itself, so every value of a type is kept
// the same way:
//   - a bool is the int 1 or 0, and only a stored 1 reads as true;
//   - int, float and string values are the store's own types;
//   - a read returns the given default when the key is absent or holds
//     another type. Keys are used as given, with nothing added.
//
//   DataStorage storage;
//   if (storage.GetValue("FIRSTTIMETOPLAYZZZ", true)) storage.SetValue("FIRSTTIMETOPLAYZZZ", false);
//   storage.SetValue("Money", storage.GetValue("Money", 30) + 5);
//
// The type of the default chooses the type read: pass `false`, `0`, `0.0f`
// or `""`. Writes are not flushed; SaveData flushes.

#include <cstdint>
#include <string>
#include <string_view>

class DataStorage {
 public:
  std::string GetValue(std::string_view key, std::string_view val) const;
  std::string GetValue(std::string_view key, const char* val) const { return GetValue(key, std::string_view(val)); }
  std::string GetValue(std::string_view key, const std::string& val) const { return GetValue(key, std::string_view(val)); }
  void SetValue(std::string_view key, std::string_view val);
  void SetValue(std::string_view key, const char* val) { SetValue(key, std::string_view(val)); }
  void SetValue(std::string_view key, const std::string& val) { SetValue(key, std::string_view(val)); }

  int GetValue(std::string_view key, int val) const;
  void SetValue(std::string_view key, int val);

  float GetValue(std::string_view key, float val) const;
  void SetValue(std::string_view key, float val);

  bool GetValue(std::string_view key, bool val) const;
  void SetValue(std::string_view key, bool state);

  // The float under the key truncated toward zero; NaN, infinities and values
  // outside the 64-bit range give INT64_MIN. There is no matching write.
  int64_t GetValue(std::string_view key, int64_t val) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Flushes the store to disk.
  void SaveData();
};
