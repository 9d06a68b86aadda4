/*
 * Builds race courses out of boxes, triggers and props under one root object. Floors are recorded
 * in a route as they are laid, and gaps between them can get jump markers and pits. Finish then
 * turns that route into the start and finish points, the catch-all pit, the navigation mesh used
 * for ranking and the coin paths. Floors must therefore be added in running order, and all of them
 * before Finish is called.
 */
#include "content/scenes/race/course_kit.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/race/race_layers.h"
#include "engine/anim/spline_container.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics3d/joints.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "race/ai_player_new.h"
#include "race/coin_manager.h"
#include "race/course_objects.h"
#include "race/nav_mesh_manager.h"
#include "race/rope.h"
#include "race/run_in_house_level.h"
#include "race/swing.h"

namespace race::content {

// While racing, runners pass through each other; false makes them collide again. The setting
// belongs to the physics layers and not to a scene, so it holds until the next call.
void ApplyRaceLayerMatrix(bool racing) { engine::Physics::IgnoreLayerCollision(kRunnerLayer, kRunnerLayer, racing); }

// One set of materials, made on first use and shared by everything built here. Recolouring one of
// them through the returned reference changes all the pieces that use it.
CourseLook& Look() {
  static CourseLook look = [] {
    CourseLook l;
    l.ground = engine::Material::Create("Standard", "NewGround");
    l.ground->SetColor(engine::Color(0.35f, 0.72f, 0.45f, 1));
    l.sideLine = engine::Material::Create("Standard", "NewSideLine");
    l.sideLine->SetColor(engine::Color(0.95f, 0.95f, 0.85f, 1));
    l.capsule = engine::Material::Create("Standard", "NewCapsule");
    l.capsule->SetColor(engine::Color(0.95f, 0.55f, 0.2f, 1));
    l.trigger = engine::Material::Create("Standard", "CourseTrigger");
    l.trigger->SetColor(engine::Color(0.3f, 0.6f, 1.0f, 1));
    l.marker = engine::Material::Create("Standard", "Marker");
    return l;
  }();
  return look;
}

namespace {

// Adds only the visible cube. Callers that want the object to be solid or to act as a trigger add
// the collider themselves.
void Draw(engine::GameObject& go, const std::shared_ptr<engine::Material>& material) {
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::GetPrimitiveMesh(engine::PrimitiveType::Cube));
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

// Turns two corners into a centre and a size: x0 = 2 and x1 = 6 give a centre of 4 and a width of
// 4. The corners must be given low to high, since a reversed or empty span is clamped to 0.01 to
// avoid a zero or negative scale.
engine::GameObject& Placed(const std::string& name, engine::GameObject& root, float x0, float y0, float x1, float y1,
                           float depth) {
  engine::GameObject& go = engine::GameObject::Create(name, root.transform());
  go.transform().SetLocalPosition(Vector3((x0 + x1) / 2, (y0 + y1) / 2, 0));
  go.transform().SetLocalScale(Vector3(std::max(x1 - x0, 0.01f), std::max(y1 - y0, 0.01f), depth));
  return go;
}

}  // namespace

// The level component is added to the root straight away, but its fields stay unset until Finish
// fills them in.
CourseBuilder::CourseBuilder(engine::GameObject& root, std::string name)
    : root_(root), level_(root.AddComponent<RunInHouseLevel>()) {
  root_.SetName(std::move(name));
}

// One counter serves all kinds of object, so numbers do not repeat but each kind has gaps in its
// own numbering.
std::string CourseBuilder::Next(const std::string& what) { return what + " " + std::to_string(++count_); }

engine::GameObject& CourseBuilder::Box(const std::string& name, float x0, float y0, float x1, float y1,
                                       const std::shared_ptr<engine::Material>& material) {
  engine::GameObject& go = Placed(name, root_, x0, y0, x1, y1, 4);
  go.SetLayer(kGroundLayer);
  go.AddComponent<engine::BoxCollider>();
  // A null material selects the ordinary ground look.
  Draw(go, material ? material : Look().ground);
  return go;
}

// Lays a solid box with a bright strip along its top. Only floors made here enter the route, so a
// plain Box or Slope is unknown to the ranking and gets no coins.
engine::GameObject& CourseBuilder::Floor(const Platform& p) {
  engine::GameObject& floor = Box(Next("Floor"), p.x0, p.top - p.depth, p.x1, p.top);
  // The strip has no collider. It stands 0.02 above the floor and is 0.05 deeper than the box, so
  // their faces do not coincide.
  engine::GameObject& strip = Placed("Top", root_, p.x0, p.top - 0.25f, p.x1, p.top + 0.02f, 4.05f);
  Draw(strip, Look().sideLine);
  route_.push_back(p);
  return floor;
}

engine::GameObject& CourseBuilder::Slope(const std::string& name, float x0, float y0, float x1, float y1) {
  // A box 1 thick whose top face runs from (x0, y0) to (x1, y1).
  const float length = std::hypot(x1 - x0, y1 - y0);
  // From (0, 0) to (4, 3) the length is 5 and the angle about 36.9 degrees, which makes the normal
  // (-0.6, 0.8).
  const float angle = std::atan2(y1 - y0, x1 - x0);
  const Vector3 normal(-std::sin(angle), std::cos(angle), 0);
  engine::GameObject& go = engine::GameObject::Create(name, root_.transform());
  // The midpoint lies on the top face, so the centre is moved half the thickness against the
  // normal: (2, 1.5) becomes (2.3, 1.1) in that example. x1 must be greater than x0, or the normal
  // points down and the box ends up above the line.
  go.transform().SetLocalPosition(Vector3((x0 + x1) / 2, (y0 + y1) / 2, 0) - normal * 0.5f);
  go.transform().SetLocalEulerAngles(Vector3(0, 0, angle * 180.0f / 3.14159265f));
  go.transform().SetLocalScale(Vector3(length, 1, 4));
  go.SetLayer(kGroundLayer);
  go.AddComponent<engine::BoxCollider>();
  Draw(go, Look().sideLine);
  return go;
}

// A volume that detects runners without blocking them. Callers add the component that decides what
// happens on contact.
engine::GameObject& CourseBuilder::Trigger(const std::string& name, float x0, float y0, float x1, float y1,
                                           bool visible) {
  engine::GameObject& go = Placed(name, root_, x0, y0, x1, y1, 4);
  go.SetLayer(kCourseTriggerLayer);
  go.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  if (visible) Draw(go, Look().trigger);
  return go;
}

// Like Trigger but on the marker layer and not drawn. The returned TriggerInfo is for the caller
// to fill in.
TriggerInfo& CourseBuilder::Marker(const std::string& name, float x0, float y0, float x1, float y1) {
  engine::GameObject& go = Placed(name, root_, x0, y0, x1, y1, 4);
  go.SetLayer(kMarkerLayer);
  go.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  return go.AddComponent<TriggerInfo>();
}

// x is the edge of the floor. With x = 20 and a length of 3 the volume runs from 17 to 19.6; a
// length of 0.4 or less would leave only the clamped sliver.
TriggerInfo& CourseBuilder::JumpMarker(float x, float top, float length) {
  // Leaving the volume fires a pending jump at the next frame: it ends a little before the
  // edge, so that frame is still on the floor even at a sped-up run.
  TriggerInfo& info = Marker(Next("JumpMarker"), x - length, top, x - 0.4f, top + 2.5f);
  info.isDelayedJump = true;
  return info;
}

// The volume is 4 high with its top at belowY. The respawn point is in the root's space, and
// runners leave it heading along +x.
void CourseBuilder::Pit(float x0, float x1, float belowY, Vector3 respawn) {
  engine::GameObject& pit = Trigger(Next("Pit"), x0, belowY - 4, x1, belowY);
  engine::GameObject& at = engine::GameObject::Create("Respawn", root_.transform());
  at.transform().SetLocalPosition(respawn);
  Teleport& t = pit.AddComponent<Teleport>();
  t.teleportPosition = &at.transform();
  t.exitDirection = Vector3(1, 0, 0);
}

// Lays the floors in order and fits out each gap between neighbours. It returns the floor objects
// in the same order, so a caller can address them by index.
std::vector<engine::GameObject*> CourseBuilder::Route(const std::vector<Platform>& floors) {
  std::vector<engine::GameObject*> made;
  for (size_t i = 0; i < floors.size(); ++i) {
    const Platform& p = floors[i];
    made.push_back(&Floor(p));
    if (i + 1 == floors.size()) break;
    const Platform& q = floors[i + 1];
    // Floors that touch or overlap leave nothing to fall through, so they get neither a marker nor
    // a pit, even if their heights differ.
    if (q.x0 <= p.x1) continue;
    if (p.marker) JumpMarker(p.x1, p.top);
    // Fallen runners start again a little before the gap they missed.
    const float back = std::max(p.x0 + 1.0f, p.x1 - 7.0f);
    // The pit reaches 1 under both floors and starts 4 below the lower one. For a floor from 0 to
    // 20 at height 0 and the next from 25 at height 2, it covers 19 to 26 below -4, and runners
    // return at (13, 1.1). On a floor shorter than 8, the return point is 1 past its start.
    Pit(p.x1 - 1, q.x0 + 1, std::min(p.top, q.top) - 4, Vector3(back, p.top + 1.1f, 0));
  }
  return made;
}

// Hangs a rope from a beam at the top. The exit volume is a child of the course root and not of
// the returned object, so moving the rope afterwards would leave its exit behind.
engine::GameObject& CourseBuilder::RopeAt(float x, float top, float bottom, Vector3 exitForce) {
  engine::GameObject& root = engine::GameObject::Create(Next("Rope"), root_.transform());
  root.transform().SetLocalPosition(Vector3(x, top, 0));
  engine::GameObject& beam = engine::GameObject::Create("rope_platform", root.transform());
  beam.transform().SetLocalScale(Vector3(1.2f, 0.3f, 1));
  Draw(beam, Look().sideLine);
  engine::GameObject& end = engine::GameObject::Create("RopeFinish", root.transform());
  // Relative to the beam, so it is negative for a rope that hangs down: top 10 and bottom 2 give
  // -8.
  end.transform().SetLocalPosition(Vector3(0, bottom - top, 0));

  // One segment: a trigger the runner grabs, jointed at its top to the one above.
  engine::GameObject& segment = engine::GameObject::Create("RopeSegment", root.transform());
  segment.transform().SetLocalScale(Vector3(0.25f, 0.5f, 0.25f));
  segment.SetLayer(kCourseTriggerLayer);
  segment.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  auto& body = segment.AddComponent<engine::Rigidbody>();
  // Heavy enough that a grab's push (500 for one step) nudges the rope rather than flinging it.
  body.SetMass(4);
  body.SetDrag(3);
  segment.AddComponent<engine::CharacterJoint>().SetAnchor(Vector3(0, 1, 0));
  Draw(segment, Look().capsule);
  // The segment is only a template for the spawner below, so it must not be active itself.
  segment.SetActive(false);

  engine::GameObject& settings = engine::GameObject::Create("RopeSettings", root.transform());
  settings.SetLayer(kCourseTriggerLayer);
  settings.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  Rope& rope = settings.AddComponent<Rope>();
  rope.exitForce = exitForce;
  // Follows the sign of the sideways force; a force of zero counts as forwards.
  rope.exitDirection = Vector3(exitForce.x >= 0 ? 1.0f : -1.0f, 0, 0);
  RunS2RopeSpawn& spawn = root.AddComponent<RunS2RopeSpawn>();
  spawn.ropeTemplate = &segment;
  spawn.ropeFinishPosition = &end.transform();
  // Near the top the runner lets go with the rope's exit force.
  Trigger(Next("RopeExit"), x - 1.5f, top - 2.6f, x + 1.5f, top - 1.6f).AddComponent<RopeExit>();
  return root;
}

// Only the rocker at the pivot rotates; the arm and bar are its children and swing with it. The
// arm is 3 long and centred 1.5 down, so it ends where the bar hangs.
engine::GameObject& CourseBuilder::SwingAt(float x, float pivotY, Vector3 exitForce) {
  engine::GameObject& rocker = engine::GameObject::Create(Next("Swing"), root_.transform());
  rocker.transform().SetLocalPosition(Vector3(x, pivotY, 0));
  SwingRotate& rotate = rocker.AddComponent<SwingRotate>();
  // The swing covers 80 degrees, 40 to either side of straight down.
  rotate.startEular = Vector3(0, 0, 40);
  rotate.finishEular = Vector3(0, 0, -40);
  rotate.speed = 70;
  // Fastest through the bottom, slowest (never stopped) at the ends.
  rotate.speedCurve = engine::AnimationCurve({{-1, 0.35f}, {0, 1}, {1, 0.35f}});
  engine::GameObject& arm = engine::GameObject::Create("Arm", rocker.transform());
  arm.transform().SetLocalPosition(Vector3(0, -1.5f, 0));
  arm.transform().SetLocalScale(Vector3(0.12f, 3, 0.12f));
  Draw(arm, Look().sideLine);
  engine::GameObject& bar = engine::GameObject::Create("Bar", rocker.transform());
  bar.transform().SetLocalPosition(Vector3(0, -3, 0));
  bar.SetLayer(kCourseTriggerLayer);
  // The grab reaches down to a runner passing underneath.
  auto& reach = bar.AddComponent<engine::BoxCollider>();
  reach.SetIsTrigger(true);
  reach.SetCenter(Vector3(0, -1.5f, 0));
  // Together with the centre this covers 3.25 below the bar to 0.25 above it. The bar stays
  // unscaled so that these sizes hold; the visible grip is a separate child with its own scale.
  reach.SetSize(Vector3(1.6f, 3.5f, 2));
  Swing& swing = bar.AddComponent<Swing>();
  swing.exitForce = exitForce;
  swing.exitGravity = 30;
  swing.exitDirection = Vector3(exitForce.x >= 0 ? 1.0f : -1.0f, 0, 0);
  engine::GameObject& grip = engine::GameObject::Create("Grip", bar.transform());
  grip.transform().SetLocalScale(Vector3(1.4f, 0.18f, 0.18f));
  Draw(grip, Look().capsule);
  return rocker;
}

// Completes the course and must come last: floors added afterwards would miss the catch-all pit's
// bounds, the ranking and the coins.
void CourseBuilder::Finish(float x, float top, Vector3 start) {
  engine::GameObject& startPoint = engine::GameObject::Create("StartPosition", root_.transform());
  startPoint.transform().SetLocalPosition(start);
  engine::GameObject& finishPoint = engine::GameObject::Create("FinishPosition", root_.transform());
  finishPoint.transform().SetLocalPosition(Vector3(x, top, 0));
  level_.startPosition = &startPoint;
  level_.finishPosition = &finishPoint.transform();
  level_.startDirection = Vector3(1, 0, 0);

  // Behind the start a runner that ran back is turned round, and under the whole course a
  // last pit catches anything that fell past the others.
  Trigger("TurnAtStart", start.x - 4.5f, start.y - 1.5f, start.x - 4, start.y + 6).AddComponent<DirectionCheck>();
  float lowest = start.y, left = start.x - 10, right = x + 10;
  for (const Platform& p : route_) {
    // Starting from the start and finish points and widening by each floor, the bounds cover the
    // whole course with 10 to spare at both ends.
    lowest = std::min(lowest, p.top);
    left = std::min(left, p.x0 - 10);
    right = std::max(right, p.x1 + 10);
  }
  // Its top is 20 below the lowest floor, while Route's pits begin 4 below theirs, so those are
  // reached first.
  Pit(left, right, lowest - 20, start);

  engine::GameObject& line = Trigger("LevelFinish", x, top, x + 1, top + 10, true);
  LevelFinish& finish = line.AddComponent<LevelFinish>();
  finish.finishDirection = Vector3(1, 0, 0);
  // Crossing the line is set up to send a runner back to the start point, facing along the course.
  finish.isTeleportFinish = true;
  finish.teleportPosition = &startPoint.transform();
  finish.teleportDirection = Vector3(1, 0, 0);

  // The ranking: every floor's top as one polygon, joined to the next floor by a link, so a
  // runner's remaining path follows the route even where it jumps or climbs.
  engine::NavMeshPolygonSource source;
  for (size_t i = 0; i < route_.size(); ++i) {
    const Platform& p = route_[i];
    // Index of this floor's first vertex. Each floor adds four, so the second floor starts at 4
    // and its polygon uses 4 to 7.
    const int b = static_cast<int>(source.vertices.size());
    source.vertices.insert(source.vertices.end(),
                           {{p.x0, p.top, -1}, {p.x1, p.top, -1}, {p.x1, p.top, 1}, {p.x0, p.top, 1}});
    source.polygons.push_back({b, b + 1, b + 2, b + 3});
    // Floors that touch need a link as well, because their polygons share no vertices.
    if (i + 1 < route_.size()) {
      const Platform& q = route_[i + 1];
      engine::OffMeshLinkData link;
      // Both ends sit 0.3 inside their floors, so they land on the polygons and not on the very
      // edge.
      link.start = Vector3(p.x1 - 0.3f, p.top, 0);
      link.end = Vector3(q.x0 + 0.3f, q.top, 0);
      // One-way, so a path can only lead forwards along the route.
      link.bidirectional = false;
      link.radius = 0.6f;
      source.offMeshLinks.push_back(link);
    }
  }
  // The mesh is built before the agent is created, so the agent has a surface to be placed on.
  root_.AddComponent<engine::NavMeshSurface>().BuildNavMesh(source);
  NavMeshManager& ranker = root_.AddComponent<NavMeshManager>();
  engine::GameObject& agentObject = engine::GameObject::Create("RankAgent", root_.transform());
  engine::NavMeshAgent& agent = agentObject.AddComponent<engine::NavMeshAgent>();
  // Wide reach: a runner in the air over a gap or up a wall still finds the floor it belongs to.
  agent.SetRadius(4);
  agent.SetHeight(10);
  // Keeps the agent from moving its own object as it simulates.
  agent.SetUpdatePosition(false);
  ranker.agent = &agent;
  level_.navMesh = &ranker;

  // Coins along the route, shown only when the settings ask for in-race gold.
  engine::GameObject& gold = engine::GameObject::Create("NormalGoldPath", root_.transform());
  for (size_t i = 0; i < route_.size(); ++i) {
    const Platform& p = route_[i];
    // The coin path is inset by 2 at each end, so a floor shorter than 6 would leave less than 2
    // for it. A floor from 0 to 20 gets coins from 2 to 18.
    if (p.x1 - p.x0 < 6) continue;
    engine::GameObject& path = engine::GameObject::Create("CoinPath", gold.transform());
    engine::Spline spline(std::vector<Vector3>{{p.x0 + 2, p.top + 1.2f, 0}, {p.x1 - 2, p.top + 1.2f, 0}});
    path.AddComponent<engine::SplineContainer>(std::move(spline));
    path.AddComponent<CoinPath>().coinDisance = 2.5f;
  }
  level_.normalGoldPath = &gold;
}

}  // namespace race::content
