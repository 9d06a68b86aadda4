#pragma once
// Effects drawn under a widget's own shape: a drop shadow at one offset, or
// an outline at four (the renderer draws the shape in effectColor there first).

#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {

class Graphic;

class Shadow : public Component {
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c);
  // Offset in widget units; an outline uses (±x, ±y).
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(const Vector2& d);
  // Multiplies the effect's alpha by the widget's.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on);
  virtual bool isOutline() const { return false; }

  void OnEnable() override { Touch(); }
  void OnDisable() override { Touch(); }

  // The offsets the shape is repeated at, in widget units.
  std::vector<Vector2> Offsets() const;
  // The colour to draw the effect in, for a widget drawn in `widgetColor`.
  Color EffectColorFor(const Color& widgetColor) const;

 private:
  // The widget is drawn anew: its drawn shape is kept until its content changes.
  void Touch();
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

class Outline final : public Shadow {
 public:
  bool isOutline() const override { return true; }
};

// The enabled effects on a widget's object, in component order.
std::vector<const Shadow*> GetEffects(const Graphic& graphic);

}  // namespace engine
