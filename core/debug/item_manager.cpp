/*
 * Turns physics contacts with tagged objects into counts and draws each count under the canvas.
 * The contact handlers all lead to Collect, which raises currentValue and removes the object.
 * FixedUpdate then applies the limit, formats the text and refreshes the interface, and LateUpdate
 * refreshes it once more without reformatting. The interface objects are built on demand over the
 * first passes and restyled from the entry on every later one.
 */
#include "core/debug/item_manager.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effects.h"

namespace {

constexpr int kInterfaceLayer = 5;

engine::GameObject& MakeUiObject(const std::string& name, engine::Transform& parent) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.SetLayer(kInterfaceLayer);
  go.AddComponent<engine::RectTransform>();
  go.transform().SetParent(&parent, false);
  // The scale is set once the parent is in place, so it is 1 relative to that parent.
  go.transform().SetLocalScale(engine::Vector3(1));
  return go;
}

}  // namespace

void ItemManager::Start() {
  // A camera assigned in the scene wins. Without one and without a main camera the reference stays
  // empty.
  if (!playerCamera)
    if (engine::Camera* main = engine::Camera::main()) playerCamera = &main->transform();
}

void ItemManager::Collect(engine::GameObject& other) {
  // Contacts that arrive while the component is disabled are dropped, and the object stays in the
  // scene.
  if (!enabled()) return;
  // References whose object is gone are dropped first, so the list holds only objects still
  // awaiting removal.
  std::erase_if(collected_, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  if (std::any_of(collected_.begin(), collected_.end(), [&](const auto& r) { return r.get() == &other; })) return;
  bool counted = false;
  // The loop does not stop at the first match: two entries with the same tag both count the
  // object.
  for (ItemList& entry : itemList) {
    if (!other.CompareTag(entry.itemTag)) continue;
    ++entry.currentValue;
    counted = true;
  }
  // An object that matches no entry is neither remembered nor removed.
  if (!counted) return;
  collected_.emplace_back(&other);
  engine::Destroy(&other);
}

void ItemManager::OnCollisionStay(const engine::Collision& collision) {
  if (engine::GameObject* other = collision.gameObject()) Collect(*other);
}

void ItemManager::OnTriggerStay(engine::Collider& other) { Collect(other.gameObject()); }

void ItemManager::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  if (hit.gameObject) Collect(*hit.gameObject);
}

std::string ItemManager::FormatCount(const ItemList& entry) {
  std::string digits = std::to_string(entry.currentValue);
  if (entry.useItemLimit && entry.addZerosBeforeItemCount) {
    // With a limit of 250 a count of 7 becomes "007". The size test also keeps the unsigned
    // subtraction from wrapping when the count has more digits than the limit.
    const size_t width = std::to_string(entry.maximumItemLimit).size();
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  }
  return digits;
}

void ItemManager::FixedUpdate() {
  for (size_t i = 0; i < itemList.size(); ++i) {
    ItemList& entry = itemList[i];
    // The limit is applied here and not in Collect, so with a limit of 10 currentValue can read 11
    // until the next fixed step. A limit left at 0 holds the count at 0.
    if (entry.useItemLimit) entry.currentValue = std::min(entry.currentValue, entry.maximumItemLimit);
    entry.itemCount = FormatCount(entry);
    BuildOrRefresh(i);
  }
}

void ItemManager::LateUpdate() {
  for (size_t i = 0; i < itemList.size(); ++i) BuildOrRefresh(i);
}

engine::GameObject* ItemManager::Canvas() {
  // The lookup by name repeats on each call until a canvas is found, and again if the found one is
  // destroyed.
  if (!canvas) canvas = engine::GameObject::Find("Canvas");
  return canvas.get();
}

