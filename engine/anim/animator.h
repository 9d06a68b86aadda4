#pragma once
// The animator component: plays an AnimatorController on its object.
//
// Evaluation happens once per frame in the animation phase (AnimationSystem)
// or when Update(dt) is called. Play and CrossFade requests, like parameter
// changes, take effect at the next evaluation, so code that needs the new
// state at once follows them with Update(0). Update may be called from a
// state hook, an animation event or OnAnimatorMove: hooks and events are
// delivered after the state machine has settled, each exactly once, in the
// order they happened.

#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton.h"
#include "engine/object/component.h"

namespace engine {

class SkinnedMeshRenderer;

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;  // "Layer.State"
  int tagHash = 0;
  // Whole loops so far plus the fraction of the current one; keeps growing
  // past 1 for clips that do not loop, and runs backwards with a negative speed.
  float normalizedTime = 0;
  float length = 0;           // seconds of one loop
  float speed = 1;            // the state's own speed
  float speedMultiplier = 1;  // its speed parameter, 1 without one
  bool loop = false;
  const AnimatorState* state = nullptr;  // null when the layer plays nothing

  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
  int nameHash = 0;          // "Source -> Destination" ("AnyState -> Destination"); 0 for cross-fades
  int userNameHash = 0;      // the transition's own name
  float normalizedTime = 0;  // progress 0..1
  float duration = 0;        // seconds
  bool anyState = false;
  bool IsName(std::string_view name) const;
  bool IsUserName(std::string_view name) const;
};

// A component on the animator's object that takes the root motion itself:
// when one is present, the animator calls it after each evaluation instead of
// moving the object (call Animator::ApplyBuiltinRootMotion for the default).
class AnimatorMoveHandler {
 public:
  virtual ~AnimatorMoveHandler() = default;
  virtual void OnAnimatorMove() = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  // Play and CrossFade with this time keep a state that is already playing where it is.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  explicit Animator(AnimatorControllerPtr controller);
  ~Animator() override;

  const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  // Binds a controller (null unbinds) and starts it from its default states.
  void SetController(AnimatorControllerPtr controller);
  // A controller is bound and its runtime state exists.
  bool isInitialized() const { return built_; }

