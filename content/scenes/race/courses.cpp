// The race courses. Runners run along +x at 9.5 units a second and jump about
// 8 units on flat ground (3.2 high); gaps and rises are sized so that a jump
// anywhere in a marker volume lands, and a pit under every gap puts fallen
// runners back before it.
#include <cmath>
#include <memory>
#include <string>

#include "content/scenes/race/course_kit.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "race/ai_player_new.h"
#include "race/attached_controls.h"
#include "race/course_objects.h"
#include "race/rope.h"
#include "race/swing.h"

namespace race::content {

namespace {

void Pad(engine::GameObject& go, const engine::Color& color) {
  auto material = engine::Material::Create("Standard", go.name());
  material->SetColor(color);
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::GetPrimitiveMesh(engine::PrimitiveType::Cube));
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

// A trigger collider over part of a floor, on the floor object itself, so that both the
// dispatch (entering it) and the ground probe (standing on the floor) see the floor's component.
void AddTriggerPart(engine::GameObject& floor, float x0, float x1, float top, float height) {
  const Vector3 c = floor.transform().position();
  const Vector3 s = floor.transform().localScale();
  auto& trigger = floor.AddComponent<engine::BoxCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetCenter(Vector3(((x0 + x1) / 2 - c.x) / s.x, (top + height / 2 - c.y) / s.y, 0));
  trigger.SetSize(Vector3((x1 - x0) / s.x, height / s.y, 1));
}

// A shaft from x0 to x1 over a floor at `bottom`: runners pass under its hanging left wall and
// jump from wall to wall up to the floor at `top` that begins at x1 (its side is the right wall).
void Shaft(CourseBuilder& b, float x0, float x1, float bottom, float top) {
  b.Box("ShaftLeftWall", x0 - 1, bottom + 3.2f, x0, top + 9);
  b.Trigger("ShaftReturn", x0 - 6, bottom, x0 - 5.5f, bottom + 3).AddComponent<DirectionCheck>().MoveDirection =
      Vector3(1, 0, 0);
  b.Marker("ClimbMarker", x0, bottom, x1, top + 1.5f).isClimbingUp = true;
}

// Puts a ladder or zipline on its trigger, with its two ends.
template <class T>
T& Line(engine::GameObject& trigger, engine::Vector2 from, engine::Vector2 to) {
  engine::Transform& parent = *trigger.transform().parent();
  engine::GameObject& start = engine::GameObject::Create("Start", parent);
  start.transform().SetLocalPosition(Vector3(from.x, from.y, 0));
  engine::GameObject& finish = engine::GameObject::Create("Finish", parent);
  finish.transform().SetLocalPosition(Vector3(to.x, to.y, 0));
  T& line = trigger.AddComponent<T>();
  line.startPosition = &start.transform();
  line.finishPosition = &finish.transform();
  return line;
}

// A bar from a to b in the x-y plane at depth z.
void Bar(engine::GameObject& parent, const std::string& name, engine::Vector2 a, engine::Vector2 b, float thickness,
         float z, const std::shared_ptr<engine::Material>& material) {
  const engine::Vector2 d = b - a;
  engine::GameObject& bar = engine::GameObject::Create(name, parent.transform());
  bar.transform().SetLocalPosition(Vector3((a.x + b.x) / 2, (a.y + b.y) / 2, z));
  bar.transform().SetLocalEulerAngles(Vector3(0, 0, std::atan2(d.y, d.x) * 180.0f / 3.14159265f));
  bar.transform().SetLocalScale(Vector3(engine::Magnitude(d), thickness, thickness));
  bar.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::GetPrimitiveMesh(engine::PrimitiveType::Cube));
  bar.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

// A zipline's cable between its ends.
Zipline& ZiplineLine(engine::GameObject& trigger, engine::Vector2 from, engine::Vector2 to) {
  auto cable = engine::Material::Create("Standard", "Cable");
  cable->SetColor(engine::Color(0.25f, 0.25f, 0.3f, 1));
  Bar(trigger.transform().parent()->gameObject(), "Cable", from, to, 0.12f, 0, cable);
  return Line<Zipline>(trigger, from, to);
}

// A ladder climbed from the side its runners arrive on (`side` -1 from smaller x). The
// climber is held the control's distance off the ladder's line, so the rails and rungs stand
// there, just behind the climber's lane: the climber is seen on the ladder, not beside a line.
LadderPlatform& LadderLine(engine::GameObject& trigger, engine::Vector2 from, engine::Vector2 to, float side) {
  auto wood = engine::Material::Create("Standard", "Ladder");
  wood->SetColor(engine::Color(0.62f, 0.38f, 0.16f, 1));
  const engine::Vector2 along = engine::Normalized(to - from);
  // Square to the climb, pointing to the climber's side of the line.
  engine::Vector2 across(-along.y, along.x);
  if ((across.x < 0) != (side < 0)) across = -across;
  const engine::Vector2 hold = across * LadderControl::kDefaultOffSet;
  constexpr float kHalfWidth = 0.6f, kRungStep = 0.5f, kDepth = 0.6f;
  engine::GameObject& ladder = engine::GameObject::Create("LadderRungs", *trigger.transform().parent());
  const engine::Vector2 a = from + hold, b = to + hold;
  Bar(ladder, "RailNear", a - across * kHalfWidth, b - across * kHalfWidth, 0.14f, kDepth, wood);  // nearer the line
  Bar(ladder, "RailFar", a + across * kHalfWidth, b + across * kHalfWidth, 0.14f, kDepth, wood);
  const float length = engine::Magnitude(to - from);
  int rung = 0;
  for (float t = kRungStep / 2; t < length; t += kRungStep) {
    const engine::Vector2 at = a + along * t;
    Bar(ladder, "Rung" + std::to_string(++rung), at - across * kHalfWidth, at + across * kHalfWidth, 0.09f,
        kDepth, wood);
  }
  return Line<LadderPlatform>(trigger, from, to);
}

void Meadow(engine::GameObject& root) {
  CourseBuilder b(root, "Meadow");
  b.Route({{-6, 30, 0}, {33, 55, 0}, {57.5f, 75, 1}, {78, 96, 0}, {98.5f, 112, 1}, {115, 130, 0}});
  // A hanging rope on the first floor: runners grab its lower end, climb, and the exit near
  // its top throws them on along the same floor, well before the first gap's marker.
  b.RopeAt(12, 10, 1.5f, Vector3(7, 9, 0));
  // A swing over the fourth floor, past where the gap's jump lands. Its marker lies where
  // carried runners hang, above the heads of runners on the floor and of runners landing:
  // computer runners jump off from it, and land past its reach before the next marker.
  b.SwingAt(86, 7.5f, Vector3(6, 8, 0));
  b.Marker("SwingJump", 83, 3.2f, 89, 7.5f).isSwing = true;
  // A hurdle on the second floor that runners vault by an animation of their own: the first
  // mark starts the vault, the thin one past the hurdle ends it (the runner lands beyond both).
  b.Trigger("VaultStart", 38, 0, 38.3f, 2).SetTag("RootMotion");
  b.Trigger("VaultEnd", 43, 0, 43.3f, 2).SetTag("RootMotion");
  engine::GameObject& hurdle = engine::GameObject::Create("Hurdle", b.root().transform());
  hurdle.transform().SetLocalPosition(Vector3(41, 0.45f, 0));
  hurdle.transform().SetLocalScale(Vector3(0.25f, 0.9f, 2.4f));
  Pad(hurdle, engine::Color(0.85f, 0.2f, 0.15f, 1));
  // A low shaft before the finish: two wall jumps up to the last floor.
  Shaft(b, 126, 130, 0, 5);
  b.Route({{130, 152, 5, 5}});
  b.Finish(145, 5, Vector3(0, 1.05f, 0));
}

void Springs(engine::GameObject& root) {
  CourseBuilder b(root, "Springs");
  // The trampoline throws runners up to the high floor without a jump of their own.
  b.Route({{-6, 24, 0, 6, false}, {27, 48, 4}, {51, 70, 4}});
  engine::GameObject& pad = b.Trigger("Trampoline", 19.5f, 0, 22.5f, 0.6f);
  Pad(pad, engine::Color(1, 0.45f, 0.1f, 1));
  Trampoline& tramp = pad.AddComponent<Trampoline>();
  tramp.jumpPower = 22;
  tramp.jumpDirection = Vector3(0, 1, 0);
  // Faster into the slide, whose end brings every runner back to its own speed.
  b.Trigger("SpeedUp", 56, 4, 57, 7, true).AddComponent<SpeedArea>().speedMultiplier = 1.5f;
  // A slide down from the end of the high floor, then a ramp up.
  engine::GameObject& slide = b.Slope("Slide", 70, 4, 80, 1);
  SlidePlatform& sp = slide.AddComponent<SlidePlatform>();
  // Its two ends, for the course check's entry point (the slide's speed does not use them).
  engine::GameObject& slideTop = engine::GameObject::Create("SlideStart", b.root().transform());
  slideTop.transform().SetLocalPosition(Vector3(70.5f, 4, 0));
  engine::GameObject& slideFoot = engine::GameObject::Create("SlideFinish", b.root().transform());
  slideFoot.transform().SetLocalPosition(Vector3(79.5f, 1.1f, 0));
  sp.distanceStartTransform = &slideTop.transform();
  sp.distanceFinishTransform = &slideFoot.transform();
  sp.slideSpeedPower = 1.4f;
  sp.exitDirection = Vector3(1, 0, 0);
  b.Route({{80, 95, 1}});
  // Air boots: they lift runners to a hover line until a jump throws them on.
  engine::GameObject& boots = b.Trigger("AirBoots", 86, 1, 89, 3);
  Pad(boots, engine::Color(0.3f, 0.8f, 0.9f, 1));
  AirBootsPlatform& lift = boots.AddComponent<AirBootsPlatform>();
  // Above the boots' own gravity of 35, or they would never lift.
  lift.airForce = 45;
  lift.forceAcceleration = 40;
  lift.maxAirForce = 70;
  lift.exitDirection = Vector3(8, 9, 0);
  // A plain marker in the hover zone: computer runners jump off at once.
  b.Marker("AirBootsJump", 85.5f, 3.9f, 89.5f, 5.5f);
  b.Slope("Ramp", 95, 1, 103, 3.4f).AddComponent<Ramp>();
  // The far end of the next floor is a force area: longer, faster jumps across the wide gap.
  engine::GameObject& forceFloor = *b.Route({{103, 120, 3.4f}, {125, 144, 2}}).front();
  AddTriggerPart(forceFloor, 112, 120, 3.4f, 4);
  ForceArea& area = forceFloor.AddComponent<ForceArea>();
  area.speedMultiplier = 1.2f;
  area.jumpMultiplier = 1.35f;
  // A shaft before the finish: wall jumps up to the last floor, where a quick runner gains.
  Shaft(b, 140, 144, 2, 7);
  b.Route({{144, 166, 7, 5}});
  b.Finish(160, 7, Vector3(0, 1.05f, 0));
}

void Tower(engine::GameObject& root) {
  CourseBuilder b(root, "Tower");
  b.Route({{-6, 25, 0}});
  // A long gap: a double jump makes it easily, a single one only from its last stretch. The
  // marker covers only that stretch and ends where a jump fired on leaving it still takes off
  // from the floor, so a computer runner that jumps once lands wherever in it it jumps.
  TriggerInfo& twice = b.Marker("DoubleJumpMarker", 23, 0, 24, 2.5f);
  twice.isDoubleJump = true;
  twice.isDelayedJump = true;
  b.Pit(24, 31, -4, Vector3(15, 1.1f, 0));
  b.Route({{30, 54, 0}});
  // A burst of speed between the gap and the shaft; both areas lie before the shaft's turn-back.
  b.Trigger("SpeedUp", 34, 0, 35, 3, true).AddComponent<SpeedArea>().speedMultiplier = 1.25f;
  b.Trigger("SpeedBack", 41, 0, 42, 3, true).AddComponent<SpeedArea>().speedMultiplier = 1 / 1.25f;
  // The shaft: runners pass under the hanging left wall, then jump from wall to wall up to the high floor.
  Shaft(b, 50, 54, 0, 8);
  const auto high = b.Route({{54, 75, 8, 8}, {78, 90, 8, 6, false}});
  // A springy floor: faster while touching it.
  high[1]->AddComponent<FlipPlatform>().speedMultiplier = 1.3f;
  // A zipline across the wide gap down to the next floor.
  ZiplineLine(b.Trigger("Zipline", 86, 8, 90, 11), {87, 11.3f}, {102, 9});
  b.Pit(89, 100, 2, Vector3(83, 9.1f, 0));
  b.Route({{99, 110.6f, 6}});
  // A pole just past the zipline's end: runners coming off the line slide down it to the floor.
  engine::GameObject& poleZone = b.Trigger("Pole", 103.5f, 6, 104.5f, 13);
  engine::GameObject& poleBar = engine::GameObject::Create("PoleBar", poleZone.transform());
  poleBar.transform().SetLocalScale(Vector3(0.15f, 1, 0.15f));
  Pad(poleBar, engine::Color(0.8f, 0.8f, 0.85f, 1));
  PolePlatform& pole = poleZone.AddComponent<PolePlatform>();
  pole.downGravity = 20;
  pole.exitDirection = Vector3(1, 0, 0);
  // A ladder up the wall of the last floor; its top lets go forwards.
  LadderLine(b.Trigger("Ladder", 108.3f, 6, 110.5f, 14), {110, 6}, {110, 14}, -1).exitDirection = Vector3(1, 0, 0);
  b.Trigger("LadderExit", 108.3f, 13.5f, 110.5f, 15).AddComponent<LadderExit>();
  b.Route({{110.6f, 136, 9, 9}});
  b.Finish(130, 9, Vector3(0, 1.05f, 0));
}

}  // namespace

std::vector<engine::PrefabPtr> MakeCourses() {
  return {engine::MakePrefab("Meadow", Meadow), engine::MakePrefab("Springs", Springs),
          engine::MakePrefab("Tower", Tower)};
}

}  // namespace race::content
