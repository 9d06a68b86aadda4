#pragma once
// Counts collected pick-ups by tag and keeps an on-screen counter (icon and
// outlined number) for each kind under the interface root named "Canvas".

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/physics3d/physics_types.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Transform;
class RectTransform;
}  // namespace engine

class ItemManager : public engine::Component, public engine::IControllerColliderHitHandler {
 public:
  struct ItemList {
    std::string itemTag = "Coin";
    engine::SpritePtr itemUI;
    // x, y: anchor offset in hundredths of the canvas; z: the counter's sibling index (truncated).
    engine::Vector3 uIPosition{7, 163, 1};
    engine::Vector2 uIScale{60, 60};
    std::string font;
    int fontSize = 72;
    int outlineSize = 19;  // tenths: 19 draws a 1.9 outline
    engine::Color fontColor = engine::Color::white();
    engine::Color outlineColor = engine::Color::black();
    std::string itemCountPrefix;
    std::string itemCountSuffix;
    bool useItemLimit = false;
    int maximumItemLimit = 0;
    // Leading zeros up to the limit's digit count (with the limit on only).
    bool addZerosBeforeItemCount = false;
    engine::Vector2 uITextPosition{0};
    int currentValue = 0;
    std::string itemCount;
    engine::Ref<engine::GameObject> item, text, itemHolder;
    engine::Vector2 anchorMin{0};
    // Kept for scenes that still set them; the counter layout does not read them.
    float textValueX = 0, textValueY = 0, textValueX2 = 0, textValueY2 = 0;
    engine::Vector2 textPos{0};
  };

  engine::Ref<engine::Transform> playerCamera;
  std::vector<ItemList> itemList{ItemList{}};

  // Every entry whose tag the object carries counts it, and the object is removed.
  void Collect(engine::GameObject& other);

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // The counter text of a count, as the entry formats it.
  static std::string FormatCount(const ItemList& entry);

 private:
  void BuildOrRefresh(size_t index);
  void Reanchor(ItemList& entry, engine::RectTransform& holder) const;
  engine::GameObject* Canvas();

  engine::Ref<engine::GameObject> canvas;
  // Counted this frame and waiting for the end-of-frame removal: later physics steps must not count them again.
  std::vector<engine::Ref<engine::GameObject>> collected_;
};
