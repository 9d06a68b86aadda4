#pragma once
// A value with a change event: writing a different value stores it and then
// raises the event; writing the same value does nothing.

#include <utility>

#include "core/event.h"
#include "core/same_value.h"

template <class T>
class HashedValue {
 public:
  explicit HashedValue(T initalValue) : _valueHashed(std::move(initalValue)) {}

  const T& Value() const { return _valueHashed; }
  void SetValue(T value) {
    if (core::SameValue(value, _valueHashed)) return;
    _valueHashed = std::move(value);
    OnValueChangedEvent.Invoke();
  }

  core::Event<> OnValueChangedEvent;

 private:
  T _valueHashed;
};
