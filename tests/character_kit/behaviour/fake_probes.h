#pragma once
// A table of what each cast sees, for driving the controller's rules without
// a physics world: the first rule whose test accepts a cast answers it, a
// cast no rule accepts sees nothing. Every cast is logged.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "character_kit/kit_probes.h"
#include "character_kit/player_controller.h"
#include "engine/input/input.h"
#include "engine/testing/test_world.h"

namespace character_kit::testing {

struct Cast {
  bool line = true;
  engine::Vector3 from{0}, to{0};  // a ray ends at origin + direction * length
};

class FakeProbes final : public KitProbes {
 public:
  using Test = std::function<bool(const Cast&)>;

  void When(Test test, ProbeHit answer) {
    answer.hit = true;
    rules_.push_back({std::move(test), std::move(answer)});
  }
  // Casts this test accepts see nothing, whatever later rules say.
  void WhenClear(Test test) { rules_.push_back({std::move(test), ProbeHit{}}); }
  void Clear() {
    rules_.clear();
    log.clear();
  }

  ProbeHit Linecast(const engine::Vector3& from, const engine::Vector3& to, int) override {
    return Answer({true, from, to});
  }
  ProbeHit Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float length, int) override {
    return Answer({false, origin, origin + direction * length});
  }

  std::vector<Cast> log;

 private:
  ProbeHit Answer(const Cast& c) {
    log.push_back(c);
    for (const auto& [test, answer] : rules_) {
      if (!test(c)) continue;
      ProbeHit h = answer;
      if (!h.hit) return {};
      if (h.point == engine::Vector3(0)) h.point = c.to;
      return h;
    }
    return {};
  }
  std::vector<std::pair<Test, ProbeHit>> rules_;
};

// A surface answer with this normal (and tag).
inline ProbeHit Surface(const engine::Vector3& normal, std::string tag = {}) {
  ProbeHit h;
  h.normal = engine::Normalized(normal);
  h.tag = std::move(tag);
  return h;
}

// The normal of a face tilted `degrees` from flat, leaning towards `towards` (x, z).
inline engine::Vector3 Tilted(float degrees, float tx, float tz) {
  const float a = degrees * 3.14159265f / 180;
  return {std::sin(a) * tx, std::cos(a), std::sin(a) * tz};
}

// A controller on a bare object (no mover, no body) at the origin, facing +z, with the table installed.
struct RuleRig {
  engine::testing::TestWorld world{0.02};
  std::shared_ptr<FakeProbes> probes = std::make_shared<FakeProbes>();
  RunS2PlayerController* kit = nullptr;

  RuleRig() {
    engine::GameObject& go = world.Create("Player");
    kit = &go.AddComponent<RunS2PlayerController>();
    kit->SetProbes(probes);
    // One frame with the component off, so the frame time reads 0.02 for the rules.
    kit->SetEnabled(false);
    world.Step();
    kit->SetEnabled(true);
    kit->RefreshActiveCopies();
  }
  // One frame's input as the rules read it.
  static void Input(std::vector<std::string> down, std::vector<std::string> held = {}) {
    engine::InputSnapshot s;
    for (auto& b : down) {
      s.buttonsDown.insert(b);
      s.buttonsHeld.insert(b);
    }
    for (auto& b : held) s.buttonsHeld.insert(b);
    engine::InputState::SetCurrent(s);
  }
};

}  // namespace character_kit::testing
