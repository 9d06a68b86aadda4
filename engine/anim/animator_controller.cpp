/*
 * Builds the static graph an animator plays: parameters, layers, states and the transitions that
 * link them. Callers add states first, then connect them through the references they get back,
 * because a transition stores its destination as a plain pointer. Those references and pointers
 * hold while building goes on, since the containers are deques that here grow only at the back.
 * Each parameter and state also gets its position as an index at the moment it is added, and
 * runtime code uses these indices to address its own per-animator arrays.
 */
#include "engine/anim/animator_controller.h"

#include "engine/log/log.h"

namespace engine {

int StringToHash(std::string_view text) {
  // FNV-1a: stable across runs and platforms, unlike std::hash.
  uint32_t h = 2166136261u;
  // Reading bytes as unsigned char keeps values above 127 from sign-extending into the upper bits
  // of the hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  // The result may be negative: empty text gives the start value 2166136261, which becomes
  // -2128831035 as an int.
  return static_cast<int>(h);
}

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
  // The aggregate's field order is mode, parameter, threshold, which differs from this method's
  // argument order.
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

AnimatorStateTransition& AnimatorStateTransition::SetExitTime(float normalizedExitTime) {
  hasExitTime = true;
  exitTime = normalizedExitTime;
  return *this;
}

// Shares the duration field with SetNormalizedDuration, so the later of the two calls decides both
// the value and its unit.
AnimatorStateTransition& AnimatorStateTransition::SetDuration(float seconds) {
  duration = seconds;
  hasFixedDuration = true;
  return *this;
}

AnimatorStateTransition& AnimatorStateTransition::SetNormalizedDuration(float normalized) {
  duration = normalized;
  hasFixedDuration = false;
  return *this;
}

AnimatorStateTransition& AnimatorStateTransition::SetOffset(float normalizedOffset) {
  offset = normalizedOffset;
  return *this;
}

// The hash reads the member name, not the moved-from argument; this works because name is declared
// before nameHash_ and so is initialised first. Assigning name later does not update the hash.
AnimatorState::AnimatorState(std::string n, AnimationClipPtr m, int index)
    : name(std::move(n)), motion(std::move(m)), index_(index), nameHash_(StringToHash(name)) {}

float AnimatorState::length() const {
  if (motion) return motion->EffectiveLength();
  if (blendTree && !blendTree->children.empty() && blendTree->children.front().motion)
    return blendTree->children.front().motion->EffectiveLength();
  return 1.0f;
}

// A new transition has neither a condition nor an exit time, and the state machine passes over it
// until it gets at least one of them.
AnimatorStateTransition& AnimatorState::AddTransition(AnimatorState& destination) {
  transitions_.emplace_back();
  transitions_.back().destination = &destination;
  return transitions_.back();
}

AnimatorControllerLayer::AnimatorControllerLayer(std::string n) : name(std::move(n)) {}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, AnimationClipPtr motion) {
  if (FindState(stateName)) Log::Warning("Animator layer \"" + name + "\" already has a state \"" + stateName + "\"");
  // The size is read before the element is added, so the first state gets index 0. A duplicate
  // name is still added, but FindState then returns the earlier state.
  states_.emplace_back(std::move(stateName), std::move(motion), static_cast<int>(states_.size()));
  if (!defaultState) defaultState = &states_.back();
  return states_.back();
}

// Needs at least one condition to be considered; an exit time alone does not start an any-state
// transition.
AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(AnimatorState& destination) {
  anyState_.emplace_back();
  anyState_.back().destination = &destination;
  return anyState_.back();
}

AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) {
  return const_cast<AnimatorState*>(static_cast<const AnimatorControllerLayer*>(this)->FindState(stateName));
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
  std::string_view shortName = stateName;
  // In layer "Base Layer", "Base Layer.Run" is shortened to "Run". The size test demands at least
  // one character after the dot and also keeps the index in range.
  if (stateName.size() > name.size() + 1 && stateName.substr(0, name.size()) == name && stateName[name.size()] == '.')
    shortName = stateName.substr(name.size() + 1);
  for (const AnimatorState& s : states_)
    if (s.name == stateName || s.name == shortName) return &s;
  return nullptr;
}

// Creating the base layer here is what lets the layer 0 shorthands call front() without a check.
AnimatorController::AnimatorController(std::string n) : name(std::move(n)) { layers_.emplace_back("Base Layer"); }

AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type) {
  if (int i = FindParameter(parameterName); i >= 0) {
    if (parameters_[static_cast<size_t>(i)].type != type)
      Log::Warning("Animator controller \"" + name + "\": parameter \"" + parameterName +
                   "\" exists with another type");
    return parameters_[static_cast<size_t>(i)];
  }
  // Must run before the push: the current size is the new parameter's position, and the next line
  // moves the name away.
  parameterIndex_.emplace(parameterName, static_cast<int>(parameters_.size()));
  parameters_.push_back({std::move(parameterName), type});
  return parameters_.back();
}

AnimatorControllerParameter& AnimatorController::AddFloat(std::string parameterName, float defaultValue) {
  auto& p = AddParameter(std::move(parameterName), AnimatorControllerParameterType::Float);
  // Also runs when the parameter already existed, so the last default given wins.
  p.defaultFloat = defaultValue;
  return p;
}

AnimatorControllerParameter& AnimatorController::AddInt(std::string parameterName, int defaultValue) {
  auto& p = AddParameter(std::move(parameterName), AnimatorControllerParameterType::Int);
  p.defaultInt = defaultValue;
  return p;
}

AnimatorControllerParameter& AnimatorController::AddBool(std::string parameterName, bool defaultValue) {
  auto& p = AddParameter(std::move(parameterName), AnimatorControllerParameterType::Bool);
  p.defaultBool = defaultValue;
  return p;
}

AnimatorControllerParameter& AnimatorController::AddTrigger(std::string parameterName) {
  return AddParameter(std::move(parameterName), AnimatorControllerParameterType::Trigger);
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  auto it = parameterIndex_.find(std::string(parameterName));
  return it == parameterIndex_.end() ? -1 : it->second;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  layers_.emplace_back(std::move(layerName));
  return layers_.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClipPtr motion) {
  return layers_.front().AddState(std::move(stateName), std::move(motion));
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(AnimatorState& destination) {
  return layers_.front().AddAnyStateTransition(destination);
}

}  // namespace engine
