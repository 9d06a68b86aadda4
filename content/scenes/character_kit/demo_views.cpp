/*
 * Turns key presses into changes of view and of body kind, words the key bar, and makes things
 * that hide the player see-through. The player reference is the hub: the view switch writes the
 * kit's first-person and side-scrolling settings on it, the body switch swaps its components, and
 * the key bar reads its state back. Key presses are read in Update, while the first-person camera
 * and the fading run in LateUpdate on drawn positions. The key bar also needs the current view,
 * because the same key leads to a different place from each one.
 */
#include "content/scenes/character_kit/demo_views.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/time/time.h"

namespace character_kit::demo {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {
// Metres above the object's origin, which is at the feet, so the eyes sit inside the 2-high
// capsule.
constexpr float kEyeHeight = 1.7f;
}

// Does all the work of a view change in one call: kit settings, camera rig, starting yaw and body
// visibility. Without a player nothing changes, not even view_.
void ViewSwitch::Set(DemoView view, bool byKitButton) {
  RunS2PlayerController* p = player.get();
  if (!p) return;
  view_ = view;
  auto& fp = p->movement.firstPerson;
  fp.switchToFirstPersonIfInputButtonPressed = true;
  if (!byKitButton) p->firstPersonStart = view == DemoView::FirstPerson;
  auto& side = p->movement.sideScrolling;
  side.lockMovementOnXAxis = view == DemoView::SideScrolling;
  // Taken afresh on each call, so the side view holds the body in the plane where it stood at the
  // switch: pressed at x = -8, it stays at -8.
  side.xValue = p->transform().position().x;
  if (engine::FollowCamera* r = rig.get()) {
    r->SetEnabled(view != DemoView::FirstPerson);
    r->followOffset = view == DemoView::SideScrolling ? sideOffset : thirdPersonOffset;
    // Comes after the new offset, so the rig snaps to the view just chosen and not to the old one.
    r->Snap();
  }
  // Starting from the body's own heading keeps the view from swinging round on entry.
  if (view == DemoView::FirstPerson) yaw_ = p->transform().eulerAngles().y;
  for (auto& look : bodyLooks)
    if (engine::Renderer* r = look.get()) r->SetEnabled(view != DemoView::FirstPerson);
}

void ViewSwitch::Update() {
  RunS2PlayerController* p = player.get();
  if (!p) return;
  // F is the kit's own first-person button: the kit flips its mode after this frame.
  if (p->input().ButtonDown(kFirstPersonButton))
    Set(view_ == DemoView::FirstPerson ? DemoView::ThirdPerson : DemoView::FirstPerson, true);
  // From first person V goes straight to the side view; this call leaves byKitButton false, so Set
  // also clears firstPersonStart.
  if (Input::GetKeyDown(KeyCode::V)) Set(view_ == DemoView::SideScrolling ? DemoView::ThirdPerson : DemoView::SideScrolling);
  if (view_ != DemoView::FirstPerson) return;
  float turn = 0;
  if (Input::GetKey(KeyCode::Q)) turn -= 1;
  if (Input::GetKey(KeyCode::E)) turn += 1;
  // Scaled by frame time: at 120 degrees a second, a 0.02 s frame turns 2.4 degrees.
  yaw_ += turn * turnDegreesPerSecond * engine::Time::deltaTime();
  const float mouseX = Input::mousePosition().x;
  // Skipped the first time, when there is no earlier position to compare with; a first x of 400
  // would otherwise turn the view by 120 degrees.
  if (mouseSeen_) yaw_ += (mouseX - lastMouseX_) * 0.3f;
  lastMouseX_ = mouseX;
  mouseSeen_ = true;
}

void ViewSwitch::LateUpdate() {
  RunS2PlayerController* p = player.get();
  if (!p || view_ != DemoView::FirstPerson || !p->playerCamera) return;
  // At the eyes, level, turned by the player; the kit turns the body after the camera.
  engine::Transform& cam = *p->playerCamera;
  // Uses the drawn position, not the physics one, because the body is interpolated between steps
  // and the camera would jitter against it.
  cam.SetPosition(p->transform().drawnPosition() + Vector3(0, kEyeHeight, 0));
  cam.SetEulerAngles({8, yaw_, 0});
}

// Does nothing for a repeated request, in water, or without a mover. rigid_ changes after those
// checks, so a refused switch leaves the flag matching the body.
void BodyKindSwitch::SetRigid(bool rigid) {
  RunS2PlayerController* p = player.get();
  if (!p || rigid == rigid_ || p->inWater) return;
  engine::GameObject& go = p->gameObject();
  auto* mover = go.GetComponent<engine::CharacterController>();
  if (!mover) return;
  rigid_ = rigid;
  if (rigid) {
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    body.SetInterpolation(mover->interpolation());
    auto& cap = go.AddComponent<engine::CapsuleCollider>();
    // The capsule copies the mover's shape, so the body keeps its size and stays clear of the
    // ground it stood on.
    cap.SetCenter(mover->center());
    cap.SetRadius(mover->radius());
    cap.SetHeight(mover->height());
    mover->SetEnabled(false);
    // The kit hands a swimmer back to the mover only when the mover was its body.
    p->playerUsesCC = false;
  } else {
    // Removed immediately, so collider and body are both gone before the mover is enabled and
    // BodyChoice runs.
    if (auto* cap = go.GetComponent<engine::CapsuleCollider>()) engine::DestroyImmediate(cap);
    if (auto* body = go.GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
    mover->SetEnabled(true);
    p->playerUsesCC = true;
  }
  // Needs the components and playerUsesCC already settled for the new kind.
  p->BodyChoice();
  p->rbUsesGravity = rigid;
}

void BodyKindSwitch::Update() {
  if (Input::GetKeyDown(KeyCode::B)) SetRigid(!rigid_);
}

// The first matching state wins, so water outranks climbing, and climbing outranks clinging to a
// wall. A sliding body off the ground falls through to the ordinary ground keys.
std::string KeyBar::Keys(const RunS2PlayerController& p, DemoView view) {
  if (p.inWater)
    return "Hold Space swim · A/D turn · W/S tilt\nhead for the shore to walk out\nG detectors · Esc back";
  if (p.currentlyClimbingWall)
    return "W/S climb · A/D along a block · Space jump off\nW at the top pulls up · S at the bottom lets go\nG detectors · Esc back";
  if (p.currentlyOnWall)
    return "Space jump to the other wall\nsteer away, or wait, to drop off\nG detectors · Esc back";
  // In the air the same keys do more: a second jump, an attack of its own, a wall to cling to.
  if (!p.grounded.currentlyGrounded && !p.sliding)
    return "Space double jump · J air attack\nsteer into a shaft wall to cling to it\nG detectors · Esc back";
  std::string first = view == DemoView::FirstPerson ? "WASD move · Q/E turn · Space jump · Ctrl crouch"
                      : view == DemoView::SideScrolling ? "A/D move · Space jump · Ctrl crouch · Shift run"
                                                        : "WASD move · Space jump · Ctrl crouch · Shift run";
  // Names where each key leads, not the present view: in the side view this reads "F first person
  // · V free view".
  std::string second = std::string("J attack · ") + (view == DemoView::FirstPerson ? "F third person" : "F first person") +
                       " · " + (view == DemoView::SideScrolling ? "V free view" : "V side view");
  return first + "\n" + second + "\nB body kind · G detectors · Esc back";
}

void KeyBar::Update() {
  if (player && text) text->SetText(Keys(*player, views ? views->view() : DemoView::ThirdPerson));
}

bool OccluderFade::IsFaded(const engine::Renderer& r) const {
  return std::any_of(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.renderer.get() == &r; });
}

// Works out the blockers afresh each frame, then compares them with faded_. Without a player or
// camera the list is empty, so everything faded gets its material back.
void OccluderFade::LateUpdate() {
  RunS2PlayerController* p = player.get();
  std::vector<engine::Renderer*> between;
  if (p && p->playerCamera) {
    const Vector3 eye = p->playerCamera->position();
    const Vector3 feet = p->transform().drawnPosition();
    // Three points up the body: one clear line is not enough to read a pose.
    for (float up : {0.3f, 1.0f, 1.7f}) {
      const Vector3 target = feet + Vector3(0, up, 0);
      const Vector3 d = target - eye;
      const float length = engine::Magnitude(d);
      if (length < 1e-3f) continue;
      // Stops 0.6 short of the body, so a wall it merely leans on is not counted: a target 12 away
      // is probed to 11.4. Ignoring triggers keeps the pool's water from fading.
      for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
               eye, d / length, length - 0.6f, {.triggers = engine::QueryTriggerInteraction::Ignore})) {
        engine::Transform* t = hit.transform.get();
        if (!t || t->IsChildOf(p->transform()) || t == &p->transform()) continue;
        auto* r = t->gameObject().GetComponent<engine::MeshRenderer>();
        if (r && std::find(between.begin(), between.end(), r) == between.end()) between.push_back(r);
      }
    }
  }
  // Restore what no longer stands between; fade what newly does.
  std::erase_if(faded_, [&](Faded& f) {
    engine::Renderer* r = f.renderer.get();
    // A renderer destroyed while faded has nothing to restore, so its entry is just dropped.
    if (!r) return true;
    if (std::find(between.begin(), between.end(), r) != between.end()) return false;
    r->SetMaterial(f.original);
    return true;
  });
  for (engine::Renderer* r : between) {
    // Fading twice would record the see-through copy as the original, and the real material would
    // be lost.
    if (IsFaded(*r)) continue;
    std::shared_ptr<engine::Material> original = r->sharedMaterial();
    if (!original) continue;
    // Colours a new material, since the original may be shared with other objects and is needed
    // unchanged for the restore.
    auto see = engine::Material::Create("Transparent", original->name() + " (faded)");
    engine::Color c = original->color();
    // Lowers alpha but does not raise it: 1 becomes 0.25, while 0.1 stays 0.1.
    c.a = std::min(c.a, fadedAlpha);
    see->SetColor(c);
    r->SetMaterial(see);
    faded_.push_back({r, original});
  }
}

}  // namespace character_kit::demo
