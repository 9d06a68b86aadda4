#pragma once
// The border strip along the board's near edge, shown with the block tiles'
// look: it wears the level's light block material, so it fades into the
// background with the light walls on a won level.

#include <vector>

#include "engine/object/component.h"
#include "engine/render/renderer.h"

namespace painting {

class SouthBorder : public engine::Component {
 public:
  bool isLight = true;
  std::vector<engine::Ref<engine::Renderer>> renderers;

  void Init();
  void Start() override;

 private:
  // The strip is authored one tile long: its renderers are stretched along the board it was made for.
  void SpanBoard();
};

}  // namespace painting
