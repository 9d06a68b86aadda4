// Our 3D physics layer against bare Bullet on the same scene: 100 boxes
// resting in stacks on a floor (every body in contact, none allowed to sleep),
// and 1,000 downward ray casts over it. The *Ratio benchmarks interleave the
// two and report wrapper time / bare time (target: at most 1.15).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/object/world.h"
#include "engine/physics3d/physics3d_all.h"
// The bench keeps every body awake through the world inside, as the bare Bullet scene does.
#include "engine/physics3d/physics_scene3d.h"

namespace {

using namespace engine;

// Sets up the same boxes as raw Bullet bodies and as engine objects, warms both up, then times
// steps and ray casts on each. BoxPosition and RayOrigin serve both sides, and both use the same
// step length, so the scenes stay comparable. Interleave alternates blocks of the two within one
// iteration, and its counters, not the benchmark's own time, carry the comparison. A change to the
// size, damping or sleeping of bodies on one side must be made on the other too.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kColumns = 5, kRows = 5, kLayers = 4;  // 100 boxes
// 120 steps are 2 simulated seconds, spent before any timing.
constexpr int kWarmUpSteps = 120;
constexpr int kRays = 1000;

// Fills a 5 by 5 layer before starting the next. Box 37 is cell 12 of layer 1, so it is centred at
// (4, 1.5, 4). Unit boxes 1 apart in height just touch, while stacks 2 apart leave a gap of 1.
Vector3 BoxPosition(int i) {
  const int layer = i / (kColumns * kRows);
  const int cell = i % (kColumns * kRows);
  return Vector3(static_cast<float>(cell % kColumns) * 2.0f, 0.5f + static_cast<float>(layer) * 1.0f,
                 static_cast<float>(cell / kColumns) * 2.0f);
}

// Spreads the rays on a grid of 40 by 25, above the stacks' top at y = 4. Ray 500 is column 20 of
// row 12 and starts at (4, 10, 3.8). The division i / 40 must stay an integer one, or the rows
// would slant.
Vector3 RayOrigin(int i) {
  return Vector3(-1.0f + 10.0f * static_cast<float>(i % 40) / 40.0f, 10.0f,
                 -1.0f + 10.0f * static_cast<float>(i / 40) / 25.0f);
}

// The scene in Bullet alone, configured as our layer configures it.
struct BareScene {
  // The order of these members matters: the world points to those above it, so it is built after
  // them and destroyed before them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(20, 0.5f, 20)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::unique_ptr<btRigidBody> floor;
  std::vector<std::unique_ptr<btRigidBody>> boxes;

  BareScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Contacts closing at less than 2 units a second do not bounce.
    world.getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
    // At 0, overlapping contacts are pushed apart by split impulses, which add no velocity to the
    // resting boxes.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Mass 0 makes the body static. Half a unit thick each way and centred at y = -0.5, the floor
    // has its top at 0, right under the lowest boxes.
    floor = std::make_unique<btRigidBody>(0.0f, nullptr, &floorShape);
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(4, -0.5f, 4)));
    world.addRigidBody(floor.get());
    btVector3 inertia;
    // One result serves all boxes, as they share shape and mass: 1/6 about each axis. Without it
    // the bodies could not rotate.
    boxShape.calculateLocalInertia(1, inertia);
    for (int i = 0; i < kColumns * kRows * kLayers; ++i) {
      auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &boxShape, inertia);
      const Vector3 p = BoxPosition(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setFriction(0.6f);
      body->forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get());
      // The world keeps raw pointers, which stay valid because moving a unique_ptr does not move
      // the body.
      boxes.push_back(std::move(body));
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  // The bodies are declared after the world and so are freed before it; they must leave it first,
  // or its destructor would reach freed memory.
  ~BareScene() {
    for (auto& b : boxes) world.removeRigidBody(b.get());
    world.removeRigidBody(floor.get());
  }
  // With 0 substeps allowed, Bullet takes exactly one step of the given length and keeps no
  // leftover time.
  void Step() { world.stepSimulation(kStep, 0, kStep); }
  int CastRays() {
    int hits = 0;
    for (int i = 0; i < kRays; ++i) {
      const Vector3 o = RayOrigin(i);
      const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - 20, o.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      hits += cb.hasHit() ? 1 : 0;
    }
    return hits;
  }
};

