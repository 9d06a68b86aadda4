// The animator's state machine: requests, transitions, time and the notices
// (hooks and events) each step produces.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"

namespace engine {

// Only records the hook, with the state info as it is now; delivery happens later in DrainNotices.
// States without behaviours are skipped.
void Animator::QueueHook(NoticeKind kind, int li, const AnimatorState* s, float time) {
  if (!s || behaviours_[static_cast<size_t>(li)][static_cast<size_t>(s->index())].empty()) return;
  notices_.push_back({kind, li, MakeInfo(li, s, time), nullptr, 0, generation_});
}

void Animator::QueueEvents(int li, const AnimatorState* s, float fromN, float toN, bool fromStart) {
  if (!s || !s->motion || s->motion->events.empty()) return;
  const AnimationClipPtr& clip = s->motion;
  const float len = clip->EffectiveLength();
  const double a = static_cast<double>(fromN) * len;
  const double b = static_cast<double>(toN) * len;
  // A step that does not move passes no events, except the first one in a state, where an event
  // exactly at the entry point still counts.
  if (a == b && !fromStart) return;
  // The window is open at the edge it starts from, so an event on the border between two steps
  // fires in only one of them.
  const bool forward = b >= a;
  const double lo = std::min(a, b), hi = std::max(a, b);
  // The window is (lo, hi] going forwards, [lo, hi) going backwards, and closed at the state's start.
  auto inside = [&](double x) {
    const bool lowOk = x > lo || (x == lo && (!forward || fromStart));
    const bool highOk = x < hi || (x == hi && (forward || fromStart));
    return lowOk && highOk;
  };
  struct Hit {
    double at;
    size_t index;
  };
  std::vector<Hit> hits;
  for (size_t i = 0; i < clip->events.size(); ++i) {
    const double e = clip->events[i].time;
    if (!clip->loop) {
      if (inside(e)) hits.push_back({e, i});
      continue;
    }
    // Range of loops in which the event can fall. With a 2 second loop, an event at 0.5 and a
    // window from 1.8 to 4.6, k runs from 1 to 2 and gives 2.5 and 4.5.
    const double kFirst = std::ceil((lo - e) / len);
    const double kLast = std::floor((hi - e) / len);
    // One event a thousand times in a frame is a stalled clock; deliver it once per loop up to that.
    for (double k = kFirst, n = 0; k <= kLast && n < 1000; ++k, ++n) {
      const double x = e + k * len;
      // An event at the end of a loop belongs to that end, not to the start of the first loop.
      if (x == 0 && e > 0) continue;
      if (inside(x)) hits.push_back({x, i});
    }
  }
  // Hits were gathered event by event, so they are put into the order of play, reversed when
  // playing backwards. Events at the same time keep their order in the clip.
  std::stable_sort(hits.begin(), hits.end(),
                   [forward](const Hit& x, const Hit& y) { return forward ? x.at < y.at : x.at > y.at; });
  for (const Hit& h : hits) {
    // The notice carries the clip itself because delivery looks the event up by index. Its state
    // info shows the time at the end of the step, not the event's own time.
    Notice n{NoticeKind::Event, li, MakeInfo(li, s, toN), clip, h.index, generation_};
    notices_.push_back(std::move(n));
  }
}

// Moves one state's time forward by its rate, queues the events passed and returns the root motion
// covered. Only layer 0 and only a state's own clip contribute root motion.
RootDelta Animator::Advance(int li, const AnimatorState* s, float& time, bool& fromStart, float seconds) {
  if (!s) return {};
  const float from = time;
  const float to = from + seconds * Rate(*s);
  QueueEvents(li, s, from, to, fromStart);
  // The entry point counts as inclusive for one step only; otherwise an event there could fire
  // again.
  fromStart = false;
  time = to;
  if (li != 0 || !s->motion) return {};
  const float len = s->motion->EffectiveLength();
  return s->motion->RootMotionBetween(from * len, to * len);
}

// Any-state transitions are tried before those of the current state, each in the order they were
// added, and the first that holds wins.
const AnimatorStateTransition* Animator::FindConditionTransition(int li, bool& anyState) const {
  const Layer& L = layers_[static_cast<size_t>(li)];
  const AnimatorControllerLayer& layer = controller_->layer(li);
  for (const AnimatorStateTransition& t : layer.anyStateTransitions()) {
    if (!t.destination || t.conditions.empty()) continue;
    if (t.destination == L.current && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t)) {
      anyState = true;
      return &t;
    }
  }
  if (!L.current) return nullptr;
  for (const AnimatorStateTransition& t : L.current->transitions()) {
    // Transitions with an exit time are left to FindExitTimeTransition, even if their conditions
    // hold now.
    if (!t.destination || t.hasExitTime || t.conditions.empty()) continue;
    if (ConditionsHold(t)) {
      anyState = false;
      return &t;
    }
  }
  return nullptr;
}

