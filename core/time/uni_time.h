#pragma once
// The time service: a stack of named pauses (any pause holds the global time
// scale at 0) and a frame delta that keeps running, capped, while paused.
// It builds itself (an object "UniTime") the first time a static member needs
// it, lives with its scene, and restores time scale 1 when it dies, so the
// next scene starts unpaused.

#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "engine/object/component.h"

namespace UniTime {

class UniTime : public engine::Component {
 public:
  static inline const std::string mc_oDefaultPauseName;
  // Raised with true on every pause (and on every release that leaves a pause
  // standing), with false when the last pause is released.
  static inline core::Event<bool> onPause;

  // Longest frame the service reports, in seconds.
  float maxDeltaTime = 0.1f;

  // The engine's scaled delta when not 0; else (time scale 0) the service's own, capped, real delta.
  static float DeltaTime();
  static bool Paused();
  static void SetPaused(bool value);
  static void Pause(const std::string& a_rPauseName, bool a_bPause, bool a_bStackUpSamePause);
  static void Pause(bool a_bPause, bool a_bStackUpSamePause);
  static bool IsTheCurrentPauseName(std::string_view name);
  static bool ContainsTheCurrentPauseName(const std::vector<std::string>& names);

  // The live service, built when missing (never while the application quits).
  static UniTime* Instance();

  const std::vector<std::string>& pauseNamesStack() const { return pauseNamesStack_; }
  bool paused() const { return paused_; }
  float deltaTime() const { return deltaTime_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void ApplyPause(const std::string& name, bool pause, bool stackUpSamePause);
  static void Notify(bool value);

  static inline engine::Ref<UniTime> ms_oInstance;
  static inline bool ms_bApplicationEnd = false;

  float deltaTime_ = 0;
  float lastUpdateRealTime_ = 0;
  std::vector<std::string> pauseNamesStack_;
  bool paused_ = false;
};

}  // namespace UniTime
