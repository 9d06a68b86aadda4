#pragma once
// A singleton base whose first registered instance wins. A duplicate only
// logs and stays alive, unregistered; nothing is ever created or kept.

#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/object/world.h"

template <class T>
class TemplateSingleton : public engine::Component {
 public:
  static T* GetInstance() {
    if (!_instance) {
      _instance = engine::FindObjectOfType<T>();
      if (!_instance) engine::Log::Error("Not found instance of object!!!");
    }
    return _instance.get();
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }

 protected:
  virtual void OnAwake() {}

  void Awake() final {
    T* self = static_cast<T*>(this);
    if (_instance && _instance.get() != self) {
      engine::Log::Warning("Duplicate singleton!!!");
      return;
    }
    _instance = self;
    OnAwake();
  }

  static inline engine::Ref<T> _instance;
};
