/*
 * Assembles one runner as a tree of scene objects: a physics capsule at the top that carries the
 * control components, and below it four character models, a name label and the DieFx sphere.
 * BuildRunner does the assembly, and the small helpers make the shapes, materials and labels it
 * hangs on the tree. The player's and the computer's runners take the same path and differ in tag,
 * brain and name tag. Controller ends up holding the pointers to the models, label and sphere.
 */
#include "content/scenes/race/runner_templates.h"

#include "content/figures/humanoid.h"
#include "content/scenes/race/crown_mesh.h"
#include "content/scenes/race/name_tags.h"
#include "content/scenes/race/race_layers.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "race/ai_player_new.h"
#include "race/attached_controls.h"
#include "race/collision_manager.h"
#include "race/controller.h"
#include "race/jump_manager.h"
#include "race/root_motion_manager.h"
#include "race/rope.h"
#include "race/run_s2_character_base.h"
#include "race/state_manager.h"
#include "race/swing.h"

namespace race::content {

namespace {

// The object gets a mesh and a renderer but no collider, so a shape made here is seen but takes no
// part in the physics.
engine::GameObject& Shape(const std::string& name, engine::Transform& parent, engine::PrimitiveType type,
                          const std::shared_ptr<engine::Material>& material, Vector3 position, Vector3 scale) {
  engine::GameObject& go = engine::GameObject::Create(name, parent);
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalScale(scale);
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::GetPrimitiveMesh(type));
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return go;
}

std::shared_ptr<engine::Material> Plain(const engine::Color& c, const std::string& name) {
  auto m = engine::Material::Create("Standard", name);
  m->SetColor(c);
  return m;
}

engine::TextMesh& Label(const std::string& name, engine::Transform& parent, Vector3 position, float size,
                        const engine::Color& color) {
  engine::GameObject& go = engine::GameObject::Create(name, parent);
  go.transform().SetLocalPosition(position);
  engine::TextMesh& text = go.AddComponent<engine::TextMesh>();
  text.SetCharacterSize(size);
  text.SetAlignment(engine::TextAlignment::Center);
  text.SetColor(color);
  return text;
}

}  // namespace

std::shared_ptr<engine::Texture2D> SolidTexture(const engine::Color& color) {
  return engine::Texture2D::Create(2, 2, color);
}

