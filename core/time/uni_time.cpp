/*
 * Routes static pause requests to one service object, which keeps the pause names in a stack and
 * turns them into the global time scale. A request passes through Instance, which may build the
 * object, then ApplyPause, then Notify, which sets the scale before raising onPause. Update holds
 * the scale at 0 while paused and measures that frame in real time, because the scaled delta is
 * then 0.
 */
#include "core/time/uni_time.h"

#include <algorithm>

#include "core/editor/component_builder_utility.h"
#include "core/static_instance.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace UniTime {

UniTime* UniTime::Instance() {
  if (ms_oInstance) return ms_oInstance.get();
  // On null the callers report no pause and drop pause requests.
  if (ms_bApplicationEnd || !engine::World::CurrentOrNull()) return nullptr;
  UniTime& built = UniEditor::ComponentBuilderUtility::BuildComponent<UniTime>();
  // Built inside a scene's construction its Awake comes later; hold the slot now.
  if (!ms_oInstance) ms_oInstance = &built;
  return ms_oInstance.get();
}

float UniTime::DeltaTime() {
  const float engineDelta = engine::Time::deltaTime();
  // A nonzero engine delta is returned uncapped and without building the service.
  if (engineDelta != 0) return engineDelta;
  UniTime* service = Instance();
  return service ? service->deltaTime_ : engineDelta;
}

bool UniTime::Paused() {
  UniTime* service = Instance();
  return service && service->paused_;
}

void UniTime::SetPaused(bool value) { Pause(mc_oDefaultPauseName, value, false); }

void UniTime::Pause(const std::string& a_rPauseName, bool a_bPause, bool a_bStackUpSamePause) {
  if (UniTime* service = Instance()) service->ApplyPause(a_rPauseName, a_bPause, a_bStackUpSamePause);
}

void UniTime::Pause(bool a_bPause, bool a_bStackUpSamePause) {
  Pause(mc_oDefaultPauseName, a_bPause, a_bStackUpSamePause);
}

bool UniTime::IsTheCurrentPauseName(std::string_view name) {
  UniTime* service = Instance();
  return service && service->paused_ && !service->pauseNamesStack_.empty() && service->pauseNamesStack_.back() == name;
}

bool UniTime::ContainsTheCurrentPauseName(const std::vector<std::string>& names) {
  UniTime* service = Instance();
  if (!service || !service->paused_ || service->pauseNamesStack_.empty()) return false;
  return std::find(names.begin(), names.end(), service->pauseNamesStack_.back()) != names.end();
}

void UniTime::ApplyPause(const std::string& name, bool pause, bool stackUpSamePause) {
  auto removeLast = [&] {
    auto it = std::find(pauseNamesStack_.rbegin(), pauseNamesStack_.rend(), name);
    if (it == pauseNamesStack_.rend()) return false;
    // A reverse iterator's base is one past its element, so next(it).base() points at the match
    // itself. With A, B, A, releasing A leaves A, B.
    pauseNamesStack_.erase(std::next(it).base());
    return true;
  };
  if (pause) {
    // Without stacking, a name already present moves to the top rather than gaining another entry.
    if (!stackUpSamePause) removeLast();
    pauseNamesStack_.push_back(name);
    paused_ = true;
    Notify(true);
    return;
  }
  const bool removed = removeLast();
  if (!pauseNamesStack_.empty()) {
    if (removed) Notify(paused_);
    return;
  }
  paused_ = false;
  // Releasing a name that was not held raises nothing and leaves the time scale alone.
  if (removed) Notify(false);
}

void UniTime::Notify(bool value) {
  engine::Time::SetTimeScale(value ? 0.0f : 1.0f);
  onPause.Invoke(value);
}

void UniTime::Awake() {
  if (!core::ClaimStaticInstance(ms_oInstance, *this)) return;
  lastUpdateRealTime_ = engine::Time::realtimeSinceStartup();
}

void UniTime::Update() {
  float delta;
  const float now = engine::Time::realtimeSinceStartup();
  if (paused_) {
    engine::Time::SetTimeScale(0);
    delta = now - lastUpdateRealTime_;
  } else {
    delta = engine::Time::deltaTime();
  }
  deltaTime_ = std::min(delta, maxDeltaTime);
  // Kept up to date in unpaused frames too; otherwise the first paused delta would reach back to
  // the previous pause.
  lastUpdateRealTime_ = now;
}

void UniTime::OnDestroy() {
  // A duplicate never held the scale.
  if (ms_oInstance.get() != this) return;
  engine::Time::SetTimeScale(1);
}

void UniTime::OnApplicationQuit() { ms_bApplicationEnd = true; }

}  // namespace UniTime