// The same scene as scene objects with colliders and bodies.
struct WrapperScene {
  World world;
  PhysicsWorld3D* physics = nullptr;

  WrapperScene() {
    GameObject& floor = GameObject::Create("floor");
    floor.transform().SetPosition(Vector3(4, -0.5f, 4));
    // The full size, twice the bare floor's half extents.
    floor.AddComponent<BoxCollider>().SetSize(Vector3(40, 1, 40));
    for (int i = 0; i < kColumns * kRows * kLayers; ++i) {
      GameObject& box = GameObject::Create("box");
      box.transform().SetPosition(BoxPosition(i));
      // The default size is kept, so it has to equal the bare scene's unit box.
      box.AddComponent<BoxCollider>();
      // Matches the bare bodies, which Bullet creates without damping.
      box.AddComponent<Rigidbody>().SetAngularDrag(0);
    }
    physics = &PhysicsWorld3D::Current();
    // Keep every body awake, as in the bare scene.
    btCollisionObjectArray& objects = physics->scene().bullet().getCollisionObjectArray();
    // Reaches only objects already in Bullet's world, so it must come after all boxes are created.
    for (int i = 0; i < objects.size(); ++i)
      if (!objects[i]->isStaticObject()) objects[i]->forceActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  void Step() { physics->FixedStep(kStep); }
  int CastRays() {
    int hits = 0;
    // Length 20 from y = 10 ends at -10, as in the bare scene, so a ray that passes between stacks
    // still reaches the floor.
    for (int i = 0; i < kRays; ++i) hits += Physics::Raycast(RayOrigin(i), Vec3::down, 20.0f) ? 1 : 0;
    return hits;
  }
};

void BM_BareStep(benchmark::State& state) {
  BareScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_BareStep);

void BM_WrapperStep(benchmark::State& state) {
  WrapperScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_WrapperStep);

void BM_BareRaycasts(benchmark::State& state) {
  BareScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.CastRays());
}
BENCHMARK(BM_BareRaycasts);

void BM_WrapperRaycasts(benchmark::State& state) {
  WrapperScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.CastRays());
}
BENCHMARK(BM_WrapperRaycasts);

using Clock = std::chrono::steady_clock;

// Short alternating blocks let a slow spell of the machine fall on both sides. The caller picks
// repeats so that a block lasts far longer than a clock read.
template <class Bare, class Wrapped>
void Interleave(benchmark::State& state, Bare bare, Wrapped wrapped, int repeats) {
  double bareSeconds = 0, wrapperSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < repeats; ++i) bare();
    auto t1 = Clock::now();
    for (int i = 0; i < repeats; ++i) wrapped();
    auto t2 = Clock::now();
    bareSeconds += std::chrono::duration<double>(t1 - t0).count();
    wrapperSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  // Calls per side: 50 iterations of 20 repeats are 1,000, so 0.2 s in total comes out as 200
  // microseconds a call.
  const double n = static_cast<double>(state.iterations()) * repeats;
  state.counters["bare_us"] = bareSeconds / n * 1e6;
  state.counters["wrapper_us"] = wrapperSeconds / n * 1e6;
  state.counters["ratio"] = bareSeconds > 0 ? wrapperSeconds / bareSeconds : 0;
}

void BM_StepRatio(benchmark::State& state) {
  BareScene bare;
  WrapperScene wrapped;
  Interleave(state, [&] { bare.Step(); }, [&] { wrapped.Step(); }, 20);
}
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMillisecond);

void BM_RaycastRatio(benchmark::State& state) {
  BareScene bare;
  WrapperScene wrapped;
  // One call already casts 1,000 rays, so 2 repeats are enough where the step needs 20.
  Interleave(state, [&] { benchmark::DoNotOptimize(bare.CastRays()); },
             [&] { benchmark::DoNotOptimize(wrapped.CastRays()); }, 2);
}
BENCHMARK(BM_RaycastRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