const AnimatorStateTransition* Animator::FindExitTimeTransition(int li, float from, float to, bool fromStart,
                                                                float& at) const {
  const Layer& L = layers_[static_cast<size_t>(li)];
  if (!L.current || to < from) return nullptr;
  const AnimatorStateTransition* best = nullptr;
  for (const AnimatorStateTransition& t : L.current->transitions()) {
    if (!t.destination || !t.hasExitTime) continue;
    // Below 1 the exit point comes round in every loop; from 1 on it is one point in time.
    float c = t.exitTime;
    // Moves the exit point to the first loop where it is not behind: exit time 0.75 from 2.5 gives
    // 0.75 + 2 = 2.75.
    if (t.exitTime < 1.0f && from > c) c += std::ceil(from - c);
    // Starting exactly on the point means an earlier step already reached it, so a looping exit
    // waits for the next round: 2.75 becomes 3.75.
    if (c == from && !fromStart) c += t.exitTime < 1.0f ? 1.0f : 0.0f;
    const bool crossed = (c > from || (c == from && fromStart)) && c <= to;
    // Keeps the earliest crossing in the step; on a tie the transition added first stays.
    if (!crossed || (best && c >= at)) continue;
    if (!ConditionsHold(t)) continue;
    best = &t;
    at = c;
  }
  return best;
}

void Animator::StartTransition(int li, const AnimatorStateTransition& t, bool anyState) {
  Layer& L = layers_[static_cast<size_t>(li)];
  // A normalised duration is scaled by the source state's length: 0.25 of a 2 second state is 0.5
  // seconds.
  const float seconds = t.hasFixedDuration ? t.duration : t.duration * (L.current ? L.current->length() : 1.0f);
  const std::string source = anyState ? std::string("AnyState") : (L.current ? L.current->name : std::string());
  // Called only for the transition actually taken; the searches merely test conditions.
  ConsumeTriggers(t);
  BeginTransition(li, t.destination, t.offset, seconds, StringToHash(source + " -> " + t.destination->name),
                  t.name.empty() ? 0 : StringToHash(t.name), anyState);
}

void Animator::BeginTransition(int li, const AnimatorState* destination, float offset, float seconds, int nameHash,
                               int userNameHash, bool anyState) {
  Layer& L = layers_[static_cast<size_t>(li)];
  if (!L.current) {
    // Nothing to blend from: the destination simply starts.
    L.current = destination;
    L.currentTime = offset;
    L.currentFromStart = true;
    // Enter is queued right here, so the flag keeps StepLayer from queuing it again.
    L.currentEntered = true;
    QueueHook(NoticeKind::Enter, li, destination, offset);
    return;
  }
  L.next = destination;
  L.nextTime = offset;
  L.nextFromStart = true;
  L.inTransition = true;
  L.transitionElapsed = 0;
  L.transitionDuration = std::max(0.0f, seconds);
  L.transitionNameHash = nameHash;
  L.transitionUserNameHash = userNameHash;
  L.transitionAnyState = anyState;
  // The destination is entered when the fade starts, while the source's Exit waits for
  // EndTransition, so both states are active in between.
  QueueHook(NoticeKind::Enter, li, destination, offset);
}

