#pragma once
// Particles: emitted by time, bursts or Emit(n) from a shape, moved by their
// speed and gravity, aged out after their lifetime. Simulated by the
// RenderSystem once a frame (after LateUpdate) with the frame's scaled time,
// or the unscaled time when main().useUnscaledTime is set. The same seed
// gives the same particles.
//
// State: Play starts (or resumes) emission; Stop ends emission and the system
// stays playing until its last particle dies, then it is stopped. A
// non-looping system stops emitting after `duration`. IsAlive is true while
// it emits or has particles.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class RenderSystem;

// A value that is a constant or picked per use between two constants.
struct MinMaxCurve {
  enum class Mode { Constant, TwoConstants };
  Mode mode = Mode::Constant;
  float constantMin = 0, constantMax = 0;

  MinMaxCurve(float constant = 0) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
  float constant() const { return constantMax; }
  // `random01` in [0, 1] picks between the two constants.
  float Evaluate(float random01) const {
    return mode == Mode::Constant ? constantMax : LerpUnclamped(constantMin, constantMax, random01);
  }
};

struct MinMaxGradient {
  enum class Mode { Color, TwoColors };
  Mode mode = Mode::Color;
  Color colorMin = Color::white(), colorMax = Color::white();

  MinMaxGradient(const Color& c = Color::white()) : colorMin(c), colorMax(c) {}
  MinMaxGradient(const Color& a, const Color& b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
  Color color() const { return colorMax; }
  Color Evaluate(float random01) const { return mode == Mode::Color ? colorMax : Lerp(colorMin, colorMax, random01); }
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh };

struct Particle {
  Vector3 position{0};  // in simulation space (see ParticleSystem::simulationToWorldMatrix)
  Vector3 velocity{0};
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  Color startColor = Color::white();
  float rotation = 0;  // degrees about the view axis
  uint32_t randomSeed = 0;

  // 0 when born, 1 when it dies.
  float normalizedAge() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    MinMaxCurve startDelay = 0;  // seconds before emission starts
    MinMaxCurve startLifetime = 5;
    MinMaxCurve startSpeed = 5;  // units per second along the shape's direction
    MinMaxCurve startSize = 1;
    MinMaxCurve startRotation = 0;  // degrees
    MinMaxGradient startColor;
    MinMaxCurve gravityModifier = 0;  // times 9.81 units/s^2 downwards (world -y)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays whenever the object becomes active
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  };

  struct Burst {
    float time = 0;  // seconds into the cycle
    MinMaxCurve count = 30;
    int cycleCount = 1;  // 0 repeats for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1;

    Burst() = default;
    Burst(float t, MinMaxCurve c, int cycles = 1, float interval = 0.01f)
        : time(t), count(c), cycleCount(cycles), repeatInterval(interval) {}
  };

  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
    int burstCount() const { return static_cast<int>(bursts.size()); }
    void SetBursts(std::vector<Burst> b) { bursts = std::move(b); }
  };

  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float radiusThickness = 1;  // 1 emits from the whole volume, 0 from the surface
    float angle = 25;           // cone half-angle, degrees
    Vector3 scale{1, 1, 1};     // box size
    Vector3 position{0};
    Vector3 rotation{0};  // Euler degrees
    float randomDirectionAmount = 0;
  };

  // Multiplies each particle's start colour, from birth to death.
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::white(), end = Color::white();
  };
  // Multiplies each particle's start size, from birth to death.
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1, end = 1;
  };

  ParticleSystem();

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  ShapeModule& shape() { return shape_; }
  const ShapeModule& shape() const { return shape_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }
  SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
  const SizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }

  // withChildren: also the particle systems on descendant objects.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits at once, whatever the emission module says; a stopped system plays until they die.
  void Emit(int count);
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // With useAutoRandomSeed (the default) each Play from stopped takes a new
  // seed from the engine's Random; otherwise randomSeed is used every time.
  uint32_t randomSeed() const { return randomSeed_; }
  void SetRandomSeed(uint32_t seed) { randomSeed_ = seed; }
  bool useAutoRandomSeed() const { return useAutoRandomSeed_; }
  void SetUseAutoRandomSeed(bool a) { useAutoRandomSeed_ = a; }

  std::span<const Particle> particles() const { return particles_; }
  // Copies up to out.size() particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  void SetParticles(std::span<const Particle> in);
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  // Takes particle positions to world space: identity in world space, the
  // object's transform in local space.
  Matrix4x4 simulationToWorldMatrix() const;

  // One step of `dt` seconds (already scaled or not, as the caller decides).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Awake() override;

 private:
  // A copy has the modules and seed settings; it starts stopped, without particles.
  void AfterCopy() override;
  enum class State { Stopped, Playing, Paused };
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void Restart();
  void EmitOne();
  void RunEmission(float dt);
  float Random01();
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f) const;

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  ColorOverLifetimeModule colorOverLifetime_;
  SizeOverLifetimeModule sizeOverLifetime_;

  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0;
  float delayRemaining_ = 0;
  float emitAccumulator_ = 0;
  std::vector<int> burstCyclesFired_;
  std::vector<Particle> particles_;
  uint32_t randomSeed_ = 0;
  bool useAutoRandomSeed_ = true;
  uint32_t rng_ = 0;
  RenderSystem* registeredIn_ = nullptr;
};

// How a particle system's particles are drawn; added beside every ParticleSystem.
class ParticleSystemRenderer final : public Renderer {
 public:
  ParticleSystemRenderer();

  ParticleSystemRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(ParticleSystemRenderMode m) { renderMode_ = m; }
  // The mesh each particle draws in Mesh mode.
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  // Stretch mode: length = size * lengthScale + speed * velocityScale.
  float lengthScale() const { return lengthScale_; }
  void SetLengthScale(float s) { lengthScale_ = s; }
  float velocityScale() const { return velocityScale_; }
  void SetVelocityScale(float s) { velocityScale_ = s; }
  // The system on the same object, or null.
  ParticleSystem* system() const;
  Bounds bounds() const override;

 protected:
  void Join(RenderSystem& rs) override;
  void Leave(RenderSystem& rs) override;

 private:
  ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
  std::shared_ptr<Mesh> mesh_;
  float lengthScale_ = 2, velocityScale_ = 0;
  mutable Ref<ParticleSystem> system_;
};

}  // namespace engine