// The top object stands at the middle of the capsule, so its children's heights count from there,
// while the parts of a model count from its feet.
Controller& BuildRunner(const RunnerLook& look, bool computer, std::shared_ptr<engine::Material> material) {
  engine::GameObject& go = engine::GameObject::Create(look.name);
  go.SetLayer(kRunnerLayer);
  go.SetTag(computer ? "Untagged" : "Player");
  engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(1);
  body.SetDrag(0);
  body.SetUseGravity(false);
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  body.SetIsKinematic(true);
  engine::CapsuleCollider& capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule.SetHeight(2);
  capsule.SetRadius(0.5f);
  // Minimum takes the lower friction of the two touching surfaces, so 0 here against 0.6 on a wall
  // gives 0 and the runner does not stick to what it brushes.
  engine::PhysicMaterial slippery;
  slippery.dynamicFriction = 0;
  slippery.staticFriction = 0;
  slippery.frictionCombine = engine::PhysicMaterialCombine::Minimum;
  capsule.SetMaterial(slippery);

  Controller& c = go.AddComponent<Controller>();
  // Tuning: 9.5 units a second (the base speed the course helpers assume), a jump of about
  // 3.2 units rising for 0.43 s, a double jump of 0.8 of it, a wall slide that speeds up.
  c.moveSpeed = 9.5f;
  // A jump leaves at jumpPower and loses gravity each second: 15 / 35 gives the 0.43 s of rise and
  // 15 * 15 / (2 * 35) the 3.2 units. Change one of the two and both results move.
  c.gravity = 35;
  c.climbGravity = 8;
  c.jumpPower = 15;
  c.doubleJumpPower = 0.8f;
  c.zOffset = 0;
  c.groundLayerMask = kGroundMask;
  c.playerName = look.name;
  // The parameter is empty after this move, so the models below take the material from the
  // controller.
  c.playerMaterial = std::move(material);
  // The same mask goes to both components, so that they agree on what counts as ground.
  go.AddComponent<StateManager>().groundLayerMask = kGroundMask;
  go.AddComponent<JumpManager>();
  go.AddComponent<CollisionManager>();
  go.AddComponent<LadderControl>();
  go.AddComponent<ZiplineControl>();
  go.AddComponent<PoleControl>();
  go.AddComponent<RopeControl>();
  go.AddComponent<SwingControl>();
  go.AddComponent<AirBootsControl>();
  if (computer) go.AddComponent<AIPlayerNew>();

  auto crownMaterial = Plain(engine::Color(1, 0.82f, 0.1f, 1), "Crown");
  auto skullMaterial = Plain(engine::Color(0.15f, 0.15f, 0.15f, 1), "Skull");
  for (int i = 0; i < 4; ++i) {
    // The figure stands on the capsule's bottom; its head top is at 0.86 above the runner's centre.
    engine::GameObject& model = engine::GameObject::Create("Character" + std::to_string(i), go.transform());
    model.transform().SetLocalPosition(Vector3(0, -1, 0));
    // The body first: the model's renderer is the first one found below it.
    figures::AddBody(model, c.playerMaterial, i);
    // The models share the one controller that RunnerAnimator keeps, while each has its own
    // Animator for its current state. The jump state finds the runner by searching up the parents,
    // so a model has to hang below the object with Controller.
    engine::Animator& animator = model.AddComponent<engine::Animator>(RunnerAnimator());
    animator.SetSkeleton(figures::HumanoidSkeleton());
    model.AddComponent<RootMotionManager>();
    RunS2CharacterBase& character = model.AddComponent<RunS2CharacterBase>();
    character.id = i;
    engine::GameObject& crown = engine::GameObject::Create("Crown", model.transform());
    crown.transform().SetLocalPosition(Vector3(0, figures::kFigureHeight + 0.02f, 0));
    crown.AddComponent<engine::MeshFilter>().SetSharedMesh(CrownMesh());
    crown.AddComponent<engine::MeshRenderer>().SetSharedMaterial(crownMaterial);
    character.crown = &crown;
    character.skull = &Shape("Skull", model.transform(), engine::PrimitiveType::Sphere, skullMaterial,
                             Vector3(0, figures::kFigureHeight + 0.2f, 0), Vector3(0.3f));
    engine::GameObject& rankRoot = engine::GameObject::Create("RankRoot", model.transform());
    // Shown while racing, on its name tag's line (see NameTag).
    character.rankField = &Label("Rank", rankRoot.transform(), Vector3(0, figures::kFigureHeight + 0.25f, 0), 0.25f,
                                 engine::Color(1, 1, 1, 1));
    character.rankField->SetAnchor(engine::TextAnchor::MiddleCenter);
    c.characters.emplace_back(&character);
  }
  // The player's name in gold, the others' in white, each on a dark plate.
  const engine::Color nameColour = computer ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0.85f, 0.25f, 1);
  // The label hangs on the runner and not on a model, so one name serves all four.
  c.nameField = &Label("Name", go.transform(), Vector3(0, 2.5f, 0), 0.22f, nameColour);
  c.nameField->SetAnchor(engine::TextAnchor::MiddleCenter);
  NameTag& tag = c.nameField->gameObject().AddComponent<NameTag>();
  tag.runner = &c;
  tag.text = c.nameField;
  tag.isPlayer = !computer;
  auto plateMaterial = Plain(engine::Color(0.04f, 0.05f, 0.1f, 0.7f), "NamePlate");
  // Plain gives a Standard material, which is opaque by default; the plate's alpha of 0.7 needs a
  // transparent shader to let the scene show through.
  plateMaterial->SetShader("Unlit/Transparent");
  // Set 0.02 apart from the text in depth, so that the two do not share a plane and flicker.
  tag.plate = &Shape("Plate", c.nameField->transform(), engine::PrimitiveType::Quad, plateMaterial,
                     Vector3(0, 0, 0.02f), Vector3(1));
  c.nameField->gameObject().SetActive(false);
  c.nameField->SetText(look.name);
  engine::GameObject& fx = Shape("DieFx", go.transform(), engine::PrimitiveType::Sphere,
                                 Plain(engine::Color(1, 0.3f, 0.2f, 1), "DieFx"), Vector3(0), Vector3(1.6f));
  fx.SetActive(false);
  c.dieFx = &fx;
  return c;
}

}  // namespace race::content
