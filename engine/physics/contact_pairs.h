#pragma once
// The touching collider pairs of a physics world, step to step, and the
// enter, stay and exit changes between two steps. 2D and 3D share it, so both
// follow one set of rules:
//
// - A pair is ordered by registration: `a` joined the world before `b`.
// - Changes come in a fixed order: trigger pairs, then solid pairs; within each,
//   exits, then enters, then stays; within each of those, by pair.
// - A pair that switches between trigger and solid ends as the old kind and
//   begins as the new one in the same step.
// - A sleeping pair stays touching without stays.
// - When a collider leaves the world (disabled, deactivated or destroyed) its
//   pairs end at once: the collider's own side hears nothing more, the other
//   side gets its exit (`onlyA`, with the survivor as `a`). Objects that track
//   what they touch therefore never keep a collider that is gone. A world being
//   torn down tells no one (the caller passes notify = false).

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class C>
struct ContactPair {
  uint64_t idA = 0, idB = 0;  // registration numbers, idA < idB
  C* a = nullptr;
  C* b = nullptr;
  bool trigger = false;
  bool asleep = false;
  uint32_t data = 0;  // the world's own record of this pair for the step (contact points, velocities)

  bool SameColliders(const ContactPair& o) const { return idA == o.idA && idB == o.idB; }
  friend bool operator<(const ContactPair& x, const ContactPair& y) {
    return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
  }
};

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

template <class C>
struct ContactChange {
  ContactPhase phase = ContactPhase::Enter;
  ContactPair<C> pair;
  bool onlyA = false;  // b left the world: only a hears this exit
};

template <class C>
class ContactPairTracker {
 public:
  using Pair = ContactPair<C>;
  using Change = ContactChange<C>;

  // `now` holds this step's touching pairs, one per pair of colliders, in any
  // order (it is sorted here). Appends the changes since the last step to `out`
  // and keeps `now` as the touching set (`now` gets the previous set's storage).
  void Step(std::vector<Pair>& now, std::vector<Change>& out) {
    // Worlds that gather their pairs in order pay only for the check.
    if (!std::is_sorted(now.begin(), now.end())) std::sort(now.begin(), now.end());
    for (auto& b : buckets_) b.clear();
    auto put = [&](ContactPhase phase, const Pair& p) {
      if (phase == ContactPhase::Stay && p.asleep) return;
      // Filled in place: a temporary copied in would be read back before its writes settle.
      Change& c = buckets_[(p.trigger ? 0 : 3) + static_cast<size_t>(Rank(phase))].emplace_back();
      c.phase = phase;
      c.pair = p;
    };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
      if (j == now.size() || (i < pairs_.size() && pairs_[i] < now[j])) {
        put(ContactPhase::Exit, pairs_[i++]);
      } else if (i == pairs_.size() || now[j] < pairs_[i]) {
        put(ContactPhase::Enter, now[j++]);
      } else {
        if (pairs_[i].trigger != now[j].trigger) {
          put(ContactPhase::Exit, pairs_[i]);
          put(ContactPhase::Enter, now[j]);
        } else {
          put(ContactPhase::Stay, now[j]);
        }
        ++i;
        ++j;
      }
    }
    for (const auto& b : buckets_) out.insert(out.end(), b.begin(), b.end());
    pairs_.swap(now);
  }

  // The collider left the world: its pairs end, and with `notify` each other
  // side's exit is appended to `out`. True when it had any pair.
  bool Remove(const C* c, bool notify, std::vector<Change>& out) {
    bool any = false;
    for (const Pair& p : pairs_) {
      if (p.a != c && p.b != c) continue;
      any = true;
      if (!notify) continue;
      Change e;
      e.phase = ContactPhase::Exit;
      e.pair = p;
      e.onlyA = true;
      if (p.a == c) {
        std::swap(e.pair.a, e.pair.b);
        std::swap(e.pair.idA, e.pair.idB);
      }
      out.push_back(e);
    }
    if (any) std::erase_if(pairs_, [&](const Pair& p) { return p.a == c || p.b == c; });
    return any;
  }

  // Touching as of the last step (either order of the two numbers).
  bool Touching(uint64_t id1, uint64_t id2) const {
    Pair key;
    key.idA = std::min(id1, id2);
    key.idB = std::max(id1, id2);
    return std::binary_search(pairs_.begin(), pairs_.end(), key);
  }
  const std::vector<Pair>& pairs() const { return pairs_; }
  void Clear() { pairs_.clear(); }

 private:
  static int Rank(ContactPhase p) { return p == ContactPhase::Exit ? 0 : p == ContactPhase::Enter ? 1 : 2; }
  std::vector<Pair> pairs_;  // sorted
  std::vector<Change> buckets_[6];
};

}  // namespace engine
