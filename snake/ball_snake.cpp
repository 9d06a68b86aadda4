#include "snake/ball_snake.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/physics2d/collider2d_shapes.h"
#include "snake/sound_snake.h"
#include "snake/items.h"
#include "snake/movement.h"
#include "snake/score_continue.h"

namespace Vordle {

using engine::Vector3;

namespace {

float TrailLength(const std::vector<Vector3>& trail) {
  float length = 0;
  for (size_t i = 0; i + 1 < trail.size(); ++i) length += glm::length(trail[i + 1] - trail[i]);
  return length;
}

// Walks the trail from its first point to points ever further along it, in one pass.
// Past the last point it carries straight on along the last segment: the trail is
// trimmed right behind the tail, and the path the head took goes on beyond it.
class TrailWalk {
 public:
  explicit TrailWalk(const std::vector<Vector3>& trail) : trail_(trail) {}

  // `distance` never less than at the call before.
  Vector3 PointAt(float distance) {
    if (trail_.empty()) return Vector3(0);
    if (distance <= 0) return trail_.front();
    for (; segment_ + 1 < trail_.size(); ++segment_) {
      const Vector3 d = trail_[segment_ + 1] - trail_[segment_];
      const float length = glm::length(d);
      if (length <= 0) continue;
      direction_ = d / length;
      if (distance <= start_ + length) return trail_[segment_] + direction_ * (distance - start_);
      start_ += length;
    }
    return trail_.back() + direction_ * (distance - start_);
  }

