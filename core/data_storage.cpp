/*
 * Passes each typed read and write straight to the current preferences store and keeps no copy, so
 * instances are interchangeable. Only bool and 64-bit values are converted on the way.
 */
#include "core/data_storage.h"

#include "core/numeric.h"
#include "engine/prefs/preferences.h"

using engine::Preferences;

std::string DataStorage::GetValue(std::string_view key, std::string_view val) const {
  return Preferences::Current().GetString(key, val);
}
void DataStorage::SetValue(std::string_view key, std::string_view val) { Preferences::Current().SetString(key, val); }

int DataStorage::GetValue(std::string_view key, int val) const { return Preferences::Current().GetInt(key, val); }
void DataStorage::SetValue(std::string_view key, int val) { Preferences::Current().SetInt(key, val); }

float DataStorage::GetValue(std::string_view key, float val) const {
  return Preferences::Current().GetFloat(key, val);
}
void DataStorage::SetValue(std::string_view key, float val) { Preferences::Current().SetFloat(key, val); }

bool DataStorage::GetValue(std::string_view key, bool val) const {
  // The default travels as 1 or 0 too, so an absent key gives it back unchanged. A stored 2 reads
  // as false even when the default is true.
  return Preferences::Current().GetInt(key, val ? 1 : 0) == 1;
}
void DataStorage::SetValue(std::string_view key, bool state) { Preferences::Current().SetInt(key, state ? 1 : 0); }

int64_t DataStorage::GetValue(std::string_view key, int64_t val) const {
  // The default passes through float as well, so beyond 2^24 it may come back rounded: 16777217
  // returns as 16777216.
  const float stored = Preferences::Current().GetFloat(key, static_cast<float>(val));
  return core::TruncToInt64(stored);
}

bool DataStorage::HasKey(std::string_view key) const { return Preferences::Current().HasKey(key); }
void DataStorage::DeleteKey(std::string_view key) { Preferences::Current().DeleteKey(key); }

void DataStorage::SaveData() { Preferences::Current().Save(); }
