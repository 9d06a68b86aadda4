/*
 * Runs particle systems in a test world and compares particle counts and states with values worked
 * out from 1/64 s frames. MakeSystem supplies a stopped system with a fixed seed; a test
 * configures it, starts it with Play, Emit or activation, and steps the world. The distinction
 * that matters throughout is that a system can still be playing, and so alive, after it has
 * stopped emitting, until its last particle dies.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  // A system that is configured while stopped, as a scene would have it.
  ParticleSystem& MakeSystem(const std::string& name = "Fx", Transform* parent = nullptr) {
    // With a parent the object is created beneath it; otherwise it is created at the top of the
    // world.
    GameObject& go = parent ? GameObject::Create(name, *parent) : tw.Create(name);
    auto& ps = go.AddComponent<ParticleSystem>();
    // The system is stopped and emptied first, so that nothing is emitted under the default
    // settings before a test has applied its own.
    ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.main().playOnAwake = false;
    // The automatic seed has to be off for the fixed one to give repeatable runs.
    ps.SetUseAutoRandomSeed(false);
    ps.SetRandomSeed(1234);
    return ps;
  }
  testing::TestWorld tw;  // 1/64 s frames
};

TEST_F(ParticleTest, RateOverTimeGivesAnExactCountAndStopLetsParticlesDie) {
  ParticleSystem& ps = MakeSystem();
  ps.main().startLifetime = 0.5f;
  ps.emission().rateOverTime = 16;
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive());
  // 16 frames at 16 particles a second is 0.25 * 16 = 4.
  tw.Step(16);  // a quarter second: 4 particles, none old enough to die
  EXPECT_EQ(ps.particleCount(), 4);
  tw.Step(48);  // one second in all: 16 born, those older than 0.5 s gone
  EXPECT_EQ(ps.particleCount(), 8);

  ps.Stop();
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "still playing while particles live";
  EXPECT_TRUE(ps.IsAlive());
  // An eighth of a second is two birth intervals of 1/16 s, so the two oldest of the 8 particles
  // die and none replace them.
  tw.Step(8);
  EXPECT_EQ(ps.particleCount(), 6) << "no new particles after Stop";
  // 40 frames since Stop is 0.625 s, longer than the 0.5 s lifetime, so even the youngest particle
  // is gone.
  tw.Step(32);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_TRUE(ps.isStopped());
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  // Nearly every setting is a range, so that a difference in the order or number of random draws
  // would show in the results.
  auto configure = [](ParticleSystem& ps) {
    ps.main().startLifetime = MinMaxCurve(0.2f, 1.5f);
    ps.main().startSpeed = MinMaxCurve(1, 4);
    ps.main().startSize = MinMaxCurve(0.1f, 0.3f);
    ps.main().startColor = MinMaxGradient(Color::red(), Color::yellow());
    ps.main().gravityModifier = 0.5f;
    ps.shape().shapeType = ParticleSystemShapeType::Sphere;
    ps.emission().rateOverTime = MinMaxCurve(20, 60);
    ps.emission().SetBursts({ParticleSystem::Burst(0.1f, MinMaxCurve(5, 15), 3, 0.2f)});
  };
  ParticleSystem& a = MakeSystem("A");
  ParticleSystem& b = MakeSystem("B");
  ParticleSystem& c = MakeSystem("C");
  // Set before Play, so that c runs on the new seed from its first particle.
  c.SetRandomSeed(99);
  for (ParticleSystem* ps : {&a, &b, &c}) {
    configure(*ps);
    ps->Play();
  }
  tw.Step(90);
  ASSERT_GT(a.particleCount(), 0);
  // Asserted because the loop indexes both lists with the same i.
  ASSERT_EQ(a.particleCount(), b.particleCount());
  bool differs = c.particleCount() != a.particleCount();
  for (int i = 0; i < a.particleCount(); ++i) {
    const Particle& p = a.particles()[i];
    const Particle& q = b.particles()[i];
    // Exact equality is intended: the same seed and the same steps must repeat every operation,
    // not merely come close.
    EXPECT_EQ(p.position, q.position);
    EXPECT_EQ(p.velocity, q.velocity);
    EXPECT_EQ(p.remainingLifetime, q.remainingLifetime);
    EXPECT_EQ(p.startColor, q.startColor);
    // One differing position is enough, and c may hold fewer particles than a, hence the bound.
    if (!differs && i < c.particleCount()) differs = c.particles()[i].position != p.position;
  }
  EXPECT_TRUE(differs) << "another seed gives other particles";

  // Replaying from stopped with the fixed seed repeats the run.
  const std::vector<Particle> first(a.particles().begin(), a.particles().end());
  // Clearing matters: particles left over from the first run would be counted along with those of
  // the second.
  a.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  a.Play();
  tw.Step(90);
  ASSERT_EQ(a.particleCount(), static_cast<int>(first.size()));
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(a.particles()[i].position, first[i].position);
}

TEST_F(ParticleTest, NonLoopingBurstLivesFromItsFirstFrameUntilItsParticlesDie) {
  ParticleSystem& ps = MakeSystem();
  ps.main().loop = false;
  ps.main().duration = 0.25f;
  ps.main().startLifetime = 0.5f;
  // MakeSystem turned this off; here the activation below has to start the system without a call
  // to Play.
  ps.main().playOnAwake = true;
  ps.emission().rateOverTime = 0;
  // With no steady rate, the 12 particles at time 0 are the only ones.
  ps.emission().SetBursts({ParticleSystem::Burst(0, 12)});
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);  // as a pooled effect is shown
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive()) << "alive before its first simulated frame";
  tw.Step();
  EXPECT_EQ(ps.particleCount(), 12);
  // 17 frames is 0.266 s: past the 0.25 s duration but short of the 0.5 s lifetime, so emission
  // has ended and all 12 still live.
  tw.Step(16);
  EXPECT_FALSE(ps.isEmitting()) << "a non-looping system stops emitting after its duration";
  EXPECT_TRUE(ps.IsAlive());
  EXPECT_EQ(ps.particleCount(), 12);
  // 33 frames is 0.516 s, just past the lifetime.
  tw.Step(16);
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, AliveWithChildrenCountsDescendantSystems) {
  ParticleSystem& parent = MakeSystem("Parent");
  ParticleSystem& child = MakeSystem("Child", &parent.transform());
  child.main().startLifetime = 1;
  parent.Play();  // plays the child too
  EXPECT_TRUE(child.isPlaying());
  // The false limits the stop to the parent, so the child keeps playing and alone makes
  // IsAlive(true) hold.
  parent.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent.IsAlive(false));
  EXPECT_TRUE(parent.IsAlive(true));
  // Without arguments Stop reaches the child as well, even though the parent has already stopped.
  parent.Stop();
  // 70 frames is 1.09 s, enough for a particle born just before the stop to outlive its 1 s.
  tw.Step(70);
  EXPECT_FALSE(parent.IsAlive(true));
}

TEST_F(ParticleTest, EmitPauseClearAndTheParticleCap) {
  ParticleSystem& ps = MakeSystem();
  ps.main().startLifetime = 1;
  ps.main().maxParticles = 5;
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_TRUE(ps.isPlaying()) << "emitted particles play out on a stopped system";
  EXPECT_FALSE(ps.isEmitting());
  // 3 + 10 would be 13; the cap keeps 5 and the excess is dropped.
  ps.Emit(10);
  EXPECT_EQ(ps.particleCount(), 5);

  ps.Pause();
  EXPECT_TRUE(ps.isPaused());
  // 1.56 s would outlast the 1 s lifetime if time still ran for the particles.
  tw.Step(100);
  EXPECT_EQ(ps.particleCount(), 5) << "paused particles do not age";
  ps.Play();
  // One frame more than the lifetime. Play only resumes the paused particles here and does not
  // start emission, or the count would not reach 0.
  tw.Step(65);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());

  ps.Emit(2);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
  ParticleSystem& local = MakeSystem("Local");
  ParticleSystem& world = MakeSystem("World");
  world.main().simulationSpace = ParticleSystemSimulationSpace::World;
  for (ParticleSystem* ps : {&local, &world}) {
    // Without speed or shape the particle starts at the emitter's origin and stays there, so only
    // the simulation space can move it.
    ps->main().startSpeed = 0;
    ps->shape().enabled = false;
    ps->Emit(1);
  }
  // Moved after emission: the local particle is carried along, while the world-space one keeps the
  // place where it was born.
  for (ParticleSystem* ps : {&local, &world}) ps->transform().SetPosition({5, 0, 0});
  tw.Step();
  // Particle positions are in the system's own simulation space, so they need this matrix before
  // the two can be compared.
  const auto worldPos = [](const ParticleSystem& ps) {
    return Vector3(ps.simulationToWorldMatrix() * Vector4(ps.particles()[0].position, 1));
  };
  EXPECT_EQ(worldPos(local), Vector3(5, 0, 0));
  EXPECT_EQ(worldPos(world), Vector3(0, 0, 0));
}

TEST_F(ParticleTest, GravityPullsDownInWorldSpace) {
  ParticleSystem& ps = MakeSystem();
  ps.transform().SetRotation(Euler(0, 0, 90));  // gravity is the world's, not the emitter's
  ps.main().startSpeed = 0;
  // Well beyond the one second simulated, so particles()[0] still exists at the end.
  ps.main().startLifetime = 10;
  ps.main().gravityModifier = 1;
  ps.shape().enabled = false;
  ps.Emit(1);
  tw.Step(64);
  const Vector3 p(ps.simulationToWorldMatrix() * Vector4(ps.particles()[0].position, 1));
  // Semi-implicit Euler over 64 steps of 1/64 s: 9.81 * dt^2 * 64 * 65 / 2.
  EXPECT_NEAR(p.y, -9.81f * 64 * 65 / 2 / (64.0f * 64.0f), 1e-3f);
  // The emitter is turned by 90 degrees, so gravity taken along its own axes would show up as
  // movement in x.
  EXPECT_NEAR(p.x, 0, 1e-4f);
}

TEST_F(ParticleTest, ARendererIsAddedAndListedForDrawing) {
  ParticleSystem& ps = MakeSystem();
  auto* r = ps.GetComponent<ParticleSystemRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->system(), &ps);
  const auto renderers = RenderSystem::Current().particleRenderers();
  // Exactly one entry: a renderer listed twice would be drawn twice.
  EXPECT_EQ(std::count(renderers.begin(), renderers.end(), r), 1);
}

}  // namespace
}  // namespace engine
