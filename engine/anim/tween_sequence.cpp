/*
 * Builds a timeline as a list of items, each a tween or a callback with a start time, and plays it
 * by mapping its own loop time onto that list. The adding methods pass tweens through Adopt, which
 * links them to this sequence, and keep length_ and the tween duration in step. During play,
 * Render turns loop time into a timeline position and RenderAt takes the children to it. A child's
 * code may kill the sequence, so killed() is tested again after each step that can run some.
 */
#include "engine/anim/tween_sequence.h"

#include <algorithm>

#include "engine/anim/tween_system.h"
#include "engine/log/log.h"

namespace engine {

Sequence::Sequence() { ease_ = Ease::Linear; }

Sequence& Sequence::Create() { return static_cast<Sequence&>(Register(std::make_unique<Sequence>())); }

bool Sequence::Adopt(Tween& tween, const char* what) {
  if (Locked(what)) return false;
  if (&tween == this || tween.parent_ || tween.started_ || tween.killed_ || tween.completed_) {
    Log::Warning(std::string("Sequence.") + what + ": only a new tween that is in no sequence can be added");
    return false;
  }
  if (tween.loops_ < 0) {
    Log::Warning(std::string("Sequence.") + what + ": endless loops cannot be nested; the tween runs once");
    tween.loops_ = 1;
  }
  // Walks up from this sequence, because adopting one of its own ancestors would close a parent
  // cycle and TweenSystem::Sweep's climb to the root would never end.
  for (const Tween* p = this; p; p = p->parent_)
    if (p == &tween) return false;
  tween.parent_ = this;
  return true;
}

float Sequence::Length() const { return length_; }

void Sequence::Place(Tween& tween, float start) {
  Item item;
  item.tween = &tween;
  item.start = start;
  // The span is read once, here and for the length, so the timeline keeps this value. With length_
  // 2, a span of 0.5 placed at 1.8 makes it 2.3; placed at 1 it leaves 2.
  item.span = tween.Span();
  items_.push_back(std::move(item));
  lastInsert_ = start;
  length_ = std::max(length_, start + items_.back().span);
  SetDurationInternal(length_);
}

Sequence& Sequence::Append(Tween& tween) {
  if (Adopt(tween, "Append")) Place(tween, length_);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  if (Adopt(tween, "Join")) Place(tween, lastInsert_);
  return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween& tween) {
  if (Adopt(tween, "Insert")) Place(tween, std::max(0.0f, atPosition));
  return *this;
}

void Sequence::Shift(float seconds) {
  for (Item& i : items_) i.start += seconds;
  length_ += seconds;
  // Moves along with the items so that a later Join still lines up with the same tween.
  lastInsert_ += seconds;
  SetDurationInternal(length_);
}

Sequence& Sequence::Prepend(Tween& tween) {
  if (!Adopt(tween, "Prepend")) return *this;
  // Must run before the insert: the new item keeps its default start of 0 while the others move.
  Shift(tween.Span());
  Item item;
  item.tween = &tween;
  item.span = tween.Span();
  items_.insert(items_.begin(), std::move(item));
  lastInsert_ = 0;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!Locked("AppendInterval")) {
    // An interval has no item, and lastInsert_ stays put, so a Join after it still aligns with the
    // previous tween.
    length_ += std::max(0.0f, seconds);
    SetDurationInternal(length_);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!Locked("PrependInterval")) Shift(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(length_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
  if (Locked("InsertCallback")) return *this;
  Item item;
  item.callback = std::move(callback);
  item.start = std::max(0.0f, atPosition);
  items_.push_back(std::move(item));
  length_ = std::max(length_, items_.back().start);
  SetDurationInternal(length_);
  return *this;
}

void Sequence::RenderAt(float t) {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.callback) {
      if (!item.fired && t >= item.start) {
        // Set before the call, so a render started from inside the callback does not run it twice.
        item.fired = true;
        auto callback = item.callback;
        callback();
        if (killed()) return;
      }
      continue;
    }
    Tween* child = item.tween;
    if (child->killed_) continue;
    const float local = t - item.start;
    // A tween takes its start values when the timeline first reaches it.
    if (local < 0 && !child->started_) continue;
    // Clamping lands a passed child exactly on its end: start 1, span 0.5 and t 3 give 2, cut to
    // 0.5. When time runs backwards, a started child returns to 0.
    child->GotoTime(Clamp(local, 0.0f, item.span));
    if (killed()) return;
  }
}

void Sequence::Render(float loopTime, int loopIndex) {
  if (loopIndex != lastLoop_) {
    if (lastLoop_ >= 0 && loopIndex > lastLoop_) {
      // Close the loop that just ended, so its tweens end and its callbacks run.
      RenderAt(Progress(Duration(false), lastLoop_) * length_);
      if (killed()) return;
    }
    if (lastLoop_ >= 0)
      for (Item& item : items_) {
        item.fired = false;
        if (item.tween) item.tween->ResetPass();
      }
    lastLoop_ = loopIndex;
  }
  RenderAt(Progress(loopTime, loopIndex) * length_);
}

void Sequence::ResetPass() {
  Tween::ResetPass();
  // With -1 the next Render counts as a first pass, with no earlier loop to close.
  lastLoop_ = -1;
  for (Item& item : items_) {
    item.fired = false;
    if (item.tween) item.tween->ResetPass();
  }
}

void Sequence::KillChildren() {
  for (Item& item : items_)
    if (item.tween && !item.tween->killed_) {
      // Marked before its OnKill runs, so that callback already sees it as killed.
      item.tween->killed_ = true;
      item.tween->KillChildren();
      item.tween->FireKill();
    }
}

}  // namespace engine
