#pragma once
// The card game's panels are shown by alpha 1, pointer events on and local
// position (0, 0, 0), and hidden by alpha 0, pointer events off and a far
// local position. Other code tests "shown" by the alpha being exactly 1.

#include "engine/math/math.h"
#include "engine/ui/canvas.h"

namespace cards {

namespace solute_panel {

inline const engine::Vector3 kFar{10000, 10000, 0};

void Show(engine::CanvasGroup* group, const engine::Vector3& at = {0, 0, 0});
void Hide(engine::CanvasGroup* group, const engine::Vector3& far = kFar);
bool IsShown(const engine::CanvasGroup* group);

}  // namespace solute_panel

}  // namespace cards
