#pragma once
// An animator controller: parameters, layers of states with clips, and the
// transitions between them. Authored in code once and shared by every
// animator that plays it; each Animator keeps its own runtime state.
//
//   auto c = std::make_shared<AnimatorController>("Door");
//   c->AddTrigger("Open");
//   AnimatorState& closed = c->AddState("Closed", closedClip);
//   AnimatorState& open = c->AddState("Open", openClip);
//   closed.AddTransition(open).AddCondition(AnimatorConditionMode::If, 0, "Open");
//   open.AddBehaviour<PlayCreak>();
//
// Finish building before the first animator plays it.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/blend_tree.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Hooks attached to a state; every animator gets its own instances.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

class AnimatorState;

struct AnimatorStateTransition {
  std::string name;  // optional user name (AnimatorTransitionInfo::IsUserName)
  AnimatorState* destination = nullptr;
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition can only start when the source's
  // normalised time passes exitTime (below 1: in every loop).
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;  // seconds, or the source's normalised time without hasFixedDuration
  bool hasFixedDuration = true;
  float offset = 0;                 // normalised start time in the destination
  bool canTransitionToSelf = true;  // any-state transitions only

  // Parameters in the order the conditions are usually written: mode, threshold, parameter.
  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
  AnimatorStateTransition& SetExitTime(float normalizedExitTime);
  AnimatorStateTransition& SetDuration(float seconds);
  AnimatorStateTransition& SetNormalizedDuration(float normalized);
  AnimatorStateTransition& SetOffset(float normalizedOffset);
};

class AnimatorState {
 public:
  AnimatorState(std::string name, AnimationClipPtr motion, int index);

  std::string name;
  std::string tag;
  AnimationClipPtr motion;  // may be null: the state then lasts one second and writes nothing
  // In place of `motion`: clips mixed by a parameter (poses only; curves, events
  // and root motion come from `motion` alone).
  BlendTreePtr blendTree;
  float speed = 1;
  // A float parameter multiplying the speed; empty for none.
  std::string speedParameter;

  int index() const { return index_; }
  int nameHash() const { return nameHash_; }
  // A blend tree's length depends on its parameter: Animator reads it, this is its first child's.
  float length() const;
  bool loop() const { return motion ? motion->loop : blendTree && blendTree->loop(); }

  AnimatorStateTransition& AddTransition(AnimatorState& destination);
  const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }

  template <class T, class... Args>
  void AddBehaviour(Args... args) {
    behaviours_.push_back([=]() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(args...); });
  }
  using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  const std::vector<BehaviourFactory>& behaviourFactories() const { return behaviours_; }

 private:
  int index_;
  int nameHash_;
  std::deque<AnimatorStateTransition> transitions_;
  std::vector<BehaviourFactory> behaviours_;
};

class AnimatorControllerLayer {
 public:
  explicit AnimatorControllerLayer(std::string name);

  std::string name;
  // The first state added, unless changed.
  AnimatorState* defaultState = nullptr;

  AnimatorState& AddState(std::string stateName, AnimationClipPtr motion = nullptr);
  AnimatorStateTransition& AddAnyStateTransition(AnimatorState& destination);
  // By short name or "Layer.State".
  AnimatorState* FindState(std::string_view stateName);
  const AnimatorState* FindState(std::string_view stateName) const;
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }

 private:
  std::deque<AnimatorState> states_;
  std::deque<AnimatorStateTransition> anyState_;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "");
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  std::string name;

  // Adding a name twice returns the existing parameter.
  AnimatorControllerParameter& AddParameter(std::string parameterName, AnimatorControllerParameterType type);
  AnimatorControllerParameter& AddFloat(std::string parameterName, float defaultValue = 0);
  AnimatorControllerParameter& AddInt(std::string parameterName, int defaultValue = 0);
  AnimatorControllerParameter& AddBool(std::string parameterName, bool defaultValue = false);
  AnimatorControllerParameter& AddTrigger(std::string parameterName);
  // -1 when unknown.
  int FindParameter(std::string_view parameterName) const;
  const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }

  // Layer 0 ("Base Layer") always exists.
  AnimatorControllerLayer& AddLayer(std::string layerName);
  AnimatorControllerLayer& layer(int index) { return layers_[static_cast<size_t>(index)]; }
  const AnimatorControllerLayer& layer(int index) const { return layers_[static_cast<size_t>(index)]; }
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Shorthands on layer 0.
  AnimatorState& AddState(std::string stateName, AnimationClipPtr motion = nullptr);
  AnimatorStateTransition& AddAnyStateTransition(AnimatorState& destination);

 private:
  std::deque<AnimatorControllerParameter> parameters_;
  std::unordered_map<std::string, int> parameterIndex_;
  std::deque<AnimatorControllerLayer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// A stable 32-bit hash of a state, parameter or transition name.
int StringToHash(std::string_view text);

}  // namespace engine
