#pragma once
// The rendering, camera and screen services the core framework calls, each
// reached through one replaceable function, so tests can put fakes in their
// place. The defaults use the engine's renderers, sprites, interface images
// and main camera.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/math.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace core::links {

// What the sprite sizing utilities read from an object's sprite renderer.
struct SpriteInfo {
  engine::Vector2 boundsSize{0};  // the sprite's bounds in units
  float pixelsPerUnit = 100;
  engine::Vector2 pivot{0};       // in sprite pixels
};

struct Services {
  // The object's sprite renderer's sprite; nothing without one.
  std::function<std::optional<SpriteInfo>(const engine::GameObject&)> sprite;
  // The object's interface image rectangle in its own local space; nothing without an image.
  std::function<std::optional<engine::Rect>(const engine::GameObject&)> imageRect;
  // The main camera's screen-to-world conversion (pixels from the bottom-left, z the distance).
  std::function<engine::Vector3(const engine::Vector3&)> screenToWorld;
  // The object's renderer's sorting order; false when it has no renderer.
  std::function<bool(engine::GameObject&, int order)> setSortingOrder;
  // The object's renderer's sorting layer (by name) and order; false when it has no renderer.
  std::function<bool(engine::GameObject&, std::string_view layer, int order)> setSortingLayer;
  // The render queue of the object's renderer's shared material, or of its own material instance.
  std::function<std::optional<int>(engine::GameObject&, bool shared)> renderQueue;
  std::function<void(engine::GameObject&, bool shared, int queue)> setRenderQueue;
  std::function<std::optional<int>(engine::Material&)> materialRenderQueue;
  std::function<void(engine::Material&, int queue)> setMaterialRenderQueue;
};

// The installed services; assign members to wire them.
Services& Current();
// Puts every default back (after a test's fakes).
void ResetToDefaults();

// The calls the core makes, each falling back to its default when unset.
std::optional<SpriteInfo> SpriteOf(const engine::GameObject& object);
std::optional<engine::Rect> ImageRectOf(const engine::GameObject& object);
engine::Vector3 ScreenToWorldPoint(const engine::Vector3& screen);
// A development line, kept for `duration` seconds: the engine's own (engine::Debug::DrawLine).
void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color, float duration);
bool SetSortingOrder(engine::GameObject& object, int order);
bool SetSortingLayer(engine::GameObject& object, std::string_view layer, int order);
std::optional<int> RenderQueue(engine::GameObject& object, bool shared);
void SetRenderQueue(engine::GameObject& object, bool shared, int queue);
std::optional<int> MaterialRenderQueue(engine::Material& material);
void SetMaterialRenderQueue(engine::Material& material, int queue);

}  // namespace core::links
