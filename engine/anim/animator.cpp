/*
 * Runs an animator's state machine: it turns the shared controller into per-object parameters,
 * layers and behaviour instances, then advances them in Update. Setters and queries work on that
 * runtime data, while Play and the cross-fades only leave a request in a layer, which ApplyRequest
 * later turns into a state change. Building is lazy: non-const entry points call EnsureBuilt
 * first, and the const queries check what exists instead. Per-state tables are indexed by layer
 * and then by the state's index, so they must be rebuilt whenever the controller changes.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace engine {

using ParamType = AnimatorControllerParameterType;

// Accepts the short or the full form: for state "Run" in layer "Base", both "Run" and "Base.Run"
// match. Without a state the hashes are just defaults, so nothing matches.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  if (!state) return false;
  const int h = StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return state && StringToHash(tag) == tagHash; }

// A hash of 0 means the transition has no name, as with cross-fades, so it is ruled out before
// comparing.
bool AnimatorTransitionInfo::IsName(std::string_view name) const {
  return nameHash != 0 && StringToHash(name) == nameHash;
}

bool AnimatorTransitionInfo::IsUserName(std::string_view name) const {
  return userNameHash != 0 && StringToHash(name) == userNameHash;
}

Animator::Animator() = default;
Animator::Animator(AnimatorControllerPtr controller) : controller_(std::move(controller)) {}
Animator::~Animator() = default;

// --- lifecycle ---------------------------------------------------------------

void Animator::AfterCopy() {
  Component::AfterCopy();
  // With built_ false, the copy makes its own layers and behaviour instances at the next
  // EnsureBuilt rather than sharing the source's. Clearing registered_ matters too: a copied true
  // would make Register return early and leave the copy out of the system.
  built_ = false;
  rebindPending_ = false;
  registered_ = false;
  inMoveHandlers_ = false;
  notices_.clear();
  bindings_.clear();
  parameters_.clear();
  layers_.clear();
  behaviours_.clear();
  rootDelta_ = {};
  deltaPosition_ = Vector3(0);
  deltaRotation_ = Quaternion(1, 0, 0, 0);
  // The copy draws its own renderer, never the original's.
  skinTarget_ = {};
  skinTargetSearched_ = false;
}

void Animator::Awake() { EnsureBuilt(); }

void Animator::OnEnable() {
  EnsureBuilt();
  // Carries out the reset that OnDisable postponed. The flag is cleared first so that Update does
  // not reset the state a second time.
  if (rebindPending_) {
    rebindPending_ = false;
    if (built_) Rebind();
  }
  World::Current().GetSubsystem<AnimationSystem>().Register(*this);
}

void Animator::OnDisable() {
  if (World* w = World::CurrentOrNull())
    if (auto* system = w->FindSubsystem<AnimationSystem>()) system->Unregister(*this);
  // The reset waits for the next enable, so a hook that disables the
  // animator mid-evaluation never pulls the state out from under it.
  if (!keepStateOnDisable_) rebindPending_ = true;
}

// Unregistering after OnDisable has already done so is harmless, because the registered_ flag
// makes the second call a no-op. Queued notices are dropped, so they are not delivered later.
void Animator::OnDestroy() {
  if (World* w = World::CurrentOrNull())
    if (auto* system = w->FindSubsystem<AnimationSystem>()) system->Unregister(*this);
  notices_.clear();
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  // Marks the runtime data stale so that EnsureBuilt rebuilds it. With a null controller nothing
  // is built and isInitialized() stays false.
  built_ = false;
  rebindPending_ = false;
  ++generation_;  // notices of the old controller are dropped
  notices_.clear();
  bindings_.clear();
  EnsureBuilt();
}

void Animator::EnsureBuilt() {
  if (!built_ && controller_) Build();
}

// Sizes every table from the controller, which must not be null. States are appended in the order
// of states(), and MakeInfo later looks them up by index(), so the two orders have to agree.
void Animator::Build() {
  const AnimatorController& c = *controller_;
  parameters_.assign(c.parameters().size(), {});
  layers_.assign(static_cast<size_t>(c.layerCount()), {});
  fullPathHashes_.assign(layers_.size(), {});
  tagHashes_.assign(layers_.size(), {});
  behaviours_.assign(layers_.size(), {});
  for (int li = 0; li < c.layerCount(); ++li) {
    const AnimatorControllerLayer& layer = c.layer(li);
    for (const AnimatorState& s : layer.states()) {
      fullPathHashes_[static_cast<size_t>(li)].push_back(StringToHash(layer.name + "." + s.name));
      tagHashes_[static_cast<size_t>(li)].push_back(StringToHash(s.tag));
      std::vector<std::shared_ptr<StateMachineBehaviour>> list;
      // Each factory is called once per state here, so every animator owns separate behaviour
      // instances. Rebind leaves them alone, and their fields survive a reset.
      for (const auto& make : s.behaviourFactories()) list.push_back(make());
      behaviours_[static_cast<size_t>(li)].push_back(std::move(list));
    }
  }
  // Must be set before Rebind, which calls EnsureBuilt: with the flag still false, that would
  // enter Build again without end.
  built_ = true;
  Rebind();
}

void Animator::Rebind() {
  EnsureBuilt();
  if (!built_) return;
  const AnimatorController& c = *controller_;
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorControllerParameter& p = c.parameters()[i];
    parameters_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
  }
  for (int li = 0; li < c.layerCount(); ++li) {
    // A fresh layer also drops a pending request and any running transition. Its currentEntered is
    // false, so replacing this state before it has been entered queues no Exit for it.
    Layer fresh;
    fresh.current = c.layer(li).defaultState;
    layers_[static_cast<size_t>(li)] = fresh;
  }
  bindings_.clear();
  rootDelta_ = {};
  deltaPosition_ = Vector3(0);
  deltaRotation_ = IdentityQuaternion();
}

// --- parameters ----------------------------------------------------------------

static const char* TypeWord(ParamType t) {
  switch (t) {
    case ParamType::Float:
      return "float";
    case ParamType::Int:
      return "int";
    case ParamType::Bool:
      return "bool";
    case ParamType::Trigger:
      return "trigger";
  }
  return "?";
}

// Returns an index valid for both the controller's parameter list and parameters_, or -1. The size
// check covers a getter called before the build, when parameters_ is still empty; getters are
// const and do not build. `quiet` lets a caller probe for a type without logging.
int Animator::ParameterIndex(std::string_view name, ParamType type, bool quiet) const {
  if (!controller_) {
    if (!quiet && !warnedNoController_) {
      // The missing controller is reported once per animator, even from const getters, so polling
      // a parameter every frame does not flood the log.
      const_cast<Animator*>(this)->warnedNoController_ = true;
      Log::Warning("Animator on \"" + gameObject().name() + "\" has no controller");
    }
    return -1;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0 || static_cast<size_t>(i) >= parameters_.size()) {
    if (!quiet)
      Log::Warning("Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) +
                   "\" does not exist");
    return -1;
  }
  const ParamType actual = controller_->parameters()[static_cast<size_t>(i)].type;
  if (actual != type) {
    if (!quiet)
      Log::Warning("Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) + "\" is a " +
                   TypeWord(actual) + ", not a " + TypeWord(type));
    return -1;
  }
  return i;
}

void Animator::SetFloat(std::string_view name, float value) {
  EnsureBuilt();
  if (int i = ParameterIndex(name, ParamType::Float); i >= 0) parameters_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name, ParamType::Float);
  return i >= 0 ? parameters_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  EnsureBuilt();
  if (int i = ParameterIndex(name, ParamType::Int); i >= 0) parameters_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = ParameterIndex(name, ParamType::Int);
  return i >= 0 ? parameters_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  EnsureBuilt();
  if (int i = ParameterIndex(name, ParamType::Bool); i >= 0) parameters_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  // A trigger reads as the bool it is until a transition uses it.
  if (const int t = ParameterIndex(name, ParamType::Trigger, true); t >= 0)
    return parameters_[static_cast<size_t>(t)].b;
  // The trigger probe above was quiet, so a plain bool logs nothing there. This lookup does warn
  // when the name is unknown or has some other type.
  const int i = ParameterIndex(name, ParamType::Bool);
  return i >= 0 && parameters_[static_cast<size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
  EnsureBuilt();
  if (int i = ParameterIndex(name, ParamType::Trigger); i >= 0) parameters_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  EnsureBuilt();
  if (int i = ParameterIndex(name, ParamType::Trigger); i >= 0) parameters_[static_cast<size_t>(i)].b = false;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// All conditions must hold, and the first failure ends the test. An empty list therefore yields
// true, so a caller has to treat a transition without conditions separately if that is not wanted.
// A condition on an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller_->FindParameter(c.parameter);
    if (i < 0 || static_cast<size_t>(i) >= parameters_.size()) return false;
    const Parameter& v = parameters_[static_cast<size_t>(i)];
    const ParamType type = controller_->parameters()[static_cast<size_t>(i)].type;
    bool ok = false;
    switch (type) {
      case ParamType::Bool:
      case ParamType::Trigger:
        ok = (c.mode == AnimatorConditionMode::If && v.b) || (c.mode == AnimatorConditionMode::IfNot && !v.b);
        break;
      case ParamType::Float:
      case ParamType::Int: {
        // Integers are compared as floats, so an int of 3 equals a threshold of 3. Equals and
        // NotEqual are exact, without a tolerance, which matters for computed float parameters.
        const float x = type == ParamType::Float ? v.f : static_cast<float>(v.i);
        switch (c.mode) {
          case AnimatorConditionMode::Greater:
            ok = x > c.threshold;
            break;
          case AnimatorConditionMode::Less:
            ok = x < c.threshold;
            break;
          case AnimatorConditionMode::Equals:
            ok = x == c.threshold;
            break;
          case AnimatorConditionMode::NotEqual:
            ok = x != c.threshold;
            break;
          default:
            // A mode meant for bools never holds on a number, just as Greater or Equals never
            // holds on a bool or trigger above.
            ok = false;
            break;
        }
        break;
      }
    }
    if (!ok) return false;
  }
  return true;
}

// Clears every trigger the conditions mention, whichever mode they test it with. Plain bools are
// left set, which is the only difference between the two types here.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller_->FindParameter(c.parameter);
    if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == ParamType::Trigger)
      parameters_[static_cast<size_t>(i)].b = false;
  }
}

// Falls back to 1 when there is no speed parameter, it cannot be found, or it is a bool or
// trigger, so a bad name leaves the state at its own speed instead of stopping it.
float Animator::SpeedMultiplier(const AnimatorState& s) const {
  if (s.speedParameter.empty() || !controller_) return 1.0f;
  const int i = controller_->FindParameter(s.speedParameter);
  if (i < 0 || static_cast<size_t>(i) >= parameters_.size()) return 1.0f;
  const ParamType type = controller_->parameters()[static_cast<size_t>(i)].type;
  if (type == ParamType::Float) return parameters_[static_cast<size_t>(i)].f;
  if (type == ParamType::Int) return static_cast<float>(parameters_[static_cast<size_t>(i)].i);
  return 1.0f;
}

// Loops per second, the unit normalized time advances in. With an animator speed of 1, a state
// speed of 2, a multiplier of 0.5 and a length of 4 seconds, the rate is 0.25. A negative factor
// makes it run backwards.
float Animator::Rate(const AnimatorState& s) const {
  return speed_ * s.speed * SpeedMultiplier(s) / StateLength(s);
}

// --- queries -----------------------------------------------------------------

AnimatorStateInfo Animator::MakeInfo(int li, const AnimatorState* s, float time) const {
  AnimatorStateInfo info;
  // The default info has a null state, which is how callers tell that the layer plays nothing;
  // IsName and IsTag are then false.
  if (!s) return info;
  info.state = s;
  info.shortNameHash = s->nameHash();
  info.fullPathHash = fullPathHashes_[static_cast<size_t>(li)][static_cast<size_t>(s->index())];
  info.tagHash = tagHashes_[static_cast<size_t>(li)][static_cast<size_t>(s->index())];
  info.normalizedTime = time;
  info.length = StateLength(*s);
  info.speed = s->speed;
  info.speedMultiplier = SpeedMultiplier(*s);
  info.loop = s->loop();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!built_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const Layer& L = layers_[static_cast<size_t>(layer)];
  return MakeInfo(layer, L.current, L.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!built_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const Layer& L = layers_[static_cast<size_t>(layer)];
  return L.inTransition ? MakeInfo(layer, L.next, L.nextTime) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  AnimatorTransitionInfo info;
  if (!IsInTransition(layer)) return info;
  const Layer& L = layers_[static_cast<size_t>(layer)];
  info.nameHash = L.transitionNameHash;
  info.userNameHash = L.transitionUserNameHash;
  info.duration = L.transitionDuration;
  // Progress is elapsed over total, such as 0.1 s of 0.4 s giving 0.25. A transition without
  // duration reports 1, which also avoids dividing by zero.
  info.normalizedTime = L.transitionDuration > 0 ? L.transitionElapsed / L.transitionDuration : 1.0f;
  info.anyState = L.transitionAnyState;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return built_ && layer >= 0 && layer < static_cast<int>(layers_.size()) &&
         layers_[static_cast<size_t>(layer)].inTransition;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  return controller_ && layer >= 0 && layer < controller_->layerCount() &&
         controller_->layer(layer).FindState(stateName);
}

int Animator::layerCount() const { return controller_ ? controller_->layerCount() : 0; }

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= controller_->layerCount()) return {};
  return controller_->layer(layer).name;
}

// When several layers share a name, the lowest index wins.
int Animator::GetLayerIndex(std::string_view layerName) const {
  if (!controller_) return -1;
  for (int i = 0; i < controller_->layerCount(); ++i)
    if (controller_->layer(i).name == layerName) return i;
  return -1;
}

// Uses the step of the last Update, so after Update(0) it is zero rather than a division by zero.
Vector3 Animator::velocity() const { return lastDeltaTime_ > 0 ? deltaPosition_ / lastDeltaTime_ : Vector3(0); }

// --- requests ------------------------------------------------------------------

const AnimatorState* Animator::FindStateFor(std::string_view stateName, int& layer, const char* caller) const {
  if (!controller_) {
    if (!warnedNoController_) {
      const_cast<Animator*>(this)->warnedNoController_ = true;
      Log::Warning("Animator on \"" + gameObject().name() + "\" has no controller");
    }
    return nullptr;
  }
  // Only the upper bound is an error; any negative layer means a search through all of them.
  if (layer >= controller_->layerCount()) {
    Log::Warning(std::string("Animator.") + caller + ": layer " + std::to_string(layer) + " does not exist");
    return nullptr;
  }
  if (layer >= 0) {
    if (const AnimatorState* s = controller_->layer(layer).FindState(stateName)) return s;
  } else {
    for (int i = 0; i < controller_->layerCount(); ++i) {
      if (const AnimatorState* s = controller_->layer(i).FindState(stateName)) {
        // `layer` is written back so that the caller can index layers_ with it. On failure it may
        // still be negative, so callers must test the returned pointer first.
        layer = i;
        return s;
      }
    }
  }
  Log::Warning(std::string("Animator.") + caller + " on \"" + gameObject().name() + "\": state \"" +
               std::string(stateName) + "\" could not be found");
  return nullptr;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureBuilt();
  const AnimatorState* s = FindStateFor(stateName, layer, "Play");
  if (!s || !built_) return;
  // Each layer holds a single request, so a later Play or CrossFade before the next evaluation
  // replaces this one. The negative duration marks it as a Play.
  layers_[static_cast<size_t>(layer)].request = Request{s, normalizedTime, -1};
}

// Matches short and full-path hashes, and writes the layer found back like FindStateFor. It needs
// the built tables, because full-path hashes are stored per animator and not in the state.
const AnimatorState* Animator::FindStateByHash(int hash, int& layer) const {
  if (!controller_ || !built_ || layer >= controller_->layerCount()) return nullptr;
  // The bounds are inclusive: with three layers, -1 searches 0 to 2, while 1 searches only 1 to 1.
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? controller_->layerCount() - 1 : layer;
  for (int li = first; li <= last; ++li) {
    for (const AnimatorState& s : controller_->layer(li).states()) {
      if (s.nameHash() == hash || fullPathHashes_[static_cast<size_t>(li)][static_cast<size_t>(s.index())] == hash) {
        layer = li;
        return &s;
      }
    }
  }
  return nullptr;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  EnsureBuilt();
  const AnimatorState* s = FindStateByHash(stateNameHash, layer);
  if (!s) {
    Log::Warning("Animator.Play on \"" + gameObject().name() + "\": no state with hash " +
                 std::to_string(stateNameHash));
    return;
  }
  layers_[static_cast<size_t>(layer)].request = Request{s, normalizedTime, -1};
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  EnsureBuilt();
  const AnimatorState* s = FindStateFor(stateName, layer, "CrossFade");
  if (!s || !built_) return;
  const Layer& L = layers_[static_cast<size_t>(layer)];
  // The duration is a fraction of the current state's length: 0.25 of a 2 second state gives a 0.5
  // second blend. Without a current state the fraction is taken as seconds.
  const float sourceLength = L.current ? L.current->length() : 1.0f;
  layers_[static_cast<size_t>(layer)].request =
      Request{s, normalizedTimeOffset, std::max(0.0f, normalizedTransitionDuration) * sourceLength};
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float transitionSeconds, int layer,
                                    float fixedTimeOffset) {
  EnsureBuilt();
  const AnimatorState* s = FindStateFor(stateName, layer, "CrossFadeInFixedTime");
  if (!s || !built_) return;
  // The offset comes in seconds but is stored in loops, so 0.5 s into a 2 second state becomes
  // 0.25. Clamping the duration at 0 keeps a negative one from being read as a Play.
  layers_[static_cast<size_t>(layer)].request =
      Request{s, fixedTimeOffset / s->length(), std::max(0.0f, transitionSeconds)};
}

// Handles both request kinds. A non-finite time, such as kKeepTime, leaves a state that is already
// current where it is and starts a different one at 0. A finite time restarts even the current
// state, with its Exit and Enter hooks.
void Animator::ApplyRequest(int li, const Request& r) {
  Layer& L = layers_[static_cast<size_t>(li)];
  const bool keep = !std::isfinite(r.normalizedTime);
  if (r.transitionSeconds < 0) {
    // The running transition is ended before the comparison below, so that `keep` is judged
    // against the state that is current afterwards.
    if (L.inTransition) EndTransition(li);
    if (keep && L.current == r.state) return;
    // Must come before the assignments, since it reports the old state and the time it had
    // reached. Exit is thus queued ahead of Enter.
    if (L.current && L.currentEntered) QueueHook(NoticeKind::Exit, li, L.current, L.currentTime);
    L.current = r.state;
    L.currentTime = keep ? 0.0f : r.normalizedTime;
    L.currentFromStart = true;
    L.currentEntered = true;
    QueueHook(NoticeKind::Enter, li, L.current, L.currentTime);
    return;
  }
  if (L.inTransition) EndTransition(li);
  if (keep && L.current == r.state) return;
  // A requested blend has no transition asset behind it, so both name hashes are 0 and IsName and
  // IsUserName return false for it.
  BeginTransition(li, r.state, keep ? 0.0f : r.normalizedTime, r.transitionSeconds, 0, 0, false);
}

void Animator::Update(float deltaTime) {
  if (IsDead() || !controller_) return;
  EnsureBuilt();
  // A disabled animator updated by hand keeps its current state, and its pending reset stays
  // pending until it is enabled.
  if (rebindPending_ && isActiveAndEnabled()) {
    rebindPending_ = false;
    Rebind();
  }
  // Negative, infinite and NaN steps count as 0, so -0.1 still applies requests and writes the
  // pose but moves no time forward.
  const float dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
  lastDeltaTime_ = dt;
  rootDelta_ = {};
  // Every layer is stepped before anything is written, so curves, pose and root motion all see the
  // same settled state. Notices go last because their hooks may call Update or SetController,
  // which change the layers being walked here.
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) StepLayer(li, dt);
  WriteCurves();
  if (skeleton_) EvaluatePose();
  FinishRootMotion(dt);
  DrainNotices();
}

}  // namespace engine
