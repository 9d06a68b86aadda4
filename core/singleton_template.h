#pragma once
// Two ready-made components that follow the plain static-instance pattern.
// The second is the variant the scene editor also runs outside play; editing
// outside play is done by scene builders here, so the two behave the same.

#include "core/static_instance.h"
#include "engine/object/component.h"

namespace Template {

class SingletonTemplate : public engine::Component {
 public:
  static SingletonTemplate* Instance() { return instance.get(); }

  void Awake() override { core::ClaimStaticInstance(instance, *this); }
  void OnDestroy() override { core::ReleaseStaticInstance(instance, *this); }

 private:
  static inline engine::Ref<SingletonTemplate> instance;
};

class SingletonTemplate_ExecuteInEditMode : public engine::Component {
 public:
  static SingletonTemplate_ExecuteInEditMode* Instance() { return instance.get(); }

  void Awake() override { core::ClaimStaticInstance(instance, *this); }
  void OnDestroy() override { core::ReleaseStaticInstance(instance, *this); }

 private:
  static inline engine::Ref<SingletonTemplate_ExecuteInEditMode> instance;
};

}  // namespace Template
