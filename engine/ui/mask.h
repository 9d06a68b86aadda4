#pragma once
// Clipping: everything below a masking object is drawn, and takes pointer
// hits, only inside the masking object's rectangle (a scroll view's viewport).

#include "engine/object/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RectMask2D final : public Component {
 public:
  RectMask2D();
  ~RectMask2D() override;
  // Switching the clip on or off changes what the pass draws.
  void OnEnable() override { MarkLayoutChanged(*this); }
  void OnDisable() override { MarkLayoutChanged(*this); }

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  Ref<RectTransform> rectRef_;
};

// The same rectangle clip; the object's own graphic is drawn only with showMaskGraphic.
class Mask final : public Component {
 public:
  Mask();
  ~Mask() override;
  void OnEnable() override { MarkLayoutChanged(*this); }
  void OnDisable() override { MarkLayoutChanged(*this); }
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; MarkLayoutChanged(*this); }

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  Ref<RectTransform> rectRef_;
  bool showMaskGraphic_ = true;
};

}  // namespace engine
