#pragma once
// The root of a screen-space interface, its scaler, and the canvas group
// that fades and switches off pointer input for a whole branch.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/render/draw_batch.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A root canvas covers the screen: its rectangle is the screen size divided
// by the scale factor, and its Transform sits at the screen's centre scaled by
// that factor, so every object below it has screen pixels as world position.
// A nested canvas is laid out as part of its parent; with overrideSorting it
// draws (and takes hits) by its own sortingOrder. A world-space canvas stays
// where its Transform puts it: its draw list is in world units, for a camera
// to draw, and it takes no screen pointer hits. Only objects with a
// RectTransform take part; a plain object's branch below a canvas is skipped.
class Canvas final : public Component {
 public:
  Canvas();
  ~Canvas() override;

  RectTransform& rectTransform() const { return *rectTransform_; }

  // A camera canvas behaves as an overlay; a world-space one is not placed on the screen.
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v);

  // Interface units to pixels: the scaler's factor on a root canvas, the root's below it.
  float scaleFactor() const;
  // For a root canvas without a scaler (or a constant-pixel scaler).
  void SetScaleFactor(float factor);

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Whether this canvas keeps its own draw list (a root, or a nested one that overrides sorting).
  bool drawsOwnList() const { return isRootCanvas() || overrideSorting_; }

  // After the last pass: the widgets drawn by this canvas, back to front.
  const std::vector<UiDrawItem>& drawList() const { return items_; }
  // Grows whenever the draw list's content changed from the pass before.
  uint64_t version() const { return version_; }
  // The draw list's triangles (engine/ui/ui_geometry.h), built when first asked
  // for after the list changed; headless frames never ask.
  const DrawBatchList& geometry() const;
  // How often geometry() has built them: a frame in which nothing changed builds nothing.
  uint64_t geometryBuilds() const { return geometry_.builds; }

  // Lays out every canvas now (the frame loop does it before input and drawing).
  static void ForceUpdateCanvases();

  // Internal: places a root canvas on a screen of this size.
  void PlaceOnScreen(const Vector2& screenSize, float dpi);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  friend class UiSystem;
  void Changed();
  RectTransform* rectTransform_;
  Ref<RectTransform> rectRef_;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float referencePixelsPerUnit_ = 100;
  float scaleFactor_ = 1;
  std::vector<UiDrawItem> items_, previousItems_;
  uint64_t version_ = 0;
  int64_t traversalIndex_ = 0;
  // Kept by the interface pass for a root canvas: lay out again, the branches
  // to lay out again (when not the whole), and the nested canvases with lists of their own.
  bool layoutDirty_ = true;
  std::vector<Ref<RectTransform>> dirtyBranches_;
  std::vector<Canvas*> nested_;
  uint64_t listPass_ = 0;  // the pass that last rebuilt this canvas's list
  uint64_t listGeneration_ = 0;  // grows whenever the list is begun afresh
  struct GeometryCache {
    DrawBatchList list;
    uint64_t version = ~0ull;  // of the draw list it was built from
    uint64_t epoch = 0;        // of the settings outside the list that shape it
    uint64_t builds = 0;
  };
  mutable GeometryCache geometry_;
};

// How a root canvas's scale follows the screen.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  CanvasScaler();

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  // ConstantPixelSize: the factor itself.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  // ScaleWithScreenSize: the resolution the layout was made for, and how the
  // screen's width and height are weighed against it (0 width, 1 height).
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& r);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // ConstantPhysicalSize: dots per inch the layout assumes, and the one used when the screen's is unknown.
  float defaultSpriteDPI() const { return defaultSpriteDpi_; }
  void SetDefaultSpriteDPI(float dpi) { defaultSpriteDpi_ = dpi; }
  float fallbackScreenDPI() const { return fallbackScreenDpi_; }
  void SetFallbackScreenDPI(float dpi) { fallbackScreenDpi_ = dpi; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // The canvas scale for a screen of this size and density.
  float ComputeScaleFactor(const Vector2& screenSize, float dpi) const;

 private:
  void Refresh();
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  float defaultSpriteDpi_ = 96;
  float fallbackScreenDpi_ = 96;
  float referencePixelsPerUnit_ = 100;
};

// Alpha, interaction and pointer blocking for a whole branch, multiplied (or
// and-ed) down through nested groups unless a group ignores its parents.
class CanvasGroup final : public Component, public ICanvasRaycastFilter {
 public:
  CanvasGroup();
  ~CanvasGroup() override;

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  bool IsRaycastLocationValid(const Vector2&, const Camera*) override { return blocksRaycasts_; }
  float* AnimatableFloat(std::string_view name) override;

  void OnEnable() override { SwitchesChanged(); }
  void OnDisable() override { SwitchesChanged(); }

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  // The widgets below hear of it at once, so they show their new state this frame.
  void SwitchesChanged();
  Ref<RectTransform> rectRef_;
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// What the canvas groups above an object (and the object's own) add up to, walked now.
CanvasGroupState ResolveCanvasGroups(const GameObject& object);

}  // namespace engine