 private:
  const std::vector<Vector3>& trail_;
  size_t segment_ = 0;
  float start_ = 0;  // trail distance of the segment's first point
  Vector3 direction_{0};
};

}  // namespace

// ---- Ball ----

float Ball::Radius() const {
  const engine::CircleCollider2D* c = sphereCollider.get();
  return c ? c->radius() : 0;
}

bool Ball::CanHit() const {
  const BallMovementManager* m = BallMovementManager::Instance();
  if (m && m->isHitting) return false;
  const BallSnake* snake = ballSnake.get();
  return snake && snake->CanHit(this);
}

void Ball::Hit(Block* block) {
  if (SoundSnake* sound = SoundSnake::Instance()) sound->PlaySoundFXLoop(0);
  if (auto* score = GameFramework::SimpleGame::ScoreManager::Instance()) score->AddScore(1);
  if (BallFxFactory* fxs = BallFxFactory::Instance())
    if (BallFx* fx = fxs->CreateBallFx()) {
      fx->transform().SetPosition(transform().position());
      fx->Play();
    }
  if (BallSnake* snake = ballSnake.get()) snake->Hit(this, block);
  DestroyPoolInstance();
}

void Ball::OnDestroy_Pool() { transform().ClearDrawnPose(); }

// ---- BallManager ----

void BallManager::Awake() { core::ClaimStaticInstance(instance, *this); }
void BallManager::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

Ball* BallManager::MainBall() const { return mainBall.get(); }

void BallManager::SetMainBall(Ball* ball) {
  if (mainBall.get() == ball) return;
  if (Ball* old = mainBall.get()) old->onDestroyPoolInstance = nullptr;
  mainBall = ball;
  if (ball)
    ball->onDestroyPoolInstance = [self = engine::Ref<BallManager>(this), b = engine::Ref<Ball>(ball)] {
      BallManager* m = self.get();
      if (m && m->mainBall.get() == b.get()) m->mainBall.reset();
    };
}

// ---- factories and effects ----

void BallFactory::Awake() {
  if (!core::ClaimStaticInstance(instance, *this)) return;
  Pool<Ball>::Awake();
}
void BallFactory::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

Ball* BallFactory::CreateBall() {
  Ball* ball = CreatePoolInstance();
  if (ball && ballsRoot) ball->transform().SetParent(ballsRoot.get(), false);
  return ball;
}

void BallFx::Awake() {
  if (engine::ParticleSystem* p = particleSystemComponent.get()) p->main().loop = false;
}

void BallFx::Play() {
  if (engine::ParticleSystem* p = particleSystemComponent.get()) p->Play();
}

void BallFx::LateUpdate() {
  const engine::ParticleSystem* p = particleSystemComponent.get();
  if (!PoolInstanceIsDestroyed() && (!p || !p->IsAlive())) DestroyPoolInstance();
}

void BallFxFactory::Awake() {
  if (!core::ClaimStaticInstance(instance, *this)) return;
  Pool<BallFx>::Awake();
}
void BallFxFactory::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

BallFx* BallFxFactory::CreateBallFx() {
  BallFx* fx = CreatePoolInstance();
  if (fx && blockFxsRoot) fx->transform().SetParent(blockFxsRoot.get(), false);
  return fx;
}

// ---- BallSnake ----

Block* BallSnake::DeathBlock() const { return deathBlock.get(); }

void BallSnake::OnAwake() {
  GameBehaviourSingletonTemplate<BallSnake>::OnAwake();
  if (!IsTheInstance()) return;
  continueListener_ = GameFramework::SimpleGame::ContinueManager::onContinue.AddListener(this, &BallSnake::OnContinue);
}

void BallSnake::OnAwakeEnd() {
  GameFramework::SimpleGame::ContinueManager::onContinue.RemoveListener(continueListener_);
  GameBehaviourSingletonTemplate<BallSnake>::OnAwakeEnd();
}

void BallSnake::OnLoadGame() {
  if (IsTheInstance()) LaunchSnake(transform().position());
}

void BallSnake::OnContinue() {
  engine::Log::Info("OnContinue");
  LaunchSnake(deathPosition);
  if (Block* block = deathBlock.get()) block->Kill();
}

void BallSnake::CreateBalls(int count) {
  BallFactory* factory = BallFactory::Instance();
  if (!factory) return;
  for (int n = 0; n < count; ++n) {
    Ball* ball = factory->CreateBall();
    if (!ball) return;
    ball->ballSnake = this;
    if (Ball_MovementController* c = ball->movementController.get()) c->SetActive(false);
    balls.emplace_back(ball);
  }
}

void BallSnake::SetMainBall() {
  mainBall = balls.empty() ? nullptr : balls.front().get();
  if (BallManager* manager = BallManager::Instance()) manager->SetMainBall(mainBall.get());
  // The head's drawing belongs to its body from now on; the pose it was drawn at as a
  // follower would otherwise ride along until its body's first step.
  if (Ball* head = mainBall.get()) head->transform().ClearDrawnPose();
  if (Ball* head = mainBall.get())
    if (Ball_MovementController* c = head->movementController.get()) {
      c->SetActive(true);
      c->SetEnabled(true);
    }
}

void BallSnake::LaunchSnake(Vector3 position) {
  // Balls still out (a relaunch in the middle of a play) go back to their pool, never leak.
  for (const auto& ref : balls)
    if (Ball* b = ref.get(); b && !b->PoolInstanceIsDestroyed()) b->DestroyPoolInstance();
  points.clear();
  balls.clear();
  CreateBalls(startBallCount);
  SetMainBall();
  Ball* head = mainBall.get();
  if (!head) return;
  if (Ball_MovementController* c = head->movementController.get())
    c->SetPosition_Physical(position);
  else
    head->transform().SetPosition(position);
  points = {head->transform().position(), head->transform().position()};
}

void BallSnake::UpdateSnake() {
  // The head of the layout is mainBall: inside a hit it is still the lost
  // ball, moved to P, so the trail and the followers start from there.
  const Ball* head = mainBall.get();
  if (points.empty() || !head) return;
  points[0] = head->transform().position();
  if (points.size() == 1) {
    points.push_back(points[0]);
  } else {
    const Vector3 d = points[0] - points[1];
    if (glm::dot(d, d) >= trailResolution * trailResolution) points.insert(points.begin() + 1, points[0]);
  }
  float needed = spacing;
  size_t j = 1;
  size_t lastSegmentEnd = 0;
  for (size_t i = 0; i + 1 < points.size() && j < balls.size(); ++i) {
    lastSegmentEnd = i + 1;
    float L = glm::length(points[i + 1] - points[i]);
    if (L <= 0) continue;
    const Vector3 dir = (points[i + 1] - points[i]) / L;
    Vector3 cursor = points[i];
    while (needed <= L && j < balls.size()) {
      cursor += dir * needed;
      L -= needed;
      if (Ball* b = balls[j].get()) b->transform().SetPosition(cursor);
      ++j;
      needed = spacing;
    }
    needed -= L;
  }
  for (; j < balls.size(); ++j)
    if (Ball* b = balls[j].get()) b->transform().SetPosition(points.back());
  if (points.size() > lastSegmentEnd + 1) points.resize(lastSegmentEnd + 1);
}

bool BallSnake::Hit(Ball* ball, Block* block) {
  if (!CanHit(ball)) return false;
  UpdateSnake();
  const Vector3 H = ball->transform().position();
  balls.erase(balls.begin());
  ball->transform().ClearDrawnPose();
  if (balls.empty()) {
    deathPosition = H;
    deathBlock = block;
    if (GameFramework::Game* game = GameFramework::Game::Instance()) game->GameOver();
    return true;
  }
  const Ball* next = balls.front().get();
  const Vector3 N = next ? next->transform().position() : H;
  const Vector3 diff = H - N;
  const float len = glm::length(diff);
  const Vector3 dir = len > 0 ? diff / len : Vector3(0);
  size_t run = 0;
  while (run < points.size() && glm::dot(dir, points[run] - N) > 0) ++run;
  const size_t c = run == 0 ? 0 : run - 1;
  const Vector3 P(H.x, N.y, N.z);
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(c));
  if (!points.empty()) points[0] = P;
  if (Ball_MovementController* mc = ball->movementController.get())
    mc->SetPosition_Physical(P);
  else
    ball->transform().SetPosition(P);
  UpdateSnake();
  SetMainBall();
  return true;
}

