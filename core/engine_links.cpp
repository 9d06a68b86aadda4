/*
 * Routes sprite, camera, sorting and material requests through a table of replaceable functions
 * held in one static Services object. Apart from DrawLine, which calls the engine directly, the
 * public functions look up their member on every call, so a replacement takes effect at once. An
 * empty member gives a neutral result: nothing, false, the input point or no action.
 */
#include "core/engine_links.h"

#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace core::links {

namespace {

// Null when the object has no renderer, which both callers test for. A change made through the
// shared material reaches whatever else uses it, while shared false works on the renderer's own
// instance.
std::shared_ptr<engine::Material> MaterialOf(engine::GameObject& object, bool shared) {
  auto* renderer = object.GetComponent<engine::Renderer>();
  if (!renderer) return nullptr;
  return shared ? renderer->sharedMaterial() : renderer->material();
}

Services EngineServices() {
  Services s;
  s.sprite = [](const engine::GameObject& object) -> std::optional<SpriteInfo> {
    auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    // A renderer with no sprite assigned counts as no sprite at all, which also guards the
    // dereference below.
    if (!renderer || !renderer->sprite()) return std::nullopt;
    const engine::Sprite& sprite = *renderer->sprite();
    const engine::Vector3 size = sprite.bounds().size();
    return SpriteInfo{{size.x, size.y}, sprite.pixelsPerUnit(), sprite.pivot()};
  };
  s.imageRect = [](const engine::GameObject& object) -> std::optional<engine::Rect> {
    if (!object.GetComponent<engine::Image>()) return std::nullopt;
    auto* rect = object.GetComponent<engine::RectTransform>();
    // An image without a RectTransform still yields a value, a default Rect, so an empty optional
    // means only that there is no image.
    return rect ? rect->rect() : engine::Rect{};
  };
  s.screenToWorld = [](const engine::Vector3& screen) {
    // Without a camera there is nothing to convert with; the point is handed back.
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
  };
  s.setSortingOrder = [](engine::GameObject& object, int order) {
    auto* renderer = object.GetComponent<engine::Renderer>();
    if (renderer) renderer->SetSortingOrder(order);
    return renderer != nullptr;
  };
  s.setSortingLayer = [](engine::GameObject& object, std::string_view layer, int order) {
    auto* renderer = object.GetComponent<engine::Renderer>();
    if (!renderer) return false;
    // A string_view does not convert to std::string implicitly, so the copy is spelled out.
    renderer->SetSortingLayerName(std::string(layer));
    renderer->SetSortingOrder(order);
    return true;
  };
  s.renderQueue = [](engine::GameObject& object, bool shared) -> std::optional<int> {
    auto material = MaterialOf(object, shared);
    // The optional type is written out because int and nullopt have no common type for the
    // conditional.
    return material ? std::optional<int>(material->renderQueue()) : std::nullopt;
  };
  s.setRenderQueue = [](engine::GameObject& object, bool shared, int queue) {
    if (auto material = MaterialOf(object, shared)) material->SetRenderQueue(queue);
  };
  s.materialRenderQueue = [](engine::Material& material) -> std::optional<int> { return material.renderQueue(); };
  s.setMaterialRenderQueue = [](engine::Material& material, int queue) { material.SetRenderQueue(queue); };
  return s;
}

}  // namespace

Services& Current() {
  // Built on the first call, so it is ready even if used during static initialisation. Callers get
  // a reference, and members they assign stay in place until replaced or reset.
  static Services services = EngineServices();
  return services;
}

// Assigns into the existing object, so references taken earlier from Current() stay valid and see
// the defaults.
void ResetToDefaults() { Current() = EngineServices(); }

std::optional<SpriteInfo> SpriteOf(const engine::GameObject& object) {
  const auto& f = Current().sprite;
  return f ? f(object) : std::nullopt;
}

std::optional<engine::Rect> ImageRectOf(const engine::GameObject& object) {
  const auto& f = Current().imageRect;
  return f ? f(object) : std::nullopt;
}

engine::Vector3 ScreenToWorldPoint(const engine::Vector3& screen) {
  const auto& f = Current().screenToWorld;
  // The unchanged point is also what the default gives without a main camera.
  return f ? f(screen) : screen;
}

void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color, float duration) {
  engine::Debug::DrawLine(from, to, color, duration);
}

bool SetSortingOrder(engine::GameObject& object, int order) {
  const auto& f = Current().setSortingOrder;
  // False covers both an unset function and an object without a renderer; the caller cannot tell
  // them apart.
  return f && f(object, order);
}

bool SetSortingLayer(engine::GameObject& object, std::string_view layer, int order) {
  const auto& f = Current().setSortingLayer;
  return f && f(object, layer, order);
}

std::optional<int> RenderQueue(engine::GameObject& object, bool shared) {
  const auto& f = Current().renderQueue;
  return f ? f(object, shared) : std::nullopt;
}

void SetRenderQueue(engine::GameObject& object, bool shared, int queue) {
  // Calling an empty std::function throws, so an unset member is tested first and the request is
  // dropped.
  if (const auto& f = Current().setRenderQueue) f(object, shared, queue);
}

std::optional<int> MaterialRenderQueue(engine::Material& material) {
  const auto& f = Current().materialRenderQueue;
  return f ? f(material) : std::nullopt;
}

void SetMaterialRenderQueue(engine::Material& material, int queue) {
  if (const auto& f = Current().setMaterialRenderQueue) f(material, queue);
}

}  // namespace core::links
