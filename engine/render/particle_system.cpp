/*
 * Emits, ages and moves particles on the CPU, and gives their renderer a world-space box. Play,
 * Stop, Pause and Clear change a small state machine, for the children too if asked; Simulate
 * advances a system while it is Playing. Whether it still emits is tracked apart from that state,
 * so a system that has stopped emitting keeps Playing until its last particle dies. Random choices
 * in emission come from one seeded counter, so the order of draws is part of what a seed
 * reproduces.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/random/random.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// A counter-based generator: the same seed replays the same draws.
uint32_t Mix(uint32_t x) {
  // Every step here can be undone (xor-shifts and odd multipliers), so different inputs always
  // give different outputs.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Keeps the top 24 bits, which a float holds exactly. Both ends are reachable: 0 gives 0 and
// 16777215 gives 1.
float To01(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777215.0f); }

}  // namespace

ParticleSystem::ParticleSystem() = default;

float ParticleSystem::Random01() {
  rng_ += 0x9E3779B9U;
  return To01(Mix(rng_));
}

void ParticleSystem::Awake() {
  if (!GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
}

// A copy keeps its settings but starts stopped and empty. It has not joined a render system
// itself, so the copied pointer must go, or OnDisable would act on it.
void ParticleSystem::AfterCopy() {
  Component::AfterCopy();
  state_ = State::Stopped;
  emitting_ = false;
  time_ = delayRemaining_ = emitAccumulator_ = 0;
  burstCyclesFired_.clear();
  particles_.clear();
  rng_ = 0;
  registeredIn_ = nullptr;
}

// Remembers the system it joined, so OnDisable leaves that same one even if Current() has changed.
// With playOnAwake set, every enable starts the effect again, not just the first.
void ParticleSystem::OnEnable() {
  registeredIn_ = &RenderSystem::Current();
  registeredIn_->particleSystemList().Add(this);
  if (main_.playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
  if (registeredIn_) registeredIn_->particleSystemList().Remove(this);
  registeredIn_ = nullptr;
  particles_.clear();
  emitting_ = false;
  state_ = State::Stopped;
}

// Visits this system first, then searches below each child, so it is not met twice. The const_cast
// lets the const IsAlive share the walk; its callback therefore must only read.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) const {
  f(const_cast<ParticleSystem&>(*this));
  if (!withChildren) return;
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i)
    for (ParticleSystem* ps : t.GetChild(i)->gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

// Seeds before drawing the start delay, so a fixed seed reproduces the delay as well.
void ParticleSystem::Restart() {
  if (useAutoRandomSeed_) randomSeed_ = Random::NextUInt();
  rng_ = randomSeed_;
  time_ = 0;
  emitAccumulator_ = 0;
  burstCyclesFired_.assign(emission_.bursts.size(), 0);
  delayRemaining_ = std::max(main_.startDelay.Evaluate(Random01()), 0.0f);
  emitting_ = true;
  state_ = State::Playing;
}

// Only a stopped system is reseeded. A paused one resumes where it was, even if it was merely
// letting its last particles die, and one already emitting is left alone.
void ParticleSystem::PlaySelf() {
  switch (state_) {
    case State::Paused:
      state_ = State::Playing;
      break;
    case State::Stopped:
      Restart();
      break;
    case State::Playing:
      if (!emitting_) {
        // Emission starts a new cycle; the particles still in flight stay.
        time_ = 0;
        emitAccumulator_ = 0;
        burstCyclesFired_.assign(emission_.bursts.size(), 0);
        delayRemaining_ = std::max(main_.startDelay.Evaluate(Random01()), 0.0f);
        emitting_ = true;
      }
      break;
  }
}

// With particles still in flight the state is kept, so Simulate can age them out and then run the
// stop action. With none left the system is Stopped at once.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
  if (particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.gameObject().activeInHierarchy()) ps.PlaySelf();
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    // A stopped system is not paused, so a later Play restarts it in full.
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    if (!ps.emitting_) ps.state_ = State::Stopped;
  });
}

// A system waiting out its start delay counts as alive, because emitting_ is already set.
bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  ForSelfAndChildren(withChildren,
                     [&](ParticleSystem& ps) { alive = alive || ps.emitting_ || !ps.particles_.empty(); });
  return alive;
}

// Leaves emitting_ alone: a stopped system turns Playing just to move these particles and stops
// again once they die. Reseeding happens only from Stopped, so a running sequence is not
// disturbed.
void ParticleSystem::Emit(int count) {
  if (count <= 0 || !gameObject().activeInHierarchy()) return;
  if (state_ == State::Stopped) {
    if (useAutoRandomSeed_) randomSeed_ = Random::NextUInt();
    rng_ = randomSeed_;
  }
  for (int i = 0; i < count; ++i) EmitOne();
  if (state_ == State::Stopped && !particles_.empty()) state_ = State::Playing;
}

// At the particle limit the request is dropped before any random draw. Otherwise position and
// direction are built in the shape's space, turned and offset by the shape, and finally taken to
// world space if the simulation runs there.
void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
  Vector3 pos(0), dir(0, 0, 1);
  auto onSphere = [this] {
    // Bands of equal height on a sphere have equal area, so an even z gives an even spread of
    // directions.
    const float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * kPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(a), r * std::sin(a), z);
  };
  if (shape_.enabled) {
    const float thick = Clamp01(shape_.radiusThickness);
    switch (shape_.shapeType) {
      case ParticleSystemShapeType::Sphere:
      case ParticleSystemShapeType::Hemisphere: {
        dir = onSphere();
        if (shape_.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::abs(dir.z);
        // Volume grows with the cube of the radius, hence the cube root: at full thickness a draw
        // of 0.125 lands at half the radius, which encloses an eighth of the volume. Thickness 0
        // puts every particle on the surface.
        pos = dir * (shape_.radius * Lerp(1.0f - thick, 1.0f, std::cbrt(Random01())));
        break;
      }
      case ParticleSystemShapeType::Cone:
      case ParticleSystemShapeType::Circle: {
        const float a = Random01() * 2.0f * kPi;
        const float inner = (1.0f - thick) * (1.0f - thick);
        // Area grows with the square of the radius, so the draw is made between squared radii.
        // Thickness 0.5 gives inner 0.25, and the results run from 0.5 to 1.
        const float unit = std::sqrt(Lerp(inner, 1.0f, Random01()));
        const Vector2 onDisc(std::cos(a) * unit, std::sin(a) * unit);
        pos = Vector3(onDisc * shape_.radius, 0);
        if (shape_.shapeType == ParticleSystemShapeType::Circle) {
          dir = Normalized(Vector3(onDisc, 0));
          // The exact centre has no outward direction, so +x stands in.
          if (dir == Vector3(0)) dir = Vector3(1, 0, 0);
        } else {
          // Particles at the rim leave at the cone's angle, those at the centre straight ahead.
          const float spread = std::tan(Clamp(shape_.angle, 0.0f, 89.9f) * kDeg2Rad);
          // At 45 degrees spread is 1: a rim particle leaves at 45 degrees, one halfway out at
          // about 27. The clamp below 90 keeps the tangent finite.
          dir = Normalized(Vector3(onDisc * spread, 1));
        }
        break;
      }
      case ParticleSystemShapeType::Box:
        // Scale is the full edge length: draws of 0 and 1 land half of it to either side of the
        // centre.
        pos = (Vector3(Random01(), Random01(), Random01()) - Vector3(0.5f)) * shape_.scale;
        dir = Vector3(0, 0, 1);
        break;
    }
    if (shape_.randomDirectionAmount > 0) {
      const Vector3 mixed = Lerp(dir, onSphere(), Clamp01(shape_.randomDirectionAmount));
      // Opposite directions can cancel out when mixed; the unmixed one is then kept.
      if (SqrMagnitude(mixed) > 1e-12f) dir = Normalized(mixed);
    }
    if (shape_.rotation != Vector3(0)) {
      const Quaternion q = Euler(shape_.rotation);
      pos = q * pos;
      dir = q * dir;
    }
    // Added after the rotation, so the offset itself is not turned.
    pos += shape_.position;
  }

  Particle p;
  p.startLifetime = std::max(main_.startLifetime.Evaluate(Random01()), 0.0001f);
  p.remainingLifetime = p.startLifetime;
  const float speed = main_.startSpeed.Evaluate(Random01());
  p.startSize = main_.startSize.Evaluate(Random01());
  p.startColor = main_.startColor.Evaluate(Random01());
  p.rotation = main_.startRotation.Evaluate(Random01());
  // Gives the particle a seed of its own, from which Simulate derives its gravity modifier again
  // at each step without storing it.
  p.randomSeed = Mix(rng_ += 0x9E3779B9U);
  // World particles are fixed in the world at birth and do not follow the emitter afterwards. The
  // direction is only rotated, so the object's scale does not change the speed.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
    pos = transform().TransformPoint(pos);
    dir = transform().rotation() * dir;
  }
  p.position = pos;
  p.velocity = dir * speed;
  particles_.push_back(p);
}

// Splits dt at cycle ends. With duration 1, time_ 0.9 and dt 0.3, it emits for 0.1, wraps to 0 and
// emits for the remaining 0.2.
void ParticleSystem::RunEmission(float dt) {
  float remaining = dt;
  if (delayRemaining_ > 0) {
    // A delay of 0.5 and a dt of 0.2 leave 0.3 to wait; once the delay runs out, the rest of dt
    // goes to emission.
    if (remaining < delayRemaining_) {
      delayRemaining_ -= remaining;
      return;
    }
    remaining -= delayRemaining_;
    delayRemaining_ = 0;
  }
  // Shorter cycles would make the loop below spin.
  const float duration = std::max(main_.duration, 0.05f);
  // The burst list may have changed length since the cycle began; bursts that keep their index
  // keep their count.
  if (burstCyclesFired_.size() != emission_.bursts.size()) burstCyclesFired_.resize(emission_.bursts.size(), 0);
  while (remaining > 0 && emitting_) {
    const float step = std::min(remaining, duration - time_);
    const float end = time_ + step;
    if (emission_.enabled) {
      // The fraction carries over: rate 10 over 0.25 s makes 2.5, so 2 are emitted and 0.5 waits,
      // and the next such step emits 3.
      emitAccumulator_ += std::max(emission_.rateOverTime.Evaluate(Random01()), 0.0f) * step;
      const int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= static_cast<float>(n);
      for (int i = 0; i < n; ++i) EmitOne();
      for (size_t b = 0; b < emission_.bursts.size(); ++b) {
        const Burst& burst = emission_.bursts[b];
        const float interval = std::max(burst.repeatInterval, 0.0001f);
        int& fired = burstCyclesFired_[b];
        // A cycleCount of 0 or less repeats until the cycle ends.
        while (burst.cycleCount <= 0 || fired < burst.cycleCount) {
          const float at = burst.time + static_cast<float>(fired) * interval;
          // The end is exclusive, so a burst due exactly there waits for the next step. One due at
          // or past the duration does not fire in this cycle.
          if (at >= end || at >= duration) break;
          // Counted before the probability roll, so a failed roll uses up its repeat. Probability
          // 1 never fails, since a draw cannot exceed 1.
          ++fired;
          if (Random01() > burst.probability) continue;
          const int count = std::max(0, static_cast<int>(std::lround(burst.count.Evaluate(Random01()))));
          for (int i = 0; i < count; ++i) EmitOne();
        }
      }
    }
    time_ = end;
    remaining -= step;
    if (time_ >= duration) {
      if (main_.loop) {
        time_ = 0;
        std::fill(burstCyclesFired_.begin(), burstCyclesFired_.end(), 0);
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
}

// Survivors are aged and moved before emission, so new particles first move on the next step.
void ParticleSystem::Simulate(float dt) {
  if (state_ != State::Playing) return;
  dt *= main_.simulationSpeed;
  // Written this way round so that NaN is refused too.
  if (!(dt > 0)) return;

  Vector3 gravity(0, -kGravity, 0);
  // Local particles are turned by the object when drawn; undoing that rotation here keeps gravity
  // pointing down in the world.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = glm::inverse(transform().rotation()) * gravity;
  std::erase_if(particles_, [dt](Particle& p) {
    p.remainingLifetime -= dt;
    return p.remainingLifetime <= 0;
  });
  for (Particle& p : particles_) {
    // The same seed gives the same draw each step, so a particle's place within the modifier's
    // range stays fixed for life.
    const float modifier = main_.gravityModifier.Evaluate(To01(Mix(p.randomSeed ^ 0x5bd1e995U)));
    // Velocity changes first and the move uses the new value: from rest, with modifier 1 and dt
    // 0.1, it becomes -0.981 and the particle drops 0.0981.
    p.velocity += gravity * (modifier * dt);
    p.position += p.velocity * dt;
  }
  if (emitting_) RunEmission(dt);

  if (!emitting_ && particles_.empty()) {
    // Set before the stop action, which may disable or destroy the object and so has to come last.
    state_ = State::Stopped;
    switch (main_.stopAction) {
      case ParticleSystemStopAction::None:
        break;
      case ParticleSystemStopAction::Disable:
        gameObject().SetActive(false);
        break;
      case ParticleSystemStopAction::Destroy:
        Destroy(&gameObject());
        break;
    }
  }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

// Replaces all particles without applying maxParticles. A stopped system starts Playing to move
// them but does not begin emitting.
void ParticleSystem::SetParticles(std::span<const Particle> in) {
  particles_.assign(in.begin(), in.end());
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (state_ == State::Stopped && !particles_.empty()) state_ = State::Playing;
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetime_.enabled) return p.startColor;
  return p.startColor * Lerp(colorOverLifetime_.start, colorOverLifetime_.end, p.normalizedAge());
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetime_.enabled) return p.startSize;
  // With start size 2, a curve from 1 to 0 and a normalizedAge of 0.5, the result is 1.
  return p.startSize * Lerp(sizeOverLifetime_.start, sizeOverLifetime_.end, p.normalizedAge());
}

Matrix4x4 ParticleSystem::simulationToWorldMatrix() const {
  // World particles already hold world positions, so the identity leaves them unchanged.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::World) return Matrix4x4(1);
  return transform().localToWorldMatrix();
}

ParticleSystemRenderer::ParticleSystemRenderer() { SetSharedMaterial(Material::DefaultParticleMaterial()); }

ParticleSystem* ParticleSystemRenderer::system() const {
  if (!system_) system_ = GetComponent<ParticleSystem>();
  return system_.get();
}

Bounds ParticleSystemRenderer::bounds() const {
  ParticleSystem* ps = system();
  if (!ps || ps->particleCount() == 0) return Renderer::bounds();
  const Matrix4x4 m = ps->simulationToWorldMatrix();
  // Starts from a particle's position, not a default box, so the world origin is not pulled in.
  Bounds b{Vector3(m * Vector4(ps->particles()[0].position, 1)), Vector3(0)};
  for (const Particle& p : ps->particles()) {
    const Vector3 w(m * Vector4(p.position, 1));
    // Pads by half the current size on every axis, so the box covers more than the centres.
    const float h = ps->CurrentSize(p) * 0.5f;
    b.Encapsulate(w - Vector3(h));
    b.Encapsulate(w + Vector3(h));
  }
  return b;
}

void ParticleSystemRenderer::Join(RenderSystem& rs) { rs.particleRendererList().Add(this); }
void ParticleSystemRenderer::Leave(RenderSystem& rs) { rs.particleRendererList().Remove(this); }

}  // namespace engine
