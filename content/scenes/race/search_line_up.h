#pragma once
// The opponent search's line-up as figures: each slot of the platform has a
// figure per character on a stage of its own, filmed into the platform. The
// figures stand where the interface lays the slots out and wear their
// runners' shirts; the stage shows while the platform does.
#include <vector>

#include "engine/object/component.h"

namespace engine {
class RectTransform;
}

namespace race::GameUI {
class SearchingPlayer;
}

namespace race::content {

class SearchLineUp final : public engine::Component {
 public:
  struct Slot {
    engine::Ref<GameUI::SearchingPlayer> ui;
    engine::Ref<engine::GameObject> stand;  // the slot's figures' parent on the stage
  };
  engine::Ref<engine::GameObject> stage;
  std::vector<Slot> slots;
  float worldPerPixel = 0.01f;  // stage units per interface unit across the platform

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace race::content
