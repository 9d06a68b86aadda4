// An object built by hand, with a component of each engine kind set away from
// its defaults, copies whole: each copy has the settings, and the kinds that
// own library resources (bodies, colliders, sources, renderers, joints, agents,
// particle systems) make their own.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/object/prefab.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d_all.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// One row of the table: build fills the original, and check compares it with its copy after both
// have run. The name labels failures.
struct Kind {
  const char* name;
  std::function<void(GameObject&)> build;
  std::function<void(GameObject& original, GameObject& copy)> check;
};

template <class T>
T& Get(GameObject& go) {
  T* c = go.GetComponent<T>();
  if (!c) ADD_FAILURE() << "missing " << typeid(T).name() << " on " << go.name();
  return *c;
}

// Built on the first call and kept. The lambdas hold no state, so a row relies on nothing but the
// two objects it is handed and the current world.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Rigidbody and BoxCollider",
       [](GameObject& go) {
         // The collider goes on before the body, so the body has to take up a collider that is
         // already there.
         go.AddComponent<BoxCollider>().SetSize(Vector3(2, 3, 4));
         auto& rb = go.AddComponent<Rigidbody>();
         rb.SetMass(3);
         rb.SetUseGravity(false);
       },
       [](GameObject& o, GameObject& c) {
         EXPECT_EQ(Get<BoxCollider>(c).size(), Vector3(2, 3, 4));
         EXPECT_EQ(Get<Rigidbody>(c).mass(), 3.0f);
         EXPECT_FALSE(Get<Rigidbody>(c).useGravity());
         // Addresses are compared, not values: a copy whose collider still pointed at the
         // original's body would have the right mass and still fail here.
         EXPECT_EQ(Get<BoxCollider>(c).attachedRigidbody(), &Get<Rigidbody>(c));
         EXPECT_EQ(Get<BoxCollider>(o).attachedRigidbody(), &Get<Rigidbody>(o));
         // One body for the original and one for the copy; a shared body would give 1.
         EXPECT_EQ(PhysicsWorld3D::Current().bodyCount(), 2);
       }},
      {"trigger SphereCollider, CapsuleCollider and MeshCollider",
       [](GameObject& go) {
         auto& s = go.AddComponent<SphereCollider>();
         s.SetRadius(2);
         s.SetIsTrigger(true);
         go.AddComponent<CapsuleCollider>().SetRadius(0.25f);
         // A single triangle: three corners, then the indexes that join them.
         go.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
       },
       [](GameObject&, GameObject& c) {
         EXPECT_EQ(Get<SphereCollider>(c).radius(), 2.0f);
         EXPECT_TRUE(Get<SphereCollider>(c).isTrigger());
         EXPECT_EQ(Get<CapsuleCollider>(c).radius(), 0.25f);
         EXPECT_EQ(Get<MeshCollider>(c).vertices().size(), 3u);
         // Three colliders on each of the two objects make 6.
         EXPECT_EQ(PhysicsWorld3D::Current().colliderCount(), 6);
         // The copy was placed at the origin, so a small sphere there must touch something. It
         // doesn't tell whose collider was hit; the count above shows that the copy has its own.
         EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 0), 0.1f));
       }},
      {"CharacterController",
       [](GameObject& go) { go.AddComponent<CharacterController>().SetHeight(3); },
       [](GameObject&, GameObject& c) {
         EXPECT_EQ(Get<CharacterController>(c).height(), 3.0f);
         // A controller counts as one collider in the world, so the pair gives 2.
         EXPECT_EQ(PhysicsWorld3D::Current().colliderCount(), 2);
       }},
      {"joint to a body inside the copy",
       [](GameObject& go) {
         go.AddComponent<Rigidbody>().SetUseGravity(false);
         // The joint's target sits on a child, inside the tree being copied, so the target has a
         // counterpart in the copy.
         GameObject& link = GameObject::Create("Link", go.transform());
         link.AddComponent<SphereCollider>();
         auto& linkBody = link.AddComponent<Rigidbody>();
         linkBody.SetUseGravity(false);
         auto& joint = go.AddComponent<FixedJoint>();
         joint.SetConnectedBody(&linkBody);
         joint.SetAnchor(Vector3(0, 1, 0));
       },
       [](GameObject& o, GameObject& c) {
         // The copied joint must point at the copied child's body. Keeping the original pointer
         // would tie the two objects together.
         EXPECT_EQ(Get<FixedJoint>(c).connectedBody(), c.ChildAt(0)->GetComponent<Rigidbody>());
         // Copying must not redirect the original's joint either.
         EXPECT_EQ(Get<FixedJoint>(o).connectedBody(), o.ChildAt(0)->GetComponent<Rigidbody>());
         EXPECT_EQ(Get<FixedJoint>(c).anchor(), Vector3(0, 1, 0));
       }},
      {"Rigidbody2D and 2D colliders",
       [](GameObject& go) {
         // As in the 3D row, the colliders come before the body they attach to.
         go.AddComponent<BoxCollider2D>().SetSize({3, 1});
         go.AddComponent<CircleCollider2D>().SetRadius(0.75f);
         go.AddComponent<Rigidbody2D>().SetGravityScale(0.5f);
       },
       [](GameObject&, GameObject& c) {
         EXPECT_EQ(Get<BoxCollider2D>(c).size(), Vector2(3, 1));
         EXPECT_EQ(Get<CircleCollider2D>(c).radius(), 0.75f);
         EXPECT_EQ(Get<Rigidbody2D>(c).gravityScale(), 0.5f);
         // The 2D collider must find the body on its own object, and the count of 2 below shows
         // that this body is a new one.
         EXPECT_EQ(Get<BoxCollider2D>(c).attachedRigidbody(), &Get<Rigidbody2D>(c));
         EXPECT_EQ(PhysicsWorld2D::Current().bodyCount(), 2);
       }},
      {"AudioSource",
       [](GameObject& go) {
         auto& a = go.AddComponent<AudioSource>();
         a.SetVolume(0.25f);
         a.SetLoop(true);
       },
       [](GameObject&, GameObject& c) {
         EXPECT_EQ(Get<AudioSource>(c).volume(), 0.25f);
         EXPECT_TRUE(Get<AudioSource>(c).loop());
         // No clip was set, so the copy has nothing to play, whatever its loop setting.
         EXPECT_FALSE(Get<AudioSource>(c).isPlaying());
       }},
      {"Camera, Light and TextMesh",
       [](GameObject& go) {
         go.AddComponent<Camera>().SetFieldOfView(40);
         go.AddComponent<Light>().SetIntensity(2);
         go.AddComponent<TextMesh>().SetText("sign");
       },
       [](GameObject&, GameObject& c) {
         EXPECT_EQ(Get<Camera>(c).fieldOfView(), 40.0f);
         EXPECT_EQ(Get<Light>(c).intensity(), 2.0f);
         EXPECT_EQ(Get<TextMesh>(c).text(), "sign");
       }},
      {"MeshRenderer with a material of its own",
       [](GameObject& go) {
         go.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Create("cube"));
         auto& r = go.AddComponent<MeshRenderer>();
         r.SetSharedMaterial(Material::Create("Standard", "paint"));
         r.material();  // now its own instance
       },
       [](GameObject& o, GameObject& c) {
         // The mesh is shared, so both filters hold the same pointer. The instanced material is
         // the opposite case: a different object with the same name.
         EXPECT_EQ(Get<MeshFilter>(c).sharedMesh(), Get<MeshFilter>(o).sharedMesh());
         const auto mine = Get<MeshRenderer>(c).sharedMaterial();
         // Inside a lambda a failed ASSERT returns from the lambda alone. It keeps the name check
         // below from using a null pointer, and the caller still goes on to destroy the copy.
         ASSERT_NE(mine, nullptr);
         EXPECT_NE(mine, Get<MeshRenderer>(o).sharedMaterial());
         EXPECT_EQ(mine->name(), Get<MeshRenderer>(o).sharedMaterial()->name());
       }},
      {"SpriteRenderer, LineRenderer and ParticleSystem",
       [](GameObject& go) {
         go.AddComponent<SpriteRenderer>().SetColor(Color(1, 0, 0, 1));
         // Writes through what main() returns, so the setting lands in the system itself. A plain
         // number is read back with constant().
         go.AddComponent<ParticleSystem>().main().startLifetime = 3;
         // The line goes on a child, so this row also shows that renderers below the root are
         // copied.
         GameObject& line = GameObject::Create("Line", go.transform());
         auto& l = line.AddComponent<LineRenderer>();
         l.SetPositions({Vector3(0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
       },
       [](GameObject&, GameObject& c) {
         EXPECT_EQ(Get<SpriteRenderer>(c).color(), Color(1, 0, 0, 1));
         EXPECT_EQ(Get<ParticleSystem>(c).main().startLifetime.constant(), 3.0f);
         // The settings carry over, but the copy has no live particles.
         EXPECT_EQ(Get<ParticleSystem>(c).particleCount(), 0);
         EXPECT_EQ(Get<LineRenderer>(*c.ChildAt(0)).positionCount(), 3);
       }},
      {"NavMeshAgent and Animator",
       [](GameObject& go) {
         go.AddComponent<NavMeshAgent>().SetSpeed(6);
         go.AddComponent<Animator>().SetSpeed(2);
       },
       [](GameObject&, GameObject& c) {
         EXPECT_EQ(Get<NavMeshAgent>(c).speed(), 6.0f);
         // No destination was set, so the copy must not come up with a path.
         EXPECT_FALSE(Get<NavMeshAgent>(c).hasPath());
         EXPECT_EQ(Get<Animator>(c).speed(), 2.0f);
       }},
      {"interface: canvas, image, text, layout, slider, toggle",
       [](GameObject& go) {
         go.AddComponent<Canvas>().SetSortingOrder(3);
         GameObject& panel = GameObject::Create("Panel", go.transform());
         panel.AddComponent<Image>().SetColor(Color(0, 1, 0, 1));
         panel.AddComponent<VerticalLayoutGroup>().SetSpacing(7);
         panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
         // The panel's rect transform is fetched, or added if there is none yet, so this line
         // doesn't depend on what the components above have added.
         GetOrAddRectTransform(panel).SetSizeDelta({300, 120});
         // The order of creation matters: the check finds Label, Slider and Toggle as children 0,
         // 1 and 2 of the panel.
         GameObject& label = GameObject::Create("Label", panel.transform());
         label.AddComponent<Text>().SetText("Play");
         GameObject& slider = GameObject::Create("Slider", panel.transform());
         slider.AddComponent<Slider>().SetValue(0.75f);
         GameObject& toggle = GameObject::Create("Toggle", panel.transform());
         toggle.AddComponent<Toggle>().SetIsOn(false);
       },
       [](GameObject& o, GameObject& c) {
         EXPECT_EQ(Get<Canvas>(c).sortingOrder(), 3);
         GameObject& panel = *c.ChildAt(0);
         EXPECT_EQ(Get<Image>(panel).color(), Color(0, 1, 0, 1));
         EXPECT_EQ(Get<VerticalLayoutGroup>(panel).spacing(), 7.0f);
         EXPECT_EQ(Get<CanvasGroup>(panel).alpha(), 0.5f);
         RectTransform& rect = Get<RectTransform>(panel);
         EXPECT_EQ(rect.sizeDelta(), Vector2(300, 120));
         // The copy's parts are its own object's, not the original's.
         EXPECT_EQ(rect.graphic(), &Get<Image>(panel));
         // A rect transform holds pointers to its neighbours, so these have to be compared by
         // address: equal colours or spacing would not show a link back to the original.
         EXPECT_EQ(rect.layoutGroup(), &Get<VerticalLayoutGroup>(panel));
         // The original's links must still lead to its own image after the copy was made.
         EXPECT_EQ(Get<RectTransform>(*o.ChildAt(0)).graphic(), o.ChildAt(0)->GetComponent<Image>());
         EXPECT_EQ(Get<Text>(*panel.ChildAt(0)).text(), "Play");
         EXPECT_EQ(Get<Slider>(*panel.ChildAt(1)).value(), 0.75f);
         EXPECT_FALSE(Get<Toggle>(*panel.ChildAt(2)).isOn());
         // The copy has no canvas above it, so it is its own root; the original's canvas here
         // would mean a stale pointer.
         EXPECT_EQ(Get<Canvas>(c).rootCanvas(), &Get<Canvas>(c));
       }},
  };
  return kinds;
}

// For a row: build the original, run it a frame, copy it, run both, check, then destroy the copy
// and run the original alone.
TEST(CloneComponentKindsTest, EachKindCopiesItsSettingsAndMakesItsOwnResources) {
  for (const Kind& kind : Kinds()) {
    // Adds the row's name to failures, including those raised inside build and check.
    SCOPED_TRACE(kind.name);
    // A new world for each row. The body and collider counts in the checks are totals, so objects
    // left from an earlier row would upset them.
    testing::TestWorld tw;
    GameObject& original = GameObject::Create("Original");
    kind.build(original);
    // The original has already run a frame when it is copied, so the copy is taken from live
    // components and not from newly added ones.
    tw.Step(1);
    // Counts the root's components alone; children are looked at by the rows that have them.
    const size_t before = original.components().size();
    GameObject& copy = Instantiate(original, Vector3(0), IdentityQuaternion());
    EXPECT_EQ(copy.components().size(), before);
    // Both objects run together for two frames before the check, so links and resources are judged
    // in use.
    tw.Step(2);
    kind.check(original, copy);
    // Each goes on alone: the original's resources outlive the copy.
    DestroyImmediate(&copy);
    // With the copy gone, this step makes the original use its resources again. Anything shared by
    // mistake and released with the copy would show up here.
    tw.Step(1);
    EXPECT_EQ(original.components().size(), before);
  }
}

}  // namespace
}  // namespace engine
