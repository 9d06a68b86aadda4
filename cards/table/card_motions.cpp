/*
 * Starts the card tweens and counts them, so the table can tell whether anything still moves. Each
 * tween goes through Track, which raises the shared count and hooks up the kill and completion
 * callbacks; Move also keeps a record per slide to find the one it must replace. The tween and
 * that record share one completion holder, so the function in it runs once at most.
 */
#include "cards/table/card_motions.h"

#include <algorithm>

namespace cards {

CardMotions::Done CardMotions::Once(std::function<void()> done) {
  return done ? std::make_shared<std::function<void()>>(std::move(done)) : nullptr;
}

engine::Tween& CardMotions::Track(engine::Tween& tween, Done done) {
  ++*running_;
  tween.OnKill([running = running_] { --*running; });
  if (done)
    tween.OnComplete([done] {
      // Taken out first: a completion that runs once more (after a takeover) finds nothing.
      if (auto run = std::exchange(*done, nullptr)) run();
    });
  // Tweens that have ended are dropped whenever a new one starts, which keeps the list short.
  std::erase_if(all_, [](const engine::Ref<engine::Tween>& t) { return !t || !t->IsActive(); });
  all_.emplace_back(&tween);
  return tween;
}

void CardMotions::Move(engine::Transform& card, const engine::Vector3& to, float seconds, engine::Ease ease,
                       std::function<void()> done, float delay) {
  std::erase_if(slides_, [](const Slide& s) { return !s.tween || !s.tween->IsActive(); });
  for (auto it = slides_.begin(); it != slides_.end();) {
    if (it->card.get() != &card) {
      ++it;
      continue;
    }
    it->tween->Kill();
    // The older slide's completion runs at the next tween update, as if it had arrived.
    if (Done older = it->done; older && *older)
      Track(engine::Tween::DelayedCall(0, [] {}).SetTarget(&card), older);
    it = slides_.erase(it);
  }
  Done once = Once(std::move(done));
  engine::Tween& tween = Track(engine::Tween::Move(card, to, seconds).SetEase(ease).SetDelay(delay), once);
  slides_.push_back({engine::Ref<engine::Transform>(&card), engine::Ref<engine::Tween>(&tween), once});
}

void CardMotions::ScaleX(engine::Transform& card, float to, float seconds, std::function<void()> done) {
  Track(engine::Tween::ScaleX(card, to, seconds).SetEase(engine::Ease::Linear), Once(std::move(done)));
}

void CardMotions::CancelAll() {
  // Taken out of the member first, so a kill callback that starts a tween cannot change the list
  // being walked.
  std::vector<engine::Ref<engine::Tween>> all = std::move(all_);
  all_.clear();
  slides_.clear();
  for (auto& t : all)
    if (t) t->Kill();
}

}  // namespace cards
