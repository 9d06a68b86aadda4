#pragma once
// The plain ball's looks and sounds and its squash spring.

#include <memory>
#include <vector>

#include "core/layout/direction.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/render/renderer.h"

namespace painting {

class PlintraPlayerController;
class ThemeMaterials;
class Tile;

class PlayerView : public engine::Component {
 public:
  // Holds the trails drawn behind the ball; each move starts them afresh.
  engine::Ref<engine::Transform> trailRendererParent;
  engine::Ref<PlintraPlayerController> playerController;
  engine::Ref<engine::Renderer> ballRenderer;
  engine::Ref<engine::GameObject> movementParticles;
  engine::Ref<engine::GameObject> collisionParticles;
  bool SetupParticlesColorEnabled = true;
  bool SetupBallColorEnabled = true;

  void Init();
  void OnMovementStarted(Tile* start, Tile* end, EDirection direction);
  void OnMovementEnded(Tile* start, Tile* end);
  void SetupParticles();
  void SetupBallColor();

  void Start() override;

 private:
  engine::Ref<ThemeMaterials> _worldColorManager;
};

class PlayerSoundController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> onMovementStartedClip;
  std::vector<std::shared_ptr<engine::AudioClip>> collisionClip;
  engine::Ref<PlintraPlayerController> playerController;

  void OnMovementStarted(Tile* start, Tile* end, EDirection direction);
  void OnPlayerMovementEnded();
  void Start() override;
};

// The squash spring of a ball. A frame without time (time scale 0) is
// skipped: the velocity and the spring divide by the frame time.
struct SquashSpring {
  float Strength = 15;
  float Dampening = 0.3f;
  float VelocityStretch = 0;
  float _squash = 0;
  float _squashVelocity = 0;

  void Step(float speed, float dt);
};

// The speed and last axis of an object moving on the board, from one frame
// to the next. A frame without time gives no reading: dividing by it would
// leave NaN behind for good.
struct MotionTracker {
  bool Track(const engine::Vector3& position, float dt, float& speed);
  bool horizontal = true;
  engine::Vector3 _lastPosition{0};
  bool firstUpdate = true;
};

// Drives the spring from its object's motion and shows it as a flattening
// of `scaleTarget` along the last movement axis ("_Squash" and "_Radius" go
// to the renderer's property block for shaders that read them).
class SquashAndStretch : public engine::Component {
 public:
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<engine::Transform> scaleTarget;
  float CollisionRadius = 0.5f;
  SquashSpring spring;
  bool Test = false;
  float Squash = 0;

  void LateUpdate() override;
  bool horizontal() const { return motion_.horizontal; }

 private:
  MotionTracker motion_;
  bool rested_ = false;
  engine::Vector3 restScale_{1, 1, 1};
};

}  // namespace painting
