// The demo's view and body switches, the key bar that names the keys for the
// character's state, and the fading of what hides the character.

#include <gtest/gtest.h>

#include "content/scenes/character_kit/demo_views.h"
#include "demo_rig.h"
#include "engine/physics3d/rigidbody.h"

namespace character_kit::testing {
namespace {

using engine::KeyCode;
using engine::Vector3;

// Looks the HUD up by name on each call, so the answer belongs to the scene that the current rig
// has built. It gives null when no such object exists, and a caller that dereferences the result
// straight away relies on the part being there.
template <class T>
T* HudPart() {
  engine::GameObject* hud = engine::GameObject::Find("Hud");
  return hud ? hud->GetComponent<T>() : nullptr;
}

TEST(DemoViews, FTurnsTheFirstPersonViewOnAndOffAndQTurnsTheBodyWithTheCamera) {
  DemoRig rig;
  rig.PlaceAt(demo::spot::openGround);
  rig.Tap(KeyCode::F);
  rig.tw.Step(2);
  EXPECT_TRUE(rig.kit->inFirstPersonMode);
  ASSERT_NE(HudPart<demo::ViewSwitch>(), nullptr);
  EXPECT_EQ(HudPart<demo::ViewSwitch>()->view(), demo::DemoView::FirstPerson);
  // The camera sits at the eyes; the body is hidden and turns with the camera.
  const Vector3 eye = rig.kit->playerCamera->position();
  // The height is measured from the body's own position, so the test holds wherever the spot lies:
  // an eye between 1.65 and 1.75 above it passes.
  EXPECT_NEAR(eye.y - rig.Where().y, 1.7f, 0.05f);
  // Both heights are zeroed so that the sideways offset alone is measured; the 1.7 rise to the
  // eyes would otherwise exceed the 0.2 limit by itself.
  EXPECT_LT(engine::Distance(Vector3(eye.x, 0, eye.z), Vector3(rig.Where().x, 0, rig.Where().z)), 0.2f);
  rig.Hold(KeyCode::Q, 30);
  rig.tw.Step(2);
  const float yaw = rig.kit->transform().eulerAngles().y;
  EXPECT_NEAR(yaw, rig.kit->playerCamera->eulerAngles().y, 0.5f);
  // A yaw over 180 is read as a turn the other way, so the check accepts either direction: 300
  // becomes -60 and passes with a size of 60, while 359 counts as a turn of 1 and fails.
  EXPECT_GT(std::abs(yaw < 180 ? yaw : yaw - 360), 30) << "Q turned nothing";
  // W walks the way the camera looks.
  const Vector3 before = rig.Where();
  rig.Hold(KeyCode::W, 40);
  const Vector3 walked = rig.Where() - before;
  const Vector3 look = rig.kit->playerCamera->forward();
  // The dot product of the ground covered with the view direction gives the distance walked along
  // the view. Walking sideways to the camera would give about 0 and walking backwards a negative
  // number.
  EXPECT_GT(walked.x * look.x + walked.z * look.z, 1.5f);
  rig.Tap(KeyCode::F);
  rig.tw.Step(2);
  EXPECT_FALSE(rig.kit->inFirstPersonMode);
  // A height above 4 cannot be mistaken for the first-person eye, which sits about 1.7 above the
  // body.
  EXPECT_GT(rig.kit->playerCamera->position().y - rig.Where().y, 4) << "back behind and above";
}

TEST(DemoViews, VHoldsTheBodyInThePlaneWhereItStoodAndDMovesAlongIt) {
  DemoRig rig;
  rig.PlaceAt(demo::spot::openGround);
  // Taken before V is pressed, because the plane to be held is the one the body stood in at that
  // moment, not one fixed in the scene.
  const float x = rig.Where().x;
  rig.Tap(KeyCode::V);
  rig.tw.Step(5);
  EXPECT_TRUE(rig.kit->movement.sideScrolling.lockMovementOnXAxis);
  const Vector3 before = rig.Where();
  rig.Hold(KeyCode::D, 60);
  rig.Hold(KeyCode::W, 30);  // into the screen: held in the plane
  EXPECT_NEAR(rig.Where().x, x, 1e-3f);
  // Either direction along z counts, since the side the camera looks from decides which way D
  // leads.
  EXPECT_GT(std::abs(rig.Where().z - before.z), 2) << "did not move along the plane";
  rig.Tap(KeyCode::V);
  rig.tw.Step(2);
  EXPECT_FALSE(rig.kit->movement.sideScrolling.lockMovementOnXAxis);
}

TEST(DemoViews, BSwitchesToARigidBodyThatWalksAndJumpsAndBack) {
  DemoRig rig;
  rig.PlaceAt(demo::spot::openGround);
  rig.Tap(KeyCode::B);
  rig.tw.Step(10);
  // The two body pointers exclude each other: while the rigid body drives the character the
  // controller pointer is null, and the switch back reverses that.
  ASSERT_NE(rig.kit->rigidBody, nullptr);
  EXPECT_EQ(rig.kit->characterController, nullptr);
  EXPECT_NEAR(rig.Where().y, 0, 0.15f) << "fell through or floats";
  const Vector3 before = rig.Where();
  rig.Hold(KeyCode::W, 60);
  EXPECT_GT(rig.Where().z - before.z, 4) << "the rigid body does not walk";
  float peak = 0;
  rig.Tap(KeyCode::Space);
  // The body is still grounded just after the tap, so a landing counts once the peak has passed
  // 0.3; without that condition the wait could end at once with a peak near 0. If no jump comes,
  // the limit of 200 ends the wait and the peak check fails.
  rig.tw.StepUntil([&] {
    peak = std::max(peak, rig.Where().y);
    return peak > 0.3f && rig.kit->grounded.currentlyGrounded;
  }, 200);
  EXPECT_GT(peak, 0.5f) << "the rigid body does not jump";
  rig.Tap(KeyCode::B);
  rig.tw.Step(10);
  EXPECT_NE(rig.kit->characterController, nullptr);
  // Asks the object itself rather than the controller's pointer, so a rigid body left attached but
  // unused would fail here.
  EXPECT_EQ(rig.kit->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NEAR(rig.Where().y, 0, 0.15f);
}

TEST(DemoViews, TheKeyBarNamesTheKeysForWhatTheBodyDoes) {
  struct Case {
    const char* state;
    std::function<void(RunS2PlayerController&)> set;
    demo::DemoView view;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"walking", [](RunS2PlayerController&) {}, demo::DemoView::ThirdPerson,
       {"WASD move", "Space jump", "F first person", "V side view", "B body kind"}},
      {"swimming", [](RunS2PlayerController& k) { k.inWater = true; }, demo::DemoView::ThirdPerson,
       {"Hold Space swim", "A/D turn", "W/S tilt"}},
      {"climbing", [](RunS2PlayerController& k) { k.currentlyClimbingWall = true; }, demo::DemoView::ThirdPerson,
       {"W/S climb", "Space jump off", "pulls up"}},
      {"in the air", [](RunS2PlayerController& k) { k.grounded.currentlyGrounded = false; },
       demo::DemoView::ThirdPerson, {"double jump", "air attack", "cling"}},
      {"on a wall", [](RunS2PlayerController& k) { k.currentlyOnWall = true; }, demo::DemoView::ThirdPerson,
       {"Space jump to the other wall", "drop off"}},
      {"first person", [](RunS2PlayerController&) {}, demo::DemoView::FirstPerson, {"Q/E turn", "F third person"}},
      {"side view", [](RunS2PlayerController&) {}, demo::DemoView::SideScrolling, {"A/D move", "V free view"}},
  };
  for (const Case& c : cases) {
    DemoRig rig;
    rig.tw.Step(10);  // standing on the ground
    // The state is written after the last step and read with no step in between, so the
    // controller's own rules get no chance to overwrite it. Each case has a fresh rig, so no flag
    // carries over.
    c.set(*rig.kit);
    const std::string keys = demo::KeyBar::Keys(*rig.kit, c.view);
    for (const std::string& s : c.says) EXPECT_NE(keys.find(s), std::string::npos) << c.state << ": " << keys;
  }
}

TEST(DemoViews, TheTunnelRoofFadesWhileTheBodyIsUnderItAndComesBackAfter) {
  DemoRig rig;
  auto* roof = engine::GameObject::Find("Tunnel Roof")->GetComponent<engine::MeshRenderer>();
  // Kept so that the end of the fade can be checked by identity: the roof must get this very
  // material back, not a copy with the same colour.
  const auto solid = roof->sharedMaterial();
  rig.PlaceAt(demo::spot::tunnelMouth + Vector3(0, 0, 3));
  rig.tw.Step(60);  // the camera settles behind
  EXPECT_TRUE(HudPart<demo::OccluderFade>()->IsFaded(*roof));
  EXPECT_LT(roof->sharedMaterial()->color().a, 0.5f);
  rig.PlaceAt(demo::spot::openGround);
  rig.tw.Step(60);
  EXPECT_FALSE(HudPart<demo::OccluderFade>()->IsFaded(*roof));
  EXPECT_EQ(roof->sharedMaterial(), solid);
  // The water a swimmer is in is seen through already: it is no wall.
  auto* water = engine::GameObject::Find("Water")->GetComponent<engine::MeshRenderer>();
  rig.PlaceAt(demo::spot::pool + Vector3(0, -1.5f, 0));
  rig.tw.Step(30);
  EXPECT_FALSE(HudPart<demo::OccluderFade>()->IsFaded(*water));
}

}  // namespace
}  // namespace character_kit::testing
