#pragma once
// The demo's switches a player reaches from the key bar: the first-person view
// (F, turned with Q/E or the mouse), the side-scrolling view (V, the body held
// in the plane across the course where it stood), the body kind (B: the capsule
// mover or a rigid body), the key bar that names the keys for what the body is
// doing now, and the fading of what stands between the camera and the body.

#include <memory>
#include <string>
#include <vector>

#include "character_kit/player_controller.h"
#include "engine/anim/follow_camera.h"
#include "engine/object/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace character_kit::demo {

// The names of the demo's own buttons in the kit's input map.
inline constexpr const char* kFirstPersonButton = "FirstPerson";

enum class DemoView { ThirdPerson, FirstPerson, SideScrolling };

// F and V switch the view; the camera rig and the kit's settings follow the choice.
class ViewSwitch : public engine::Component {
 public:
  engine::Ref<RunS2PlayerController> player;
  engine::Ref<engine::FollowCamera> rig;
  // Hidden in first person, where the camera stands inside the body.
  std::vector<engine::Ref<engine::Renderer>> bodyLooks;
  engine::Vector3 thirdPersonOffset{0, 7, -11};
  engine::Vector3 sideOffset{14, 3, 0};
  float turnDegreesPerSecond = 120;

  DemoView view() const { return view_; }
  // `byKitButton`: the kit flips its own first-person mode on its button after the frame.
  void Set(DemoView view, bool byKitButton = false);
  void Update() override;
  void LateUpdate() override;

 private:
  DemoView view_ = DemoView::ThirdPerson;
  float yaw_ = 0;
  float lastMouseX_ = 0;
  bool mouseSeen_ = false;
};

// B hands the body over from the capsule mover to a rigid body and back (not while
// swimming, when the kit does its own switching).
class BodyKindSwitch : public engine::Component {
 public:
  engine::Ref<RunS2PlayerController> player;
  bool rigid() const { return rigid_; }
  void SetRigid(bool rigid);
  void Update() override;

 private:
  bool rigid_ = false;
};

// The key bar: the keys that work in the body's present state, in words.
class KeyBar : public engine::Component {
 public:
  engine::Ref<RunS2PlayerController> player;
  engine::Ref<ViewSwitch> views;
  engine::Ref<engine::Text> text;
  static std::string Keys(const RunS2PlayerController& player, DemoView view);
  void Update() override;
};

// Fades what stands between the camera and the body (a roof, a wall) so the body stays in view.
class OccluderFade : public engine::Component {
 public:
  engine::Ref<RunS2PlayerController> player;
  float fadedAlpha = 0.25f;
  void LateUpdate() override;
  // The renderers faded now.
  size_t fadedCount() const { return faded_.size(); }
  bool IsFaded(const engine::Renderer& r) const;

 private:
  struct Faded {
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> original;
  };
  std::vector<Faded> faded_;
};

}  // namespace character_kit::demo
