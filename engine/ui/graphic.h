#pragma once
// The base of every drawn widget: colour, whether pointer hits land on it,
// its renderer tint (which button transitions fade), and the size it would
// like in a layout.

#include <cstdint>
#include <string>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine {

class Canvas;
class CanvasRenderer;
// Internal: a renderer's tint changed, so its widget's item is painted again.
void RepaintGraphicOf(const CanvasRenderer& renderer);

// The per-widget tint and alpha that sit on top of the widget's own colour.
// Transitions and cross-fades change this, never the widget's colour.
class CanvasRenderer final : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& c);
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a);
  // A culled renderer is not drawn (pointer hits still land).
  bool cull() const { return cull_; }
  void SetCull(bool cull);

 private:
  Color color_ = Color::white();
  bool cull_ = false;
};

class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;

  RectTransform& rectTransform() const { return *rectTransform_; }
  CanvasRenderer& canvasRenderer() const { return *canvasRenderer_; }
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  Color color() const { return color_; }
  void SetColor(const Color& c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);
  // A material by name, for the renderer; empty is the default interface material.
  const std::string& material() const { return material_; }
  void SetMaterial(std::string name);

  // Fades the renderer tint to `target` over `duration` seconds (scaled time unless ignoreTimeScale).
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // Internal: advances a running fade; the interface system calls it once a frame.
  bool AdvanceFade(float scaledDelta, float unscaledDelta);

  // Place in its canvas's draw order after the last pass; -1 when not drawn.
  int depth() const { return depth_; }

  virtual UiDrawKind drawKind() const { return UiDrawKind::Other; }
  // Layout wishes in widget units; -1 flexible means none.
  virtual float preferredWidth() const { return 0; }
  virtual float preferredHeight() const { return 0; }
  virtual float minWidth() const { return 0; }
  virtual float minHeight() const { return 0; }
  // Sizes the rectangle to the content's natural size (a sprite's pixels, a texture's).
  virtual void SetNativeSize() {}

  // Grows with every change a renderer must redraw for.
  uint64_t contentVersion() const { return contentVersion_; }
  // The content changed (and so, maybe, the size a layout gives it).
  void SetAllDirty() { Changed(); }

  void OnEnable() override { SetAllDirty(); }
  void OnDisable() override { SetAllDirty(); }

 protected:
  void Changed();

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  friend class UiSystem;
  friend void RepaintGraphicOf(const CanvasRenderer&);
  void Repaint();
  RectTransform* rectTransform_;
  Ref<RectTransform> rectRef_;  // for the destructor, which may run after the RectTransform died
  CanvasRenderer* canvasRenderer_;
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  std::string material_;
  int depth_ = -1;
  uint64_t contentVersion_ = 0;
  // Where the last pass put this widget's item, so a colour change can patch it in place.
  Canvas* listCanvas_ = nullptr;
  uint64_t listEpoch_ = 0;
  uint64_t listPass_ = 0;
  bool repaintQueued_ = false;

  struct Fade {
    Color from, to;
    float duration = 0, elapsed = 0;
    bool ignoreTimeScale = false, useAlpha = true, useRGB = true;
    bool running = false;
  } fade_;
};

}  // namespace engine