void ItemManager::Reanchor(ItemList& entry, engine::RectTransform& holder) const {
  engine::Vector2 canvasSize(0);
  if (const engine::GameObject* root = canvas.get())
    if (const auto* rect = root->GetComponent<engine::RectTransform>()) canvasSize = rect->rect().size();
  // A canvas without a size yet adds no offset rather than an infinite one.
  auto perCanvas = [&](engine::Vector2 offset) {
    return engine::Vector2(canvasSize.x != 0 ? offset.x / canvasSize.x : 0, canvasSize.y != 0 ? offset.y / canvasSize.y : 0);
  };
  // A stored anchor close to zero counts as not taken yet and is replaced by the holder's current
  // one.
  if (glm::length(entry.anchorMin) < 1e-5f) entry.anchorMin = holder.anchorMin();
  // Offsets become fractions of the canvas: 96 on a canvas 1920 wide adds 0.05. Both offsets must
  // be read before they are zeroed below; once zero, they add nothing on later passes.
  entry.anchorMin += perCanvas(holder.offsetMin());
  const engine::Vector2 anchorMax = holder.anchorMax() + perCanvas(holder.offsetMax());
  // The shift from uIPosition goes into the anchor being set, not into entry.anchorMin: an x of 7
  // moves the left anchor by 0.07 of the canvas width.
  holder.SetAnchorMin(entry.anchorMin + engine::Vector2(entry.uIPosition.x, entry.uIPosition.y) / 100.0f);
  holder.SetAnchorMax(anchorMax);
  holder.SetOffsetMin(engine::Vector2(0));
  holder.SetOffsetMax(engine::Vector2(0));
  holder.SetPivot({0.5f, 0.5f});
}

void ItemManager::BuildOrRefresh(size_t index) {
  ItemList& entry = itemList[index];
  engine::GameObject* root = Canvas();
  if (!root) return;  // no interface root: nothing to show the counter on

  // A destroyed holder leaves its reference empty, so the next pass builds a new one.
  if (!entry.itemHolder) entry.itemHolder = &MakeUiObject(entry.itemTag + "Holder", root->transform());
  engine::GameObject& holder = *entry.itemHolder;
  auto* holderRect = holder.GetComponent<engine::RectTransform>();
  const int entries = static_cast<int>(itemList.size());

  // Size, sprite and position are applied again on each pass, so edits to the entry show at once.
  // Only this branch anchors the holder by uIPosition, so an entry with neither an icon object nor
  // a sprite is not moved by it.
  if (entry.item) {
    if (auto* rect = entry.item->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(entry.uIScale);
    if (auto* image = entry.item->GetComponent<engine::Image>()) image->SetSprite(entry.itemUI);
    holder.transform().SetSiblingIndex(static_cast<int>(entry.uIPosition.z));
    if (holderRect) Reanchor(entry, *holderRect);
  } else if (entry.itemUI && holder.ChildCount() < entries) {
    engine::GameObject& icon = MakeUiObject(entry.itemTag + "Image", holder.transform());
    icon.AddComponent<engine::Image>().SetSprite(entry.itemUI);
    auto* rect = icon.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(entry.uIScale);
    rect->SetAnchoredPosition(engine::Vector2(0));
    entry.item = &icon;
  }

  if (!entry.text) {
    // The child limits follow the length of the list. With one entry the icon is made while the
    // holder has no child, and the text while it has fewer than two.
    if (holder.ChildCount() < entries + 1) {
      engine::GameObject& label = MakeUiObject(entry.itemTag + "Text", holder.transform());
      label.AddComponent<engine::Text>();
      label.AddComponent<engine::Outline>();
      label.GetComponent<engine::RectTransform>()->SetAnchoredPosition(entry.uITextPosition);
      entry.text = &label;
    }
    // A new label gets its font, colour and text on the next pass, when entry.text is already set.
    return;
  }
  if (auto* label = entry.text->GetComponent<engine::Text>()) {
    label->SetFont(entry.font);
    label->SetFontSize(static_cast<float>(entry.fontSize));
    label->SetColor(entry.fontColor);
    label->SetText(entry.itemCountPrefix + entry.itemCount + entry.itemCountSuffix);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  }
  if (auto* outline = entry.text->GetComponent<engine::Outline>()) {
    outline->SetEffectColor(entry.outlineColor);
    const float distance = static_cast<float>(entry.outlineSize) / 10.0f;
    outline->SetEffectDistance({distance, distance});
  }
  if (auto* rect = entry.text->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(entry.uITextPosition);
}
