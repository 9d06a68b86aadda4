#pragma once
// A typed value bound to one preferences key: read once when constructed,
// served from its cache afterwards, written through on every change (not
// flushed; the owner flushes with DataStorage::SaveData) and followed by a
// change event. Writing the cached value again writes and raises nothing.
//
//   StoredBoolValue sound("IsSfxOn", storage, true);
//   sound.OnValueChangedEvent.AddListener([&] { Apply(sound.Value()); });
//   sound.SetValue(false);
//
// The encoding for each value type is chosen at compile time (StoredCodec), so
// the constructor reads the key with the right type: there is no virtual
// reader for a base constructor to miss.

#include <string>
#include <utility>

#include "core/data_storage.h"
#include "core/date_time.h"
#include "core/event.h"
#include "core/same_value.h"

// How a T is kept in the store; DataStorage's overloads for the store's own types.
template <class T>
struct StoredCodec {
  static T Read(const DataStorage& storage, const std::string& key, const T& defaultValue) {
    return storage.GetValue(key, defaultValue);
  }
  static void Store(DataStorage& storage, const std::string& key, const T& value) { storage.SetValue(key, value); }
};

// A date-time is kept as its text form; an unreadable text logs an error and reads as the default.
template <>
struct StoredCodec<core::DateTime> {
  static core::DateTime Read(const DataStorage& storage, const std::string& key, const core::DateTime& defaultValue);
  static void Store(DataStorage& storage, const std::string& key, const core::DateTime& value);
};

template <class T>
class StoredValue {
 public:
  StoredValue(std::string id, DataStorage dataStorage, T defaultValue)
      : _dataStorage(dataStorage),
        _id(std::move(id)),
        _defaultValue(std::move(defaultValue)),
        _valueHashed(Read(_id, _defaultValue)) {}

  const T& Value() const { return _valueHashed; }
  void SetValue(T newValue) {
    if (core::SameValue(newValue, _valueHashed)) return;
    _valueHashed = std::move(newValue);
    Store(_id, _valueHashed);
    OnValueChangedEvent.Invoke();
  }
  // Writes the default through SetValue: a key never written stays absent.
  void Reset() { SetValue(_defaultValue); }

  const std::string& id() const { return _id; }
  const T& defaultValue() const { return _defaultValue; }

  // Listeners read Value themselves; the store already holds the new value.
  core::Event<> OnValueChangedEvent;

 protected:
  void Store(const std::string& key, const T& newVal) { StoredCodec<T>::Store(_dataStorage, key, newVal); }
  T Read(const std::string& key, const T& defaultValue) const {
    return StoredCodec<T>::Read(_dataStorage, key, defaultValue);
  }

  DataStorage _dataStorage;

 private:
  std::string _id;
  T _defaultValue;
  T _valueHashed;
};

class StoredBoolValue : public StoredValue<bool> {
 public:
  using StoredValue::StoredValue;
};
class StoredIntValue : public StoredValue<int> {
 public:
  using StoredValue::StoredValue;
};
class StoredFloatValue : public StoredValue<float> {
 public:
  using StoredValue::StoredValue;
};
class StoredStringValue : public StoredValue<std::string> {
 public:
  using StoredValue::StoredValue;
};
class StoredDateTimeValue : public StoredValue<core::DateTime> {
 public:
  using StoredValue::StoredValue;
};
