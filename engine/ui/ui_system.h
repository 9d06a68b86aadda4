#pragma once
// The per-world interface service: knows every RectTransform and canvas,
// lays the canvases out and builds their draw lists once a frame (and on
// demand), advances cross-fades, and answers pointer hit tests.
//
// Draw order, which is also hit order reversed: canvases by sortingOrder,
// ties in hierarchy order; inside a canvas, depth-first hierarchy order
// (a later sibling draws over an earlier one).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/world.h"
#include "engine/ui/ui_draw.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Transform;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;  // the canvas whose list holds the widget
  Vector2 screenPosition{0};
};

class UiSystem final : public Subsystem {
 public:
  // The current world's, or null when it has no interface.
  static UiSystem* Current();

  int order() const override { return 900; }
  void Animate(float dt) override;
  void Render() override { Rebuild(); }

  void Register(RectTransform& rt);
  void Unregister(RectTransform& rt);
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  RectTransform* RectOf(const Transform* transform) const;
  // Grows whenever a RectTransform comes or goes, so cached child lists know to refresh.
  uint64_t registryVersion() const { return registryVersion_; }

  // Lays out every active canvas on the current screen and rebuilds the draw lists.
  void Rebuild();
  // Canvases with their own draw list, in draw order (back to front), after the last Rebuild.
  const std::vector<Canvas*>& canvasesInDrawOrder() const { return drawOrder_; }
  // Grows whenever any canvas's drawing changed in a Rebuild.
  uint64_t version() const { return version_; }

  // Every widget under the screen point that accepts pointer hits, topmost first (after the last Rebuild).
  std::vector<UiRaycastHit> RaycastAll(const Vector2& screenPoint) const;
  // The topmost such widget, or an empty hit.
  UiRaycastHit Raycast(const Vector2& screenPoint) const;

  // Internal: a graphic started a cross-fade.
  void StartFade(Graphic& graphic);

 private:
  struct VisitState;
  // `placed`: the root canvas, already laid over the screen.
  void Visit(RectTransform& rt, const Rect& parentRect, VisitState state, Canvas* target, bool placed);
  bool PassesFilters(const UiDrawItem& item, const Vector2& screenPoint) const;
  // Rebuilds when the lists date from an earlier frame, whose destroyed widgets are gone by now.
  void EnsureBuilt() const;
  static void BeginList(Canvas& canvas);

  std::unordered_map<const Transform*, RectTransform*> rects_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> drawOrder_;
  std::vector<Ref<Graphic>> fading_;
  uint64_t version_ = 0;
  uint64_t registryVersion_ = 1;
  int64_t traversal_ = 0;
  int builtFrame_ = -1;
  bool built_ = false;
};

}  // namespace engine