void Animator::EndTransition(int li) {
  Layer& L = layers_[static_cast<size_t>(li)];
  if (!L.inTransition) return;
  // Has to come before the next line overwrites the outgoing state and its time.
  QueueHook(NoticeKind::Exit, li, L.current, L.currentTime);
  L.current = L.next;
  L.currentTime = L.nextTime;
  L.currentFromStart = L.nextFromStart;
  // BeginTransition already queued the Enter for this state.
  L.currentEntered = true;
  L.next = nullptr;
  L.inTransition = false;
  L.transitionElapsed = L.transitionDuration = 0;
  L.transitionNameHash = L.transitionUserNameHash = 0;
  L.transitionAnyState = false;
}

void Animator::StepLayer(int li, float dt) {
  Layer& L = layers_[static_cast<size_t>(li)];
  if (L.request) {
    // Copied and cleared before it is applied, so the same request cannot run twice.
    const Request r = *L.request;
    L.request.reset();
    ApplyRequest(li, r);
  }
  if (!L.current) return;
  if (!L.currentEntered) {
    L.currentEntered = true;
    QueueHook(NoticeKind::Enter, li, L.current, L.currentTime);
  }
  // Transitions run on the animator's clock whichever way the states play.
  const float transitionClock = std::abs(speed_);
  float remaining = dt;
  bool started = false;  // one transition per layer per evaluation, so no cycle can spin
  // The longest route needs four passes: finish a running fade, start another, run it, then play
  // the rest of the time in the new state.
  for (int pass = 0; pass < 6; ++pass) {
    if (!L.inTransition) {
      if (!started) {
        bool anyState = false;
        // Conditions are tested before any time is spent, so the fade gets the whole remaining
        // step.
        if (const AnimatorStateTransition* t = FindConditionTransition(li, anyState)) {
          StartTransition(li, *t, anyState);
          started = true;
          continue;
        }
      }
      const float rate = Rate(*L.current);
      const float from = L.currentTime;
      const float to = from + remaining * rate;
      float at = to;
      const AnimatorStateTransition* exit =
          (!started && rate > 0) ? FindExitTimeTransition(li, from, to, L.currentFromStart, at) : nullptr;
      if (exit) {
        // Converts the normalised distance back to seconds. From 0.5 to an exit at 0.75 at rate
        // 0.5 takes 0.5 seconds; of a 0.8 second step, 0.3 is left for the fade.
        const float used = (at - from) / rate;
        rootDelta_ = rootDelta_.Then(Advance(li, L.current, L.currentTime, L.currentFromStart, used));
        L.currentTime = at;  // exactly on the exit point, whatever the rounding
        remaining = std::max(0.0f, remaining - used);
        StartTransition(li, *exit, false);
        started = true;
        continue;
      }
      rootDelta_ = rootDelta_.Then(Advance(li, L.current, L.currentTime, L.currentFromStart, remaining));
      remaining = 0;
      break;
    }
    const float left = std::max(0.0f, L.transitionDuration - L.transitionElapsed);
    // The fade's remaining time is on the animator's clock, so it is divided by the speed: 0.3
    // left at speed 2 needs a step of 0.15. At speed 0 the fade does not progress.
    const float step = transitionClock > 0 ? std::min(remaining, left / transitionClock) : remaining;
    // Both states keep playing during a fade, so both can queue events.
    const RootDelta a = Advance(li, L.current, L.currentTime, L.currentFromStart, step);
    const RootDelta b = Advance(li, L.next, L.nextTime, L.nextFromStart, step);
    L.transitionElapsed += step * transitionClock;
    remaining -= step;
    const float w = L.transitionDuration > 0 ? std::min(1.0f, L.transitionElapsed / L.transitionDuration) : 1.0f;
    rootDelta_ = rootDelta_.Then({glm::mix(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, w)});
    // A fade of zero duration ends here at once, having used no time.
    if (L.transitionElapsed >= L.transitionDuration) {
      EndTransition(li);
      // Time left after the fade is played in the state that has just become current.
      if (remaining > 0) continue;
    }
    break;
  }
  // Queued after the passes, so Update comes once per evaluation and follows the Enter, Exit and
  // event notices of this step.
  QueueHook(NoticeKind::Update, li, L.current, L.currentTime);
  if (L.inTransition) QueueHook(NoticeKind::Update, li, L.next, L.nextTime);
}

}  // namespace engine
