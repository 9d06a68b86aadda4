#pragma once
// The app-wide toast: a text for some seconds of scaled time, drawn above
// everything else. A later toast does not cancel the hide of an earlier one.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

class MyTipView final : public engine::Component {
 public:
  static MyTipView* instance() { return instance_.get(); }

  // The toast panel and its label.
  engine::Ref<engine::GameObject> toast;
  engine::Ref<engine::Text> lblText;

  // Where the toast may stand, in order of preference: anchors and anchored
  // positions of its rectangle. Shown, it takes the first place that covers no
  // control of the screen beneath, or the first place when every one covers
  // one; with none given it stays where the scene put it.
  struct Place {
    engine::Vector2 anchor;
    engine::Vector2 position;
  };
  std::vector<Place> places;

  // Nothing without an instance.
  static void ShowTips(const std::string& text, float seconds);
  void Show(const std::string& text, float seconds);

  bool showing() const;
  std::string text() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceClearOfControls();

  static inline engine::Ref<MyTipView> instance_;
};