// The head is drawn between its last two physics steps (engine/physics/body_smoothing.h),
// up to a step behind where it is simulated, while UpdateSnake lays the followers out from
// the simulated head. Drawn that way the first gap would change every frame. So every
// follower is drawn as far back along the trail as the drawn head lags: the whole body is
// drawn from the same moment of the head's path, with the game's own spacing, while the
// simulated poses that collide and score stay as they are.
void BallSnake::DrawBody() {
  const Ball* head = mainBall.get();
  if (!head || points.empty()) return;
  const Vector3 simulated = points[0];
  const Vector3 drawn = head->transform().drawnPosition();
  if (glm::length(drawn - simulated) < 1e-6f) {
    for (size_t k = 1; k < balls.size(); ++k)
      if (Ball* b = balls[k].get()) b->transform().ClearDrawnPose();
    return;
  }
  Vector3 tailwards(0);
  for (size_t i = 1; i < points.size(); ++i)
    if (const float d = glm::length(points[i] - simulated); d > 0) {
      tailwards = (points[i] - simulated) / d;
      break;
    }
  const float lag = glm::dot(drawn - simulated, tailwards);
  const float length = TrailLength(points);
  // Balls still stacked on the trail's last point (just launched or just picked up) stand
  // there on screen too: that point is where the trail really ends.
  const bool stacked = spacing * static_cast<float>(balls.size() - 1) > length;
  TrailWalk walk(points);
  for (size_t k = 1; k < balls.size(); ++k) {
    Ball* b = balls[k].get();
    if (!b) continue;
    float along = std::min(spacing * static_cast<float>(k), length) + lag;
    if (stacked) along = std::min(along, length);
    b->transform().SetDrawnPose(walk.PointAt(along), b->transform().rotation());
  }
}

void BallSnake::LateUpdate() {
  GameFramework::Game* game = GameFramework::Game::Instance();
  if (game && !game->IsGameOver()) {
    UpdateSnake();
    DrawBody();
  }
}

void BallSnake_BallCounter::LateUpdate() {
  const BallSnake* snake = ballSnake.get();
  engine::TextMesh* text = valueTextComponent.get();
  if (!snake || !text) return;
  const bool show = snake->BallCount() > 0;
  text->gameObject().SetActive(show);
  if (!show) return;
  text->SetText(std::to_string(snake->BallCount()));
  if (const Ball* head = snake->MainBall(); place && head) {
    transform().SetPosition(head->transform().position() + offset);
    // Drawn beside the head where the head is drawn, so it rides with it smoothly.
    transform().SetDrawnPose(head->transform().drawnPosition() + offset, transform().rotation());
  } else {
    transform().ClearDrawnPose();
  }
}

}  // namespace Vordle
