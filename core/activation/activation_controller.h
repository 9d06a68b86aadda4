#pragma once
// Show and hide controllers. A show or a hide may wait a delay (scaled time),
// may play an animation, and reports when it has finished, so that a hub can
// hide its own object only once every child it asked has finished hiding.

#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Animator;
}

namespace UniActivation {

class ActivationControllerHub;

class ActivationControllerBase : public engine::Component {
 public:
  core::Event<ActivationControllerBase*> onActiveChange;
  core::Event<ActivationControllerBase*> onDeactivationEnd;
  core::Event<ActivationControllerBase*> onActivationEnd;

  // Scene data: the initial state, then the current one.
  bool active = false;
  float activeDelay = 0;    // seconds of scaled time before a show takes effect
  float deactiveDelay = 0;  // seconds of scaled time before a hide takes effect

  bool Active() const { return active; }
  // Requests a show or a hide; the same state again does nothing, except for
  // the first request after construction. A new request cancels only the
  // pending delayed change of its own kind.
  void SetActive(bool value);
  bool ActivationInProgress() const { return activationInProgress; }
  void SetActivationControllerHub(ActivationControllerHub* hub);
  ActivationControllerHub* activationControllerHub() const;

  void NotifyRuntimeActivationEnd();
  void NotifyRuntimeDeactivationEnd();
  void DoRuntimeActive();
  void DoRuntimeDeactive();

  void Awake() override;

 protected:
  virtual void OnActiveChange() = 0;
  virtual void OnActivationEnd() {}
  virtual void OnDeactivationEnd() {}
  virtual void OnAwake() {}

  bool activationInProgress = false;

 private:
  bool firstActive = true;
  engine::Ref<ActivationControllerHub> hub_;
};

class ActivationControllerHub : public ActivationControllerBase {
 public:
  bool controlSceneObjectActivation = true;
  std::vector<engine::Ref<ActivationControllerBase>> controllers;

  int activatedChildrenCount() const { return activatedChildrenCount_; }
  // One child has finished hiding; the last one ends the hub's own hide.
  void NotifyRuntimeChildDeactivationEnd();

 protected:
  void OnActiveChange() override;
  void OnDeactivationEnd() override;
  void OnAwake() override;

 private:
  int activatedChildrenCount_ = 0;
};

// Shows at once; hides by a trigger whose animation reports its end
// (DeactivateAnimationEnd, or the state hook below on its last state).
class ActivationController_Animator : public ActivationControllerBase {
 public:
  bool controlAnimatorActivation = true;
  bool controlSceneObjectActivation = true;
  std::string deactiveTriggerName = "deactive";
  engine::Ref<engine::Animator> animator;

  void DeactivateAnimationEnd() { NotifyRuntimeDeactivationEnd(); }
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 protected:
  void OnActiveChange() override;
  void OnDeactivationEnd() override;

 private:
  void ApplyControlledState();
};

// One animation played forwards to show and backwards to hide, through a
// float parameter that scales the state's speed.
class ActivationController_Animator_PlayAndReverse : public ActivationControllerBase {
 public:
  bool controlSceneObjectActivation = true;
  engine::Ref<engine::Animator> animator;
  bool reverse = false;
  float speed = 1;
  std::string speedParameterName = "speed";
  std::string stateName;  // empty: the current state of layer 0
  float enableTime = 0;

  // Layer 0's normalised time clamped to 0..1 (0 before the animator is set up); flipped with reverse.
  float CurrentNormalizedTime() const;
  float CurrentNormalizedTime_Raw() const;
  void Play();
  void PlayReverse();
  void PlayState(float direction);
  // A hub asks again for a hide this controller has already finished: the
  // end is reported once more (next frame, if still at its start), so the hub's
  // count of children still hiding can reach zero.
  void RepeatHideEndReport() { hideEndReported_ = false; }

  void OnEnable() override;
  void LateUpdate() override;

 protected:
  void OnActiveChange() override;
  void OnDeactivationEnd() override;

 private:
  void ApplyControlledState();
  bool firstPlay = true;
  // The current hide has reported its end: a hide ends once, however long the animation rests at its start.
  bool hideEndReported_ = false;
};

// Follows a master: shown at once, hidden at once unless the master is still
// showing, and shown or hidden as it should be when the master's show ends.
class ActivationController_Animator_Slave : public ActivationControllerBase {
 public:
  engine::Ref<ActivationControllerBase> master;

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnActiveChange() override;

 private:
  void OnMasterActivationEnd(ActivationControllerBase* master);
  core::ListenerId masterListener_ = 0;
};

}  // namespace UniActivation
