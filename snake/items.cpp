/*
 * Resolves what happens when a ball meets a block or a pickup, and keeps blocks, pickups and bars
 * in step with their text, colour and collider. A block contact passes the filters in
 * Block_Collider, then goes to the movement manager, the ball and the block, in that order; the
 * block counts down and at zero leaves a burst effect and gives up its pool instance. Component
 * references are tested before use, so an item lacking one skips that part.
 */
#include "snake/items.h"

#include <cmath>

#include "core/components/hsb_color.h"
#include "core/numeric.h"
#include "engine/anim/animator.h"
#include "engine/physics2d/collider2d_base.h"
#include "engine/physics2d/collider2d_shapes.h"
#include "engine/physics2d/collision2d.h"
#include "engine/time/time.h"
#include "snake/ball_snake.h"
#include "snake/sound_snake.h"
#include "snake/movement.h"

namespace Vordle {

using engine::Vector2;
using engine::Vector3;

// ---- Block ----

bool IsHitFromBelow(Vector2 normal) { return normal.y > 0 && std::abs(normal.y) > std::abs(normal.x); }

float Block::Extent() const {
  const engine::BoxCollider2D* box = boxCollider.get();
  return box ? box->size().y / 2 : 0;
}

void Block::SetValue(int v) {
  // shown_ lets the first call through even when v equals the initial 0, so the text and colour
  // are drawn at least once.
  if (v == value && shown_) return;
  value = v;
  Refresh();
}

void Block::Refresh() {
  shown_ = true;
  if (engine::TextMesh* text = valueTextComponent.get()) text->SetText(std::to_string(value));
  if (engine::SpriteRenderer* image = colorImage.get()) {
    const BlockColorManager* colors = BlockColorManager::Instance();
    image->SetColor(colors ? colors->GetBlockColor(value) : engine::Color(0.8f, 0.3f, 0.3f, 1));
  }
}

void Block::Hit() {
  // A value of 1 drops to 0 and kills the block at once, without the hit animation or a refresh.
  value = core::SaturatingAdd(value, -1);
  if (value <= 0) {
    Kill();
    return;
  }
  if (engine::Animator* a = animator.get()) {
    a->SetEnabled(true);
    a->Play("Hit");
    // The speed depends on the delay set by NotifyBallHitBlock, so the manager must be told of the
    // hit before this runs.
    const BallMovementManager* m = BallMovementManager::Instance();
    a->SetFloat("speed", m ? m->BlockHitAnimationSpeed() : 1);
  }
  Refresh();
}

void Block::Kill() {
  if (BlockFxFactory* fxs = BlockFxFactory::Instance())
    if (BlockFx* fx = fxs->CreateBlockFx()) {
      fx->transform().SetPosition(transform().position());
      fx->Play();
    }
  DestroyPoolInstance();
}

void Block_Collider::Contact(const engine::Collision2D& collision) {
  Block* b = block.get();
  // Enter and stay contacts both arrive here, so a block already killed by another contact must be
  // turned away.
  if (!b || b->PoolInstanceIsDestroyed() || collision.contactCount() == 0) return;
  if (!IsHitFromBelow(collision.GetContact(0).normal)) return;
  const engine::Collider2D* other = collision.collider();
  const Ball_Collider* bc = other ? other->GetComponent<Ball_Collider>() : nullptr;
  Ball* ball = bc ? bc->ball.get() : nullptr;
  if (!ball || ball->PoolInstanceIsDestroyed() || !ball->CanHit()) return;
  if (BallMovementManager* m = BallMovementManager::Instance()) m->NotifyBallHitBlock(b);
  ball->Hit(b);
  b->Hit();
}

// ---- colours ----

void BlockColorManager::Awake() { core::ClaimStaticInstance(instance, *this); }
void BlockColorManager::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

// Maps the value linearly onto the hue range and clamps it at both ends. With the defaults, 1
// gives hue 0, 50 gives 180 degrees (0.5 after the division), and 80 also gives 180. An empty
// value range uses hBegin instead of dividing by zero.
engine::Color BlockColorManager::GetBlockColor(int v) const {
  const float span = static_cast<float>(blockValueEnd - blockValueBegin);
  const float t = span == 0 ? 0 : engine::Clamp01((static_cast<float>(v) - static_cast<float>(blockValueBegin)) / span);
  const float hue = engine::Lerp(hBegin, hEnd, t) / 360.0f;
  return HSBColor(hue, s / 255.0f, b / 255.0f, a).ToColor();
}

// ---- pickups ----

void BallItem::SetValue(int v) {
  if (v == value && shown_) return;
  value = v;
  shown_ = true;
  if (engine::TextMesh* text = valueTextComponent.get()) text->SetText(std::to_string(value));
}

float BallItem::Extent() const {
  const engine::Transform* t = top.get();
  return t ? t->localPosition().y : 0;
}

void BallItem_Collider::OnTriggerEnter2D(engine::Collider2D& other) {
  BallItem* item = ballItem.get();
  // Several balls can touch the pickup; this check makes it pay out once.
  if (!item || item->PoolInstanceIsDestroyed()) return;
  const Ball_Collider* bc = other.GetComponent<Ball_Collider>();
  Ball* ball = bc ? bc->ball.get() : nullptr;
  if (!ball || ball->PoolInstanceIsDestroyed()) return;
  if (SoundSnake* sound = SoundSnake::Instance()) sound->PlaySoundFXLoop(1);
  if (BallSnake* snake = ball->GetBallSnake()) snake->CreateBalls(item->Value());
  item->DestroyPoolInstance();
}

// ---- bars ----

void Bar::SetHeight(float h) {
  if (h == height) return;
  height = h;
  Resize();
}

void Bar::SetWidth(float w) {
  if (w == width) return;
  width = w;
  Resize();
}

// Image scale and collider size take the same numbers, so a change to either side updates both.
void Bar::Resize() {
  if (engine::Transform* image = imageRectTransform.get()) image->SetLocalScale({width, height, 1});
  if (engine::BoxCollider2D* box = boxCollider.get()) box->SetSize({width, height});
}

// ---- effects ----

void BlockFx::Awake() {
  // A looping system would stay alive, and LateUpdate waits for it to die before giving up the
  // instance.
  if (engine::ParticleSystem* p = particleSystemComponent.get()) p->main().loop = false;
}

void BlockFx::Play() {
  if (engine::ParticleSystem* p = particleSystemComponent.get()) p->Play();
}

void BlockFx::LateUpdate() {
  const engine::ParticleSystem* p = particleSystemComponent.get();
  if (!PoolInstanceIsDestroyed() && (!p || !p->IsAlive())) DestroyPoolInstance();
}

}  // namespace Vordle
