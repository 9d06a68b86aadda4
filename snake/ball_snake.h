#pragma once
// The player's snake: a chain of pooled balls. The head is the only one with
// a physics body; every follower is laid each frame along the trail the head
// leaves, at a fixed spacing. A block hit costs the head ball; the last one
// lost ends the play; a continue launches a fresh snake where it died.

#include <vector>

#include "core/pool.h"
#include "engine/math/math.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "snake/game.h"

namespace engine {
class CircleCollider2D;
}

namespace Vordle {

class Ball;
class Block;
class BallSnake;
class Ball_MovementController;

class Ball : public UniPool::PoolInstance {
 public:
  engine::Ref<Ball_MovementController> movementController;
  engine::Ref<engine::CircleCollider2D> sphereCollider;
  engine::Ref<BallSnake> ballSnake;

  float Radius() const;
  BallSnake* GetBallSnake() const { return ballSnake.get(); }
  bool CanHit() const;
  // Hit sound, one point, an effect where the ball was, the snake loses it, back to the pool.
  void Hit(Block* block);
  // A ball handed out again is drawn where it stands, never where its last use drew it.
  void OnDestroy_Pool() override;
};

// On the ball's collider object: contacts find the ball through it.
class Ball_Collider : public engine::Component {
 public:
  engine::Ref<Ball> ball;
};

class BallManager : public engine::Component {
 public:
  static BallManager* Instance() { return instance.get(); }
  // Null once the stored ball has gone back to its pool.
  Ball* MainBall() const;
  void SetMainBall(Ball* ball);
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BallManager> instance;
  UniPool::PooledRef<Ball> mainBall;
};

class BallFactory : public UniPool::Pool<Ball> {
 public:
  engine::Ref<engine::Transform> ballsRoot;
  static BallFactory* Instance() { return instance.get(); }
  Ball* CreateBall();
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BallFactory> instance;
};

class BallFx : public UniPool::PoolInstance {
 public:
  engine::Ref<engine::ParticleSystem> particleSystemComponent;
  void Awake() override;
  void LateUpdate() override;
  // Starts the burst where the effect now stands.
  void Play();
};

class BallFxFactory : public UniPool::Pool<BallFx> {
 public:
  engine::Ref<engine::Transform> blockFxsRoot;
  static BallFxFactory* Instance() { return instance.get(); }
  BallFx* CreateBallFx();
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BallFxFactory> instance;
};

class BallSnake : public GameFramework::GameBehaviourSingletonTemplate<BallSnake> {
 public:
  int startBallCount = 5;
  float trailResolution = 0.1f;
  float spacing = 0.75f;

  int BallCount() const { return static_cast<int>(balls.size()); }
  Ball* MainBall() const { return mainBall.get(); }
  const std::vector<engine::Ref<Ball>>& Balls() const { return balls; }
  const std::vector<engine::Vector3>& Points() const { return points; }
  engine::Vector3 DeathPosition() const { return deathPosition; }
  Block* DeathBlock() const;

  bool CanHit(const Ball* ball) const { return !balls.empty() && balls.front().get() == ball; }
  bool Hit(Ball* ball, Block* block);
  void CreateBalls(int count);
  void CreateBalls() { CreateBalls(startBallCount); }
  void Give(int count) { CreateBalls(count); }
  // Any live balls go back to their pool first.
  void LaunchSnake(engine::Vector3 position);
  void UpdateSnake();
  // Lays the followers' drawn poses out from the head's drawn pose (see the .cpp).
  void DrawBody();
  void SetMainBall();

  void LateUpdate() override;

 protected:
  void OnLoadGame() override;
  void OnAwake() override;
  void OnAwakeEnd() override;

 private:
  void OnContinue();

  std::vector<engine::Ref<Ball>> balls;
  std::vector<engine::Vector3> points;
  UniPool::PooledRef<Ball> mainBall;
  engine::Vector3 deathPosition{0};
  UniPool::PooledRef<Block> deathBlock;
  core::ListenerId continueListener_ = 0;
};

class BallSnake_BallCounter : public engine::Component {
 public:
  engine::Ref<BallSnake> ballSnake;
  engine::Ref<engine::TextMesh> valueTextComponent;
  bool place = true;
  engine::Vector3 offset{0, 0.65f, 0};
  void LateUpdate() override;
};

}  // namespace Vordle
