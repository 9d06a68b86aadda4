#pragma once
// What the desktop shows of the simulated ad service: a full-screen panel
// while an interstitial or rewarded video plays, with its close control, and
// a banner strip while a banner is shown. As a real ad does, a full-screen
// ad covers the app: the app hears it is paused, and no input reaches the
// game beneath; the ad's own close control and the back key still work.

#include <vector>

#include "engine/input/input_source.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/services/ad_mediation.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace app {

// Sits between the platform's input and the frame: while a full-screen ad
// shows, the frame gets no touches, clicks, keys or buttons; the presses are
// kept for the ad's own controls instead. (An in-app pop-up cannot hold input
// back here, since its own controls need it: see core/input/modal_input.h.)
class AdInputGate final : public engine::InputSource {
 public:
  explicit AdInputGate(engine::InputSource& inner) : inner_(inner) {}
  void Poll(int frame, float deltaTime, engine::InputSnapshot& next) override;

  // Where the player pressed (pixels, bottom-left origin) in the last frame
  // an ad held back, and whether the back key came.
  const std::vector<engine::Vector2>& heldBackPresses() const { return presses_; }
  bool heldBackBack() const { return back_; }

 private:
  engine::InputSource& inner_;
  std::vector<engine::Vector2> presses_;
  bool back_ = false;
};

class AdOverlay final : public engine::Component {
 public:
  // Builds the overlay on a kept object of its own. `gate` (may be null)
  // hands it the presses an ad held back from the game.
  static AdOverlay& Create(const AdInputGate* gate);

  void LateUpdate() override;

  // The ad layer's parts, for tests and screenshots.
  engine::GameObject* fullScreenPanel() const;
  engine::GameObject* closeControl() const;
  engine::GameObject* banner() const;
  const engine::Text* titleText() const { return title_.get(); }
  const engine::Text* countdownText() const { return countdown_.get(); }

 private:
  void Build();
  void Refresh(engine::AdMediation& ads);

  const AdInputGate* gate_ = nullptr;
  engine::Ref<engine::GameObject> panel_, close_, banner_;
  engine::Ref<engine::Text> title_, countdown_;
  engine::Ref<engine::RectTransform> closeRect_;
  engine::AdKind shown_ = engine::AdKind::None;
};

}  // namespace app
