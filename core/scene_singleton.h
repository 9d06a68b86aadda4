#pragma once
// The generic base of scene-object singletons: one registered instance per
// concrete type T (class Grid : public SceneSingleton<Grid>).
//
// The instance registers itself when its object is created; a later duplicate
// destroys its own object and its OnAwake never runs. GetInstance searches the
// loaded scenes when nothing is registered, and a component it finds that way
// goes through its own creation step later without counting as a duplicate.
// The slot is a handle: once the instance's object dies it reads as none.
// Registration is the quiet static-instance claim (core/static_instance.h).

#include <string>

#include "core/scene_loaded_subscription.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"

template <class T>
class SceneSingleton : public engine::Component {
 public:
  // The registered instance, searching the scenes when there is none; may be null.
  static T* GetInstance() {
    if (_instance) return _instance.get();
    engine::Log::Warning("Instance not initialized! Have to seek it! WARNING! Bad architecture!");
    _instance = engine::FindObjectOfType<T>();
    if (!_instance) engine::Log::Error("Not found instance of SINGLETON object!!!");
    return _instance.get();
  }

  // The registered instance, or a new one on an object of its own.
  static T* GetOrCreateInstance() {
    if (!_instance) {
      engine::GameObject& object = engine::GameObject::Create();
      T& created = object.template AddComponent<T>();
      _instance = &created;
      object.SetName("(singleton) " + created.TypeName());
    }
    return _instance.get();
  }

  static bool HasInstance() { return static_cast<bool>(_instance); }

  // Only the registered instance may do this; it destroys its own object.
  void DestroySingleton() {
    if (_instance.get() != static_cast<T*>(this)) {
      engine::Log::Error("Should not be called!");
      return;
    }
    core::ReleaseStaticInstance(_instance, *static_cast<T*>(this));
    engine::Destroy(&gameObject());
  }

 protected:
  virtual void OnAwake() {}
  // True keeps the instance (moved to the root) across scene loads.
  virtual bool OrderKeepAcrossScenes() const { return false; }
  virtual void OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {}

  void Awake() final {
    if (!core::ClaimStaticInstanceQuietly(_instance, *static_cast<T*>(this))) return;
    if (OrderKeepAcrossScenes()) {
      if (transform().parent()) transform().SetParent(nullptr);
      engine::DontDestroyOnLoad(gameObject());
      sceneLoaded_.Subscribe([handle = engine::Ref<SceneSingleton>(this)](engine::Scene scene,
                                                                          engine::LoadSceneMode mode) {
        if (SceneSingleton* s = handle.get()) s->OnSceneLoaded(scene, mode);
      });
    }
    OnAwake();
  }

  static inline engine::Ref<T> _instance;

 private:
  // Removed when this component dies: a destroyed kept instance is never called again.
  core::SceneLoadedSubscription sceneLoaded_;
};
