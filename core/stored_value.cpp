/*
 * Date-times live in the store as text, so Read has to parse and can fail, whereas Store is a
 * plain conversion.
 */
#include "core/stored_value.h"

#include "engine/log/log.h"

core::DateTime StoredCodec<core::DateTime>::Read(const DataStorage& storage, const std::string& key,
                                                 const core::DateTime& defaultValue) {
  const std::string text = storage.GetValue(key, core::ToText(defaultValue));
  if (auto parsed = core::ParseDateTime(text)) return *parsed;
  // The bad text stays in the store; this read does not replace it.
  engine::Log::Error("Stored date-time under '" + key + "' is unreadable: '" + text + "'; using the default");
  return defaultValue;
}

void StoredCodec<core::DateTime>::Store(DataStorage& storage, const std::string& key, const core::DateTime& value) {
  storage.SetValue(key, core::ToText(value));
}
