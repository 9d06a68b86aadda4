/*
 * Shows the ad service's state over the game and keeps the player's input for the ad while a
 * full-screen one is up. On each poll the gate sets presses and the back key aside, then blanks
 * the snapshot the game will read. Later in the frame the overlay takes what was set aside, asks
 * the service to close the ad if the player wanted that, and brings its panels in line with the
 * service. Gate and overlay each ask the service what is showing, so neither has to tell the
 * other.
 */
#include "app/ad_overlay.h"

#include <cmath>
#include <string>

#include "content/scenes/shell/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {

namespace ui = shell::ui;

void AdInputGate::Poll(int frame, float deltaTime, engine::InputSnapshot& next) {
  inner_.Poll(frame, deltaTime, next);
  // Emptied on every poll, so a press counts for one frame only and cannot close a later ad.
  presses_.clear();
  back_ = false;
  if (engine::Services::ads().showing() == engine::AdKind::None) return;
  // Only touches that begin now count: a finger already down when the ad appears does not press
  // its close control.
  for (const engine::Touch& t : next.touches)
    if (t.phase == engine::TouchPhase::Began) presses_.push_back(t.position);
  if (next.mouseButtonDown[0]) presses_.push_back(next.mousePosition);
  // Copied before the snapshot's own flag is cleared below.
  back_ = next.backPressed;
  // Nothing of it reaches the game: the ad covers the app.
  next.touches.clear();
  next.mouseButtonDown = {};
  next.mouseButtonHeld = {};
  next.mouseButtonUp = {};
  next.mouseScrollDelta = {0, 0};
  next.keysDown.reset();
  next.keysHeld.reset();
  next.keysUp.reset();
  next.buttonsDown.clear();
  next.buttonsHeld.clear();
  next.buttonsUp.clear();
  // The axis names stay in the map and only their values go to zero.
  for (auto& [name, value] : next.axes) value = 0;
  for (auto& [name, value] : next.axesRaw) value = 0;
  next.backPressed = false;
}

AdOverlay& AdOverlay::Create(const AdInputGate* gate) {
  engine::GameObject& root = engine::GameObject::Create("DesktopAdOverlay");
  // The object survives scene loads, so an ad or banner can stay up while the scene changes.
  engine::DontDestroyOnLoad(root);
  AdOverlay& overlay = root.AddComponent<AdOverlay>();
  // Not owned: the gate has to outlive the overlay, which reads it in LateUpdate.
  overlay.gate_ = gate;
  overlay.Build();
  return overlay;
}

void AdOverlay::Build() {
  engine::GameObject& root = gameObject();
  // Above every screen of every game.
  ui::MakeCanvas(root, 30000);
  engine::RectTransform& canvas = *root.GetComponent<engine::RectTransform>();

  engine::Image& panel = ui::Panel(canvas, "FullScreenAd", engine::Color(0.06f, 0.06f, 0.1f, 0.97f));
  ui::Stretch(panel.rectTransform());
  panel_ = &panel.gameObject();
  engine::RectTransform& p = panel.rectTransform();
  title_ = &ui::Label(ui::Place(engine::CreateUiObject("Title", p), {0.5f, 0.85f}, {0, 0}, {500, 80}), "Text",
                      "Advertisement", 44);
  engine::Image& creative = ui::Panel(p, "Creative", engine::Color(0.95f, 0.75f, 0.2f, 1));
  ui::Place(creative.rectTransform(), {0.5f, 0.5f}, {0, 20}, {420, 420});
  ui::Label(creative.rectTransform(), "Text", "Your ad here", 40, engine::Color(0.15f, 0.1f, 0.05f, 1));
  countdown_ = &ui::Label(ui::Place(engine::CreateUiObject("Countdown", p), {0.5f, 0.2f}, {0, 0}, {500, 60}), "Text",
                          "", 30, engine::Color(0.85f, 0.85f, 0.9f, 1));
  // The button gets no action here. The gate blanks the presses that would click it, so LateUpdate
  // tests them against closeRect_ instead.
  engine::Button& close = ui::MakeButton(p, "Close", "X", engine::Color(0.8f, 0.2f, 0.2f, 1), {});
  engine::RectTransform& closeRect = *close.GetComponent<engine::RectTransform>();
  ui::Place(closeRect, {1, 1}, {-50, -50}, {72, 72});
  close_ = &close.gameObject();
  closeRect_ = &closeRect;
  // Has to start hidden: shown_ starts as None, and Refresh switches the panel only when the kind
  // of ad changes.
  panel.gameObject().SetActive(false);

  engine::Image& banner = ui::Panel(canvas, "Banner", engine::Color(0.95f, 0.95f, 0.98f, 1));
  ui::BottomStrip(banner.rectTransform(), 100);
  // Presses on the strip pass to whatever lies beneath, as the game keeps running under a banner.
  banner.SetRaycastTarget(false);
  ui::Label(banner.rectTransform(), "Text", "Advertisement - banner", 26, engine::Color(0.2f, 0.2f, 0.3f, 1));
  banner_ = &banner.gameObject();
  banner.gameObject().SetActive(false);
}

