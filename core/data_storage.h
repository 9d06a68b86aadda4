#pragma once
// A thin wrapper over the preferences store (engine::Preferences::Current()),
// one operation per store call, plus the bool encoding: a bool is stored as
// the int 1 or 0, and only a stored 1 reads as true. Keys are used as given.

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

  // Flushes the store to disk.
  void SaveData();
};
