/*
 * Each of these behaviours acts on its own transform or game object, on its first frame or on
 * every frame, and shares no state with the others.
 */
#include "core/components/scene_components.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"

void FollowTransform::UpdatePosition() {
  if (_target) transform().SetPosition(_target->position());
}

void Rotate::Update() {
  // Speed times real seconds: at the default -100, a frame of 0.02 s turns it by -2 degrees.
  transform().Rotate(engine::Vector3(0, 0, engine::Time::unscaledDeltaTime() * loaderRotationSpeed),
                     engine::Space::Self);
}

void TranslateUp::Update() { transform().Translate(engine::Vec3::up * moveUpPower, engine::Space::Self); }

void SelfDestroy::Start() { engine::Destroy(&gameObject(), time); }

void AutoDestroyParticleSystem::Update() {
  auto* particles = GetComponent<engine::ParticleSystem>();
  if (particles && !particles->IsAlive(true)) engine::Destroy(&gameObject());
}

void DisableOnStart::Start() { gameObject().SetActive(false); }
