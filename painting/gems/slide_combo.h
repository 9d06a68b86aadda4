#pragma once
// What feeds the combo counter in this game: a slide that paints at least
// one new tile is a good hit; a slide over tiles already painted ends the
// run of hits, and a run of three or more is performed (praise, flash).

#include "engine/object/component.h"

namespace painting {

class PlintraPlayerController;
class Tile;

class SlideCombo : public engine::Component {
 public:
  void Start() override;

 private:
  void Listen();
  void OnSlideStarted();
  void OnSlideEnded();
  int PaintedTiles() const;

  engine::Ref<PlintraPlayerController> controller_;
  int paintedAtStart_ = 0;
};

}  // namespace painting
