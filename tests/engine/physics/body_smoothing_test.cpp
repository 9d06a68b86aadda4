// Bodies stepped at 50 Hz and drawn at 60 Hz: with interpolation or extrapolation
// the drawn pose moves an even distance every frame while the simulated pose stays
// on the step grid; without it every sixth frame repeats a position.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/body_smoothing.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/character_controller.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 3;  // units a second along x

// Drives one body kind at kSpeed along x; the smoothing mode comes from the test.
struct BodyKind {
  const char* name;
  std::function<void(GameObject&, BodySmoothingMode)> make;
};

// Moves its capsule mover by the step's share of kSpeed, as a character script does.
class MoverDriver : public Component {
 public:
  void FixedUpdate() override { GetComponent<CharacterController>()->Move({kSpeed * Time::deltaTime(), 0, 0}); }
};

const BodyKind kKinds[] = {
    {"3D body",
     [](GameObject& go, BodySmoothingMode mode) {
       auto& rb = go.AddComponent<Rigidbody>();
       rb.SetUseGravity(false);
       rb.SetInterpolation(static_cast<RigidbodyInterpolation>(mode));
       rb.SetVelocity({kSpeed, 0, 0});
     }},
    {"2D body",
     [](GameObject& go, BodySmoothingMode mode) {
       auto& rb = go.AddComponent<Rigidbody2D>();
       rb.SetGravityScale(0);
       rb.SetInterpolation(static_cast<RigidbodyInterpolation2D>(mode));
       rb.SetVelocity({kSpeed, 0});
     }},
    {"capsule mover",
     [](GameObject& go, BodySmoothingMode mode) {
       auto& mover = go.AddComponent<CharacterController>();
       mover.SetInterpolation(static_cast<RigidbodyInterpolation>(mode));
       go.AddComponent<MoverDriver>();
     }},
};

struct Track {
  std::vector<float> drawn, simulated;
};

Track Drive(const BodyKind& kind, BodySmoothingMode mode, int frames = 60) {
  testing::TestWorld tw(kFrame);
  GameObject& go = GameObject::Create("Body");
  go.transform().SetPosition({0, 50, 0});
  kind.make(go, mode);
  tw.Step(6);  // past the first steps, moving steadily
  Track t;
  for (int f = 0; f < frames; ++f) {
    tw.Step();
    t.drawn.push_back(go.transform().drawnPosition().x);
    t.simulated.push_back(go.transform().position().x);
  }
  return t;
}

std::vector<float> Moves(const std::vector<float>& xs) {
  std::vector<float> d;
  for (size_t i = 1; i < xs.size(); ++i) d.push_back(xs[i] - xs[i - 1]);
  return d;
}

TEST(BodySmoothing, ASmoothedBodyIsDrawnMovingEvenlyEveryFrame) {
  const float perFrame = static_cast<float>(kSpeed * kFrame);
  for (const BodyKind& kind : kKinds)
    for (BodySmoothingMode mode : {BodySmoothingMode::Interpolate, BodySmoothingMode::Extrapolate}) {
      const Track t = Drive(kind, mode);
      for (float d : Moves(t.drawn)) EXPECT_NEAR(d, perFrame, perFrame * 0.02f) << kind.name;
      // The simulated pose still moves only in whole steps: some frames none, some one.
      int still = 0;
      for (float d : Moves(t.simulated)) still += std::abs(d) < 1e-5f;
      EXPECT_GE(still, 8) << kind.name << ": the simulation itself was smoothed";
    }
}

TEST(BodySmoothing, AnUnsmoothedBodyIsDrawnWhereItIsSimulated) {
  for (const BodyKind& kind : kKinds) {
    const Track t = Drive(kind, BodySmoothingMode::None);
    EXPECT_EQ(t.drawn, t.simulated) << kind.name;
    int still = 0;
    for (float d : Moves(t.drawn)) still += std::abs(d) < 1e-5f;
    EXPECT_GE(still, 8) << kind.name << ": every sixth frame repeats a position";
  }
}

TEST(BodySmoothing, InterpolationTrailsTheSimulationByLessThanAStepAndExtrapolationDoesNot) {
  const float step = kSpeed * 0.02f;
  const Track in = Drive(kKinds[0], BodySmoothingMode::Interpolate);
  const Track ex = Drive(kKinds[0], BodySmoothingMode::Extrapolate);
  for (size_t i = 0; i < in.drawn.size(); ++i) {
    const float behind = in.simulated[i] - in.drawn[i];
    EXPECT_GE(behind, -1e-4f);
    EXPECT_LE(behind, step + 1e-4f);
    const float ahead = ex.drawn[i] - ex.simulated[i];
    EXPECT_GE(ahead, -1e-4f);
    EXPECT_LE(ahead, step + 1e-4f);
  }
}

TEST(BodySmoothing, ChildrenAreDrawnWithTheirBodyAndAPlacedBodyIsDrawnWhereItWasPlaced) {
  testing::TestWorld tw(kFrame);
  GameObject& go = GameObject::Create("Body");
  kKinds[0].make(go, BodySmoothingMode::Interpolate);
  GameObject& child = GameObject::Create("Look");
  child.transform().SetParent(&go.transform(), false);
  child.transform().SetLocalPosition({0, 1, 0});
  tw.Step(10);
  const Vector3 offset = go.transform().drawnPosition() - go.transform().position();
  ASSERT_GT(std::abs(offset.x), 1e-4f) << "nothing to carry";
  EXPECT_NEAR(Distance(child.transform().drawnPosition() - child.transform().position(), offset), 0, 1e-5f);

  // Placed by a script between steps (in Update): drawn at once where it now is.
  struct Placer : Component {
    void Update() override {
      if (armed) transform().SetPosition({40, 0, 0});
      armed = false;
    }
    bool armed = true;
  };
  go.AddComponent<Placer>();
  tw.Step();
  EXPECT_NEAR(go.transform().drawnPosition().x, 40, 1e-4f);
  // A body that stops smoothing is drawn where it is.
  go.GetComponent<Rigidbody>()->SetInterpolation(RigidbodyInterpolation::None);
  tw.Step(3);
  EXPECT_EQ(go.transform().drawnPosition(), go.transform().position());
  EXPECT_EQ(child.transform().drawnPosition(), child.transform().position());
}

TEST(BodySmoothing, ABodyTrackedAnewIsDrawnWhereItIsSimulatedUntilItsFirstStep) {
  // An object handed out again (a pool's) may still carry the drawn pose its last use left.
  for (const BodyKind& kind : kKinds) {
    testing::TestWorld tw(0.005);  // a frame with no physics step in it
    GameObject& go = GameObject::Create("Body");
    go.transform().SetPosition({0, 50, 0});
    go.transform().SetDrawnPose({3, 48, 0}, Quaternion(1, 0, 0, 0));
    kind.make(go, BodySmoothingMode::Interpolate);
    EXPECT_EQ(go.transform().drawnPosition(), go.transform().position()) << kind.name;
    tw.Step();
    EXPECT_EQ(go.transform().drawnPosition(), go.transform().position()) << kind.name;
  }
}

}  // namespace
}  // namespace engine