engine::GameObject* AdOverlay::fullScreenPanel() const { return panel_.get(); }
engine::GameObject* AdOverlay::closeControl() const { return close_.get(); }
engine::GameObject* AdOverlay::banner() const { return banner_.get(); }

// Closing comes before Refresh, so that an ad which ends at once also leaves the screen, and the
// app resumes, in the same frame.
void AdOverlay::LateUpdate() {
  engine::AdMediation& ads = engine::Services::ads();
  // The player's own controls of the ad: the close control, or the back key once it may close.
  if (gate_ && ads.showing() != engine::AdKind::None && ads.CanClose()) {
    bool closing = gate_->heldBackBack();
    if (const engine::RectTransform* rect = closeRect_.get())
      for (const engine::Vector2& press : gate_->heldBackPresses())
        closing = closing || engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, press);
    if (closing) ads.Close();
  }
  Refresh(ads);
}

void AdOverlay::Refresh(engine::AdMediation& ads) {
  const engine::AdKind showing = ads.showing();
  // The pause goes out only when the screen turns from no ad to some ad or back. None to
  // RewardedVideo sends true and the return to None sends false, while one kind of ad straight
  // after another changes just the title.
  if (showing != shown_) {
    // A full-screen ad pauses the app beneath, as leaving it for the ad would.
    if (engine::World* world = engine::World::CurrentOrNull())
      if ((shown_ == engine::AdKind::None) != (showing == engine::AdKind::None))
        world->BroadcastApplicationPause(showing != engine::AdKind::None);
    shown_ = showing;
    if (engine::GameObject* panel = panel_.get()) panel->SetActive(showing != engine::AdKind::None);
    if (engine::Text* title = title_.get())
      title->SetText(showing == engine::AdKind::RewardedVideo ? "Rewarded video" : "Advertisement");
  }
  if (showing != engine::AdKind::None) {
    if (engine::GameObject* close = close_.get())
      if (close->activeSelf() != ads.CanClose()) close->SetActive(ads.CanClose());
    if (engine::Text* countdown = countdown_.get()) {
      std::string line;
      if (showing == engine::AdKind::RewardedVideo) {
        const auto* desktop = dynamic_cast<const engine::DesktopAds*>(&ads);
        const double left = desktop ? desktop->rewardRemainingSeconds() : 0;
        // Rounded up, so 4.2 seconds left reads as 5 and the count never shows 0 while time
        // remains.
        line = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s - close to skip"
                        : "Reward earned - close to collect";
      } else if (!ads.CanClose()) {
        line = "You can close this ad in a moment";
      }
      if (countdown->text() != line) countdown->SetText(line);
    }
  }
  if (engine::GameObject* banner = banner_.get()) {
    // Asked every frame, since a banner may be wanted before it has loaded.
    const bool visible = ads.IsBannerVisible() && ads.IsBannerLoaded();
    if (banner->activeSelf() != visible) banner->SetActive(visible);
  }
}

}  // namespace app
