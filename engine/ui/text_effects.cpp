/*
 * Stores shadow and outline settings and works out where, and in what colour, a widget's shape is
 * repeated. Setters ignore an equal value and otherwise mark the object's graphic dirty through
 * Touch; drawing code collects the enabled effects with GetEffects.
 */
#include "engine/ui/text_effects.h"

#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Shadow::Touch() {
  if (Graphic* g = GetComponent<Graphic>()) g->SetAllDirty();
}

void Shadow::SetEffectColor(const Color& c) {
  if (effectColor_ == c) return;
  effectColor_ = c;
  Touch();
}

void Shadow::SetEffectDistance(const Vector2& d) {
  if (effectDistance_ == d) return;
  effectDistance_ = d;
  Touch();
}

void Shadow::SetUseGraphicAlpha(bool on) {
  if (useGraphicAlpha_ == on) return;
  useGraphicAlpha_ = on;
  Touch();
}

std::vector<Vector2> Shadow::Offsets() const {
  const Vector2 d = effectDistance_;
  if (!isOutline()) return {d};
  // A distance of (1, -1) yields the four diagonals (1, -1), (1, 1), (-1, -1) and (-1, 1).
  return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

Color Shadow::EffectColorFor(const Color& widgetColor) const {
  Color c = effectColor_;
  // An effect alpha of 0.5 under a widget at 0.5 becomes 0.25, so both fade together.
  if (useGraphicAlpha_) c.a *= widgetColor.a;
  return c;
}

std::vector<const Shadow*> GetEffects(const Graphic& graphic) {
  std::vector<const Shadow*> out;
  for (const Shadow* s : graphic.gameObject().GetComponents<Shadow>())
    if (s->enabled()) out.push_back(s);
  return out;
}

}  // namespace engine
