#pragma once
// What the spawner lays out and the snake meets: numbered blocks that cost a
// ball per hit from below and burst at zero, pickups that add balls, thin wall
// bars between columns, and the pooled burst effects.

#include "core/pool.h"
#include "engine/math/math.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "snake/spawner.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Collision2D;
class Collider2D;
}  // namespace engine

namespace Vordle {

class Block : public SpawnItem {
 public:
  engine::Ref<engine::TextMesh> valueTextComponent;
  engine::Ref<engine::SpriteRenderer> colorImage;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  // Plays the state "Hit" at each hit that leaves the block standing, at the float "speed".
  engine::Ref<engine::Animator> animator;

  int Value() const { return value; }
  // A different value, or the first one given, refreshes the text and colour.
  void SetValue(int v);
  float Extent() const override;
  void Hit();
  void Kill();

 private:
  void Refresh();
  int value = 0;
  bool shown_ = false;
};

// The contact rule: the ball pushes on the block's underside (the normal,
// from the ball towards the block, points up more than sideways).
bool IsHitFromBelow(engine::Vector2 normal);

class Block_Collider : public engine::Component {
 public:
  engine::Ref<Block> block;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override { Contact(collision); }
  void OnCollisionStay2D(const engine::Collision2D& collision) override { Contact(collision); }

 private:
  void Contact(const engine::Collision2D& collision);
};

class BlockColorManager : public engine::Component {
 public:
  float a = 1, hBegin = 0, hEnd = 180, s = 210, b = 210;
  int blockValueBegin = 1, blockValueEnd = 50;
  int BlockValueBegin() const { return blockValueBegin; }
  int BlockValueEnd() const { return blockValueEnd; }
  static BlockColorManager* Instance() { return instance.get(); }
  engine::Color GetBlockColor(int blockValue) const;
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BlockColorManager> instance;
};

class BallItem : public SpawnItem {
 public:
  engine::Ref<engine::TextMesh> valueTextComponent;
  engine::Ref<engine::Transform> top;
  int Value() const { return value; }
  void SetValue(int v);
  float Extent() const override;
  void Hit() { DestroyPoolInstance(); }

 private:
  int value = 0;
  bool shown_ = false;
};

class BallItem_Collider : public engine::Component {
 public:
  engine::Ref<BallItem> ballItem;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class Bar : public SpawnItem {
 public:
  engine::Ref<engine::Transform> imageRectTransform;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  float Height() const { return height; }
  void SetHeight(float h);
  float Width() const { return width; }
  void SetWidth(float w);
  float Extent() const override { return height / 2; }

 private:
  void Resize();
  float height = 2.1f, width = 0.16f;
};

class BlockFx : public UniPool::PoolInstance {
 public:
  engine::Ref<engine::ParticleSystem> particleSystemComponent;
  void Awake() override;
  void LateUpdate() override;
  void Play();
};

template <class T, class Self>
class ItemFactory : public UniPool::Pool<T> {
 public:
  engine::Ref<engine::Transform> root;
  static Self* Instance() { return instance.get(); }
  T* Create();
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<Self> instance;
};

class BlockFactory : public ItemFactory<Block, BlockFactory> {
 public:
  Block* CreateBlock() { return Create(); }
};
class BallItemFactory : public ItemFactory<BallItem, BallItemFactory> {
 public:
  BallItem* CreateBallItem() { return Create(); }
};
class BarFactory : public ItemFactory<Bar, BarFactory> {
 public:
  Bar* CreateBar() { return Create(); }
};
class BlockFxFactory : public ItemFactory<BlockFx, BlockFxFactory> {
 public:
  BlockFx* CreateBlockFx() { return Create(); }
};

}  // namespace Vordle

#include "core/static_instance.h"

namespace Vordle {

template <class T, class Self>
T* ItemFactory<T, Self>::Create() {
  T* item = this->CreatePoolInstance();
  if (item && root) item->transform().SetParent(root.get(), false);
  return item;
}

template <class T, class Self>
void ItemFactory<T, Self>::Awake() {
  if (!core::ClaimStaticInstance(instance, *static_cast<Self*>(this))) return;
  UniPool::Pool<T>::Awake();
}

template <class T, class Self>
void ItemFactory<T, Self>::OnDestroy() {
  core::ReleaseStaticInstance(instance, *static_cast<Self*>(this));
}

}  // namespace Vordle
