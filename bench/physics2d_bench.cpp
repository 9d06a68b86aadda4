// The 2D physics wrapper against bare Box2D on the same scenes: a pile of 100
// bodies in contact, and 1,000 ray casts through it. The Overhead benchmarks
// time both in alternating blocks and report the wrapper's extra cost as
// "overhead_pct" (target: at most 15).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/object/world.h"
#include "engine/physics2d/physics2d.h"

namespace {

using namespace engine;

// Builds one pile twice, on bare Box2D and through engine components, and settles both before
// timing. PileLayout, kStatics and Rays feed both sides, so the two do the same physical work.
// Some benchmarks time one side alone, while Overhead runs both within an iteration and compares
// the sums. The bare scene sets mass, friction and damping by hand, so the comparison holds only
// while these agree with the wrapper's defaults.
constexpr int kBodies = 100;
constexpr float kStep = 1.0f / 60.0f;
// 90 steps are 1.5 simulated seconds for the pile to fall and come into contact.
constexpr int kSettleSteps = 90;

struct BodyLayout {
  b2Vec2 at;
  float angle;
  bool circle;
};

// Rows of ten, 1 apart across and 1.05 apart upwards. Body 37 is in column 7 of row 3, so it lies
// at (2.5, 4.15), turned by 11.1 radians, and is a circle because 37 is odd.
std::vector<BodyLayout> PileLayout() {
  std::vector<BodyLayout> out;
  for (int i = 0; i < kBodies; ++i)
    out.push_back({b2Vec2(-4.5f + static_cast<float>(i % 10) * 1.0f, 1.0f + static_cast<float>(i / 10) * 1.05f),
                   static_cast<float>(i) * 0.3f, i % 2 == 1});
  return out;
}

// Floor and two walls: (centre, half size).
const b2Vec2 kStatics[3][2] = {{{0, -0.5f}, {8, 0.5f}}, {{-6, 6}, {0.5f, 6}}, {{6, 6}, {0.5f, 6}}};

struct BareScene {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  BareScene() {
    // A sleeping pile would skip most of the solver's work, and the steps would time almost
    // nothing.
    world->SetAllowSleeping(false);
    for (const auto& s : kStatics) {
      b2BodyDef def;
      def.position = s[0];
      b2PolygonShape box;
      box.SetAsBox(s[1].x, s[1].y);
      // A default b2BodyDef is static, so density 0 is enough here. CreateFixture clones the
      // shape, which lets the local box go out of scope.
      world->CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    for (const BodyLayout& place : PileLayout()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = place.at;
      def.angle = place.angle;
      def.angularDamping = 0.05f;
      b2Body* body = world->CreateBody(&def);
      b2FixtureDef fd;
      b2CircleShape circle;
      circle.m_radius = 0.45f;
      b2PolygonShape box;
      box.SetAsBox(0.4f, 0.4f);
      fd.shape = place.circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
      fd.density = 1.0f;
      fd.friction = 0.4f;
      body->CreateFixture(&fd);
      // Bodies weigh 1 whatever their size, as the wrapper's do by default.
      b2MassData md;
      body->GetMassData(&md);
      // Inertia grows in proportion to mass, so it is divided by the old mass before that is
      // overwritten. A 0.8 by 0.8 box has mass 0.64 and inertia about 0.068, which becomes about
      // 0.107 at mass 1.
      md.I *= 1.0f / md.mass;
      md.mass = 1.0f;
      // Has to follow CreateFixture, which recomputes the mass from the density and would undo it.
      body->SetMassData(&md);
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }
  // 8 velocity and 3 position iterations; they weigh directly on the step's cost, so a fair
  // comparison needs the wrapper to use the same counts.
  void Step() { world->Step(kStep, 8, 3); }
};

// Counts the contacts it hears of, as a game component would.
class ContactCounter final : public Component {
 public:
  int stays = 0;
  void OnCollisionStay2D(const Collision2D& c) override { stays += c.contactCount(); }
};

struct WrapperScene {
  World world;
  PhysicsWorld2D& physics = world.GetSubsystem<PhysicsWorld2D>();
  WrapperScene() {
    physics.box2d().SetAllowSleeping(false);
    // Leaves Step as the one place that advances the simulation.
    physics.autoSimulation = false;
    for (const auto& s : kStatics) {
      GameObject& go = GameObject::Create("wall");
      go.transform().SetPosition({s[0].x, s[0].y, 0});
      // kStatics holds half sizes and SetSize takes full ones: the floor's 8 becomes 16. For the
      // same reason the pile's boxes are 0.8 here and 0.4 in the bare scene.
      go.AddComponent<BoxCollider2D>().SetSize({s[1].x * 2, s[1].y * 2});
    }
    for (const BodyLayout& place : PileLayout()) {
      GameObject& go = GameObject::Create("body");
      go.transform().SetPosition({place.at.x, place.at.y, 0});
      go.transform().SetEulerAngles({0, 0, place.angle * kRad2Deg});
      if (place.circle)
        go.AddComponent<CircleCollider2D>().SetRadius(0.45f);
      else
        go.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.8f});
      go.AddComponent<Rigidbody2D>();
      // The bare scene has no such listener, so the measured overhead includes reporting contacts
      // to components.
      go.AddComponent<ContactCounter>();
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }
  void Step() { physics.Simulate(kStep); }
};

// The fixed seed gives every run the same rays. Directions have length 1, so the callers' factor
// of 20 is the ray's length in world units.
std::vector<std::pair<b2Vec2, b2Vec2>> Rays() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-5.5f, 5.5f), y(0.0f, 11.0f), angle(0.0f, 2 * kPi);
  std::vector<std::pair<b2Vec2, b2Vec2>> out;
  for (int i = 0; i < 1000; ++i) {
    const float a = angle(rng);
    out.emplace_back(b2Vec2(x(rng), y(rng)), b2Vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

// Returning the fraction clips the ray at that hit, so Box2D goes on to report only nearer ones
// and the last report is the closest. After a hit at 0.6, one at 0.25 may replace it, but not one
// at 0.8. A null fixture means that nothing was hit.
struct ClosestHit final : b2RayCastCallback {
  b2Fixture* fixture = nullptr;
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
    fixture = f;
    fraction = frac;
    return frac;
  }
};

int BareRays(BareScene& s, const std::vector<std::pair<b2Vec2, b2Vec2>>& rays) {
  int hits = 0;
  for (const auto& [o, d] : rays) {
    ClosestHit cb;
    s.world->RayCast(&cb, o, o + 20.0f * d);
    hits += cb.fixture != nullptr;
  }
  return hits;
}

// Physics2D::Raycast takes no world, so the scene's World must be alive and current during the
// call.
int WrapperRays(WrapperScene& /*scene: current world*/, const std::vector<std::pair<b2Vec2, b2Vec2>>& rays) {
  int hits = 0;
  for (const auto& [o, d] : rays) hits += static_cast<bool>(Physics2D::Raycast({o.x, o.y}, {d.x, d.y}, 20.0f));
  return hits;
}

void BM_Box2DStep(benchmark::State& state) {
  BareScene s;
  for (auto _ : state) s.Step();
  // Box2D also counts pairs whose bounding boxes overlap without touching. Similar counts on both
  // sides show that the piles are comparable.
  state.counters["contacts"] = s.world->GetContactCount();
}
BENCHMARK(BM_Box2DStep);

void BM_Physics2DStep(benchmark::State& state) {
  WrapperScene s;
  for (auto _ : state) s.Step();
  state.counters["contacts"] = s.physics.box2d().GetContactCount();
}
BENCHMARK(BM_Physics2DStep);

void BM_Box2DRaycast1000(benchmark::State& state) {
  BareScene s;
  const auto rays = Rays();
  for (auto _ : state) benchmark::DoNotOptimize(BareRays(s, rays));
}
BENCHMARK(BM_Box2DRaycast1000);

void BM_Physics2DRaycast1000(benchmark::State& state) {
  WrapperScene s;
  const auto rays = Rays();
  for (auto _ : state) benchmark::DoNotOptimize(WrapperRays(s, rays));
}
BENCHMARK(BM_Physics2DRaycast1000);

// Alternating blocks keep both sides under the same machine load.
template <class Bare, class Wrapped>
void Overhead(benchmark::State& state, Bare bare, Wrapped wrapped) {
  using Clock = std::chrono::steady_clock;
  double bareTime = 0, wrappedTime = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    bare();
    auto t1 = Clock::now();
    wrapped();
    auto t2 = Clock::now();
    bareTime += std::chrono::duration<double>(t1 - t0).count();
    wrappedTime += std::chrono::duration<double>(t2 - t1).count();
    // Covers both blocks, so the benchmark's own time is their sum; registration needs
    // UseManualTime for it to count.
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  // With 2.0 s bare and 2.2 s wrapped, this gives 10.
  state.counters["overhead_pct"] = bareTime > 0 ? (wrappedTime / bareTime - 1.0) * 100.0 : 0.0;
}

void BM_StepOverhead(benchmark::State& state) {
  BareScene bare;
  WrapperScene wrapped;
  Overhead(
      state,
      [&] {
        // 20 steps a block make the clock reads negligible, and equal counts keep both piles at
        // the same age.
        for (int i = 0; i < 20; ++i) bare.Step();
      },
      [&] {
        for (int i = 0; i < 20; ++i) wrapped.Step();
      });
}
BENCHMARK(BM_StepOverhead)->UseManualTime();

void BM_RaycastOverhead(benchmark::State& state) {
  BareScene bare;
  WrapperScene wrapped;
  const auto rays = Rays();
  Overhead(
      state, [&] { benchmark::DoNotOptimize(BareRays(bare, rays)); },
      [&] { benchmark::DoNotOptimize(WrapperRays(wrapped, rays)); });
}
BENCHMARK(BM_RaycastOverhead)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
