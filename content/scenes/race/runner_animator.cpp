// The runners' animator: the states, triggers and parameters the runner sets,
// over the figure's clips. Running mixes by speed; attached movements take
// over from any state while their flag is on; a jump in the air turns into a
// flip and a jump off a wall into a kick-off; the root-motion vault ends on
// its own if nothing ends it first.
#include "content/figures/runner_clips.h"
#include "content/scenes/race/runner_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "race/controller.h"
#include "race/root_motion_manager.h"

namespace race::content {

namespace {

using Mode = engine::AnimatorConditionMode;

// Which jump "Jump Start" stands for, by where the runner was when it jumped.
class JumpKind final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) override {
    if (!runner_) runner_ = animator.GetComponentInParent<Controller>();
    const Controller* c = runner_.get();
    if (!c) return;
    const PlayerState s = c->GetState();
    if (s == PlayerState::OnAir)
      animator.Play("Double Jump", layer, 0);
    else if (s == PlayerState::ClimbingUp || s == PlayerState::ClimbingDown)
      animator.Play("Wall Jump", layer, 0);
  }

 private:
  engine::Ref<Controller> runner_;
};

engine::BlendTreePtr Tree(const char* parameter, std::initializer_list<std::pair<float, engine::AnimationClipPtr>> c) {
  auto tree = std::make_shared<engine::BlendTree>(parameter);
  for (const auto& [threshold, clip] : c) tree->Add(threshold, clip);
  return tree;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> RunnerAnimator() {
  static std::shared_ptr<const engine::AnimatorController> shared = [] {
    const figures::RunnerClips& k = figures::Runner();
    auto c = std::make_shared<engine::AnimatorController>("Runner");
    for (const char* b : {"OnGround", "OnWall", "isJumped", "OnZipline", "isSliding", "OnPole", "OnLadder", "OnRope",
                          "OnSwing", "isFlipPlatform", "OnAirBoots"})
      c->AddBool(b);
    c->AddFloat("SpeedMultiplier", 1);
    c->AddFloat("JumpType");
    c->AddInt("PoleType");
    for (const char* t : {"Start", "Finish", "Motion"}) c->AddTrigger(t);

    engine::AnimatorState& idle = c->AddState("Idle", k.idle);
    engine::AnimatorState& run = c->AddState("Run");
    run.blendTree = Tree("SpeedMultiplier", {{0.6f, k.jog}, {1.0f, k.run}, {1.6f, k.sprint}, {2.4f, k.dash}});
    engine::AnimatorState& jump = c->AddState("Jump Start", k.jumpStart);
    jump.AddBehaviour<JumpKind>();
    engine::AnimatorState& fall = c->AddState("Fall", k.fall);
    engine::AnimatorState& flip = c->AddState("Double Jump", k.doubleJump);
    engine::AnimatorState& landing = c->AddState("Landing", k.landing);
    engine::AnimatorState& cling = c->AddState("Wall Cling", k.wallCling);
    engine::AnimatorState& kick = c->AddState("Wall Jump", k.wallJump);
    engine::AnimatorState& slideStart = c->AddState("Slide Start", k.slideStart);
    engine::AnimatorState& slide = c->AddState("Slide", k.slide);
    engine::AnimatorState& ladder = c->AddState("Ladder", k.ladder);
    engine::AnimatorState& rope = c->AddState("Rope", k.rope);
    engine::AnimatorState& pole = c->AddState("Pole");
    pole.blendTree = Tree("PoleType", {{0, k.firePole}, {1, k.dancePole}});
    engine::AnimatorState& zipline = c->AddState("Zipline", k.zipline);
    // The swing sets this state's time from its own position every frame.
    engine::AnimatorState& swing = c->AddState("Swing Loop", k.swingLoop);
    swing.speed = 0;
    engine::AnimatorState& flipFloor = c->AddState("Flip Platform", k.flipPlatform);
    engine::AnimatorState& boots = c->AddState("Air Boots", k.airBoots);
    engine::AnimatorState& finish = c->AddState("Finish", k.celebrate);
    engine::AnimatorState& motion = c->AddState("Motion", k.motion);
    engine::AnimatorState& motionEnd = c->AddState("Motion End", k.motionEnd);
    motionEnd.AddBehaviour<MotionAnimation>();

    // From anywhere: the sequence, then the attached movements while their flag holds.
    auto any = [&](engine::AnimatorState& to, Mode mode, const char* parameter, float seconds) {
      engine::AnimatorStateTransition& t = c->AddAnyStateTransition(to);
      t.AddCondition(mode, 0, parameter).SetDuration(seconds);
      t.canTransitionToSelf = false;
    };
    any(motion, Mode::If, "Motion", 0.1f);
    any(ladder, Mode::If, "OnLadder", 0.12f);
    any(rope, Mode::If, "OnRope", 0.12f);
    any(pole, Mode::If, "OnPole", 0.12f);
    any(zipline, Mode::If, "OnZipline", 0.12f);
    any(swing, Mode::If, "OnSwing", 0.1f);
    any(boots, Mode::If, "OnAirBoots", 0.12f);

    auto when = [](engine::AnimatorState& from, engine::AnimatorState& to, float seconds) -> engine::AnimatorStateTransition& {
      return from.AddTransition(to).SetDuration(seconds);
    };
    when(idle, run, 0.15f).AddCondition(Mode::If, 0, "Start");
    when(run, flipFloor, 0.1f).AddCondition(Mode::If, 0, "isFlipPlatform");
    when(run, fall, 0.15f).AddCondition(Mode::IfNot, 0, "OnGround");
    when(flipFloor, run, 0.15f).AddCondition(Mode::IfNot, 0, "isFlipPlatform").AddCondition(Mode::If, 0, "OnGround");
    when(flipFloor, fall, 0.15f).AddCondition(Mode::IfNot, 0, "OnGround");
    when(jump, cling, 0.1f).AddCondition(Mode::If, 0, "OnWall");
    when(jump, landing, 0.06f).SetExitTime(0.6f).AddCondition(Mode::If, 0, "OnGround");
    when(jump, fall, 0.2f).SetExitTime(1);
    when(flip, landing, 0.06f).SetExitTime(0.85f).AddCondition(Mode::If, 0, "OnGround");
    when(flip, fall, 0.12f).SetExitTime(1);
    when(kick, fall, 0.15f).SetExitTime(1);
    when(fall, landing, 0.05f).AddCondition(Mode::If, 0, "OnGround");
    when(fall, cling, 0.1f).AddCondition(Mode::If, 0, "OnWall");
    when(cling, landing, 0.05f).AddCondition(Mode::If, 0, "OnGround");
    when(cling, fall, 0.15f).AddCondition(Mode::IfNot, 0, "OnWall");
    when(landing, run, 0.1f).SetExitTime(1);
    when(slideStart, slide, 0.05f).SetExitTime(1);
    for (engine::AnimatorState* s : {&slideStart, &slide}) {
      when(*s, run, 0.15f).AddCondition(Mode::IfNot, 0, "isSliding").AddCondition(Mode::If, 0, "OnGround");
      when(*s, fall, 0.15f).AddCondition(Mode::IfNot, 0, "isSliding").AddCondition(Mode::IfNot, 0, "OnGround");
    }
    when(ladder, fall, 0.12f).AddCondition(Mode::IfNot, 0, "OnLadder");
    when(rope, fall, 0.12f).AddCondition(Mode::IfNot, 0, "OnRope");
    when(pole, fall, 0.12f).AddCondition(Mode::IfNot, 0, "OnPole");
    when(zipline, fall, 0.12f).AddCondition(Mode::IfNot, 0, "OnZipline");
    when(swing, fall, 0.1f).AddCondition(Mode::IfNot, 0, "OnSwing");
    when(boots, fall, 0.12f).AddCondition(Mode::IfNot, 0, "OnAirBoots");
    // The vault ends when the runner's end mark says so, or when its clip runs out.
    when(motion, motionEnd, 0.1f).AddCondition(Mode::If, 0, "Motion");
    when(motion, motionEnd, 0.1f).SetExitTime(1);
    when(motionEnd, run, 0.12f).SetExitTime(1);
    // A reset always says "Finish", the one before a race too, where "Idle" follows at once: the
    // racing states celebrate, and waiting in "Idle" spends it, so it is not left over for the race.
    for (engine::AnimatorState* s : {&run, &jump, &fall, &flip, &landing, &cling, &kick, &slideStart, &slide, &ladder,
                                     &rope, &pole, &zipline, &swing, &flipFloor, &boots, &motion, &motionEnd})
      when(*s, finish, 0.2f).AddCondition(Mode::If, 0, "Finish");
    when(idle, idle, 0).AddCondition(Mode::If, 0, "Finish");
    when(finish, run, 0.15f).AddCondition(Mode::If, 0, "Start");
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return shared;
}

}  // namespace race::content