  // Parameters. An unknown name or a wrong type logs a warning and changes nothing.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also reads a trigger
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Layer -1 takes the first layer that has the state; the name may be "Layer.State".
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  // By AnimatorStateInfo::shortNameHash or fullPathHash, e.g. to restart the current state.
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  // A blend of `normalizedTransitionDuration` of the current state's length.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  void CrossFadeInFixedTime(std::string_view stateName, float transitionSeconds, int layer = -1,
                            float fixedTimeOffset = 0);
  // Evaluates now, `deltaTime` seconds on (0 applies requests and writes the pose).
  void Update(float deltaTime);
  // Default states at time 0 and default parameter values.
  void Rebind();

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, std::string_view stateName) const;
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view layerName) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool applyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  // Off (the default): disabling the animator resets its states and parameters for the next enable.
  bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // With a skeleton, every evaluation also samples and blends the states'
  // poses and hands the skin matrices to the skinned mesh renderer on this
  // object or below it (the first found, unless one is set).
  void SetSkeleton(SkeletonPtr skeleton);
  const SkeletonPtr& skeleton() const { return skeleton_; }
  void SetSkinTarget(SkinnedMeshRenderer* renderer);
  // The last evaluation's pose and each bone's matrix in this object's space.
  const Pose& pose() const { return pose_; }
  const std::vector<Matrix4x4>& boneMatrices() const { return boneMatrices_; }
  // Seconds of one loop of the state now (a blend tree's depends on its parameter).
  float StateLength(const AnimatorState& state) const;

  // Root motion of the last evaluation, in world space.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }
  Vector3 velocity() const;
  // Moves the object by the last evaluation's root motion.
  void ApplyBuiltinRootMotion();

  template <class T>
  T* GetBehaviour() const {
    for (const auto& layer : behaviours_)
      for (const auto& state : layer)
        for (const auto& b : state)
          if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& layer : behaviours_)
      for (const auto& state : layer)
        for (const auto& b : state)
          if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A copy has the controller and settings; its state machine starts from the beginning.
  void AfterCopy() override;
  friend class AnimationSystem;
  struct Request {
    const AnimatorState* state = nullptr;
    float normalizedTime = kKeepTime;
    float transitionSeconds = -1;  // below 0: Play
  };
  struct Layer {
    const AnimatorState* current = nullptr;
    float currentTime = 0;
    bool currentEntered = false;
    bool currentFromStart = true;  // the next event window includes its start
    const AnimatorState* next = nullptr;
    float nextTime = 0;
    bool nextFromStart = true;
    bool inTransition = false;
    float transitionElapsed = 0;
    float transitionDuration = 0;
    int transitionNameHash = 0;
    int transitionUserNameHash = 0;
    bool transitionAnyState = false;
    std::optional<Request> request;
  };
  struct Parameter {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  enum class NoticeKind { Enter, Update, Exit, Event };
  struct Notice {
    NoticeKind kind;
    int layer;
    AnimatorStateInfo info;
    AnimationClipPtr clip;  // events
    size_t eventIndex = 0;
    uint64_t generation;
  };
  struct BindingTarget {
    Ref<Component> component;
    float* field = nullptr;
    int transformProperty = -1;
    bool warned = false;
  };

  void Build();
  void EnsureBuilt();
  const AnimatorState* FindStateFor(std::string_view stateName, int& layer, const char* caller) const;
  const AnimatorState* FindStateByHash(int hash, int& layer) const;
  int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, bool quiet = false) const;
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  float SpeedMultiplier(const AnimatorState& s) const;
  float Rate(const AnimatorState& s) const;
  AnimatorStateInfo MakeInfo(int layer, const AnimatorState* s, float time) const;

  void StepLayer(int layer, float dt);
  void ApplyRequest(int layer, const Request& r);
  const AnimatorStateTransition* FindConditionTransition(int layer, bool& anyState) const;
  const AnimatorStateTransition* FindExitTimeTransition(int layer, float from, float to, bool fromStart,
                                                        float& at) const;
  void StartTransition(int layer, const AnimatorStateTransition& t, bool anyState);
  void BeginTransition(int layer, const AnimatorState* destination, float offset, float seconds, int nameHash,
                       int userNameHash, bool anyState);
  void EndTransition(int layer);
  RootDelta Advance(int layer, const AnimatorState* s, float& time, bool& fromStart, float seconds);
  void QueueEvents(int layer, const AnimatorState* s, float from, float to, bool fromStart);
  void QueueHook(NoticeKind kind, int layer, const AnimatorState* s, float time);

  void WriteCurves();
  void WriteBinding(const AnimationCurveBinding& binding, float value);
  bool ResolveBinding(const AnimationCurveBinding& binding, BindingTarget& target);
  void FinishRootMotion(float dt);
  void EvaluatePose();
  void SampleState(const AnimatorState* s, float normalizedTime, Pose& out);
  float ParameterValue(std::string_view name) const;
  void DrainNotices();
  void Deliver(const Notice& n);

  AnimatorControllerPtr controller_;
  bool built_ = false;
  bool rebindPending_ = false;
  bool registered_ = false;
  bool warnedNoController_ = false;
  bool inMoveHandlers_ = false;
  uint64_t generation_ = 0;
  float speed_ = 1;
  bool applyRootMotion_ = false;
  bool keepStateOnDisable_ = false;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<std::vector<int>> fullPathHashes_;  // [layer][state]
  std::vector<std::vector<int>> tagHashes_;
  std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> behaviours_;  // [layer][state][i]
  std::deque<Notice> notices_;
  std::unordered_map<const AnimationCurveBinding*, BindingTarget> bindings_;

  SkeletonPtr skeleton_;
  Pose pose_, layerPose_, nextPose_, treePose_;
  std::vector<Matrix4x4> boneMatrices_, skinMatrices_;
  Ref<Component> skinTarget_;
  bool skinTargetSearched_ = false;

  RootDelta rootDelta_;
  float lastDeltaTime_ = 0;
  Vector3 deltaPosition_{0};
  Quaternion deltaRotation_{1, 0, 0, 0};
};

}  // namespace engine
