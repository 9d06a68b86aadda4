/*
 * Checks mesh building, path search and agents on small flat floors made in code. Path tests run
 * once on a mesh voxelised from triangles and once on a mesh built from polygons, with one helper
 * filling both sources. A successful build also installs the mesh for the static queries and the
 * agents, so it has to come before either is used. Agents answer path requests on the following
 * frame, so their tests step the world between asking and reading the result.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/routine/routine.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// A flat rectangle [x0, x1] x [z0, z1] at height y, as two triangles and as one polygon.
void AddQuad(NavMeshBuildSource& tris, NavMeshPolygonSource& polys, float x0, float z0, float x1, float z1, float y) {
  // The base index is taken before the new vertices go in, so one source can hold several quads:
  // the second one added to an empty source uses indices 4 to 7.
  const int t = static_cast<int>(tris.vertices.size());
  tris.vertices.insert(tris.vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
  tris.indices.insert(tris.indices.end(), {t, t + 1, t + 2, t, t + 2, t + 3});
  const int p = static_cast<int>(polys.vertices.size());
  polys.vertices.insert(polys.vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
  polys.polygons.push_back({p, p + 1, p + 2, p + 3});
}

// A 20 x 20 floor with a 6 x 6 hole in the middle, made of eight pieces whose corners meet.
void FloorWithHole(NavMeshBuildSource& tris, NavMeshPolygonSource& polys) {
  // Neighbouring pieces repeat their corner vertices instead of sharing indices, so a path can
  // cross from one to the next only if the builder joins them by position. Leaving out the middle
  // cell opens the hole from -3 to 3 on both axes.
  const float xs[] = {-10, -3, 3, 10};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != 1 || j != 1) AddQuad(tris, polys, xs[i], xs[j], xs[i + 1], xs[j + 1], 0);
}

// The margin shrinks the hole: with 0.05 a point counts as inside only below 2.95 on both axes, so
// a path that runs along the rim passes.
bool InsideHole(Vector3 p, float margin) { return std::abs(p.x) < 3 - margin && std::abs(p.z) < 3 - margin; }

enum class Kind { Voxelised, Authored };

// Only the source that matches the kind is read, so a caller must put the same geometry, and the
// same links, into both.
std::shared_ptr<const NavMeshData> BuildKind(Kind kind, const NavMeshBuildSource& t, const NavMeshPolygonSource& p) {
  return kind == Kind::Voxelised ? NavMesh::Build(t) : NavMesh::BuildFromPolygons(p);
}

class NavPathTest : public ::testing::TestWithParam<Kind> {
 protected:
  testing::TestWorld tw;
};

TEST_P(NavPathTest, PathTurnsAroundTheHoleAtItsCorners) {
  NavMeshBuildSource tris;
  NavMeshPolygonSource polys;
  FloorWithHole(tris, polys);
  ASSERT_NE(BuildKind(GetParam(), tris, polys), nullptr);
  NavMeshPath path;
  // The straight line between these points runs through the hole. Going round by positive or
  // negative z is equally long, which is why the corner checks below use absolute values.
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0.5f}, {8, 0, -0.5f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  const auto& c = path.corners();
  // Has to be an assertion that stops the test, since front() and back() on an empty list are
  // undefined.
  ASSERT_GE(c.size(), 4u);  // start, two turns past the hole's corners, end
  EXPECT_NEAR(c.front().x, -8, 1e-3f);
  EXPECT_NEAR(c.back().x, 8, 1e-3f);
  for (size_t i = 1; i + 1 < c.size(); ++i) {
    // The rim is at 3; the bounds leave room for a mesh whose edge does not fall exactly there.
    EXPECT_GE(std::abs(c[i].z), 2.9f) << "corner " << i << " is not at the hole's edge";
    EXPECT_LE(std::abs(c[i].x), 3.8f) << "corner " << i << " is not at a hole corner";
  }
  // Every straight stretch stays clear of the hole.
  for (size_t i = 1; i < c.size(); ++i)
    for (float t = 0; t <= 1; t += 0.05f) EXPECT_FALSE(InsideHole(Lerp(c[i - 1], c[i], t), 0.05f));
  // Round the exact corners the length is about 5.59 + 6 + 6.10 = 17.69, while the straight line
  // is about 16.03. The lower bound rules out a path through the hole, the upper one a needless
  // detour.
  EXPECT_GT(path.Length(), 16.5f);
  EXPECT_LT(path.Length(), 19.0f);
}

TEST_P(NavPathTest, OffMeshLinkJoinsLevelsOnlyInItsDirection) {
  NavMeshBuildSource tris;
  NavMeshPolygonSource polys;
  AddQuad(tris, polys, -10, -2, 0, 2, 0);
  // The floors lie 2 apart in x and 5 in height, so nothing joins them until a link is added.
  AddQuad(tris, polys, 2, -2, 12, 2, 5);
  const Vector3 bottom(-1, 0, 0), top(3, 5, 0);
  NavMeshPath path;
  ASSERT_NE(BuildKind(GetParam(), tris, polys), nullptr);
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {10, 5, 0}, NavMesh::AllAreas, path));
  // An unreachable goal still makes CalculatePath return true; only the status tells a partial
  // path from a complete one.
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);

  // A ladder that only goes up.
  tris.offMeshLinks.push_back({bottom, top, false, 0.5f, NavMeshArea::Jump});
  // Links are part of the build source, so adding one takes a new build, and both sources need it.
  polys.offMeshLinks = tris.offMeshLinks;
  auto mesh = BuildKind(GetParam(), tris, polys);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->offMeshLinkCount(), 1);
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {10, 5, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  auto near = [](Vector3 a, Vector3 b) { return Distance(a, b) < 0.6f; };
  const auto& c = path.corners();
  const auto atBottom = std::find_if(c.begin(), c.end(), [&](Vector3 p) { return near(p, bottom); });
  // The iterator is checked before it is advanced, and the next one before it is read, because
  // stepping past end() is undefined.
  ASSERT_NE(atBottom, c.end());
  ASSERT_NE(atBottom + 1, c.end());
  // The link's two ends must be consecutive corners: the path crosses it in one stretch.
  EXPECT_TRUE(near(*(atBottom + 1), top));
  // Without the jump area in the mask the link is closed.
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {10, 5, 0}, ~(1 << NavMeshArea::Jump), path));
  // The mask holds one bit per area. Clearing the jump bit leaves walkable ground open, so the
  // search still returns a path, but one that stops short of the upper floor.
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  // And it does not lead down.
  ASSERT_TRUE(NavMesh::CalculatePath({10, 5, 0}, {-8, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
}

// The generator's text becomes the last part of each test's name, so the values must be unique and
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, NavPathTest, ::testing::Values(Kind::Voxelised, Kind::Authored),
                         [](const auto& info) { return info.param == Kind::Voxelised ? "Voxelised" : "Authored"; });

class NavAgentTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the test world already exists when the mesh
  // is built. ASSERT macros cannot be used in a constructor, so tests check the mesh pointer
  // themselves.
  NavAgentTest() {
    NavMeshBuildSource tris;
    NavMeshPolygonSource polys;
    FloorWithHole(tris, polys);
    mesh = NavMesh::Build(tris);
  }
  testing::TestWorld tw;
  std::shared_ptr<const NavMeshData> mesh;
};

// Asks for a path in its Update and notes what the agent says then and one frame later.
class Asker final : public Component {
 public:
  // Must be set before the second frame, when Update first uses it.
  NavMeshAgent* agent = nullptr;
  std::vector<std::string> seen;
  void Update() override {
    const int frame = ++frames_;
    if (frame == 2) {
      EXPECT_TRUE(agent->SetDestination({8, 0, 8}));
      Note("asked");
    } else if (frame == 3) {
      Note("next frame");
    }
  }

 private:
  // Joins the moment and the agent's two flags into one string, such as "asked pending none", so a
  // single list comparison covers both flags and their order.
  void Note(const char* when) {
    seen.push_back(std::string(when) + (agent->pathPending() ? " pending" : " ready") +
                   (agent->hasPath() ? " path" : " none"));
  }
  int frames_ = 0;
};

TEST_F(NavAgentTest, RequestStaysPendingUntilTheNextFrame) {
  ASSERT_NE(mesh, nullptr);
  GameObject& go = tw.Create("runner");
  auto& agent = go.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.Warp({-8, 1, -8}));
  auto& asker = go.AddComponent<Asker>();
  asker.agent = &agent;
  // Frame 1 does nothing, frame 2 asks and frame 3 sees the answer.
  tw.Step(3);
  EXPECT_EQ(asker.seen, (std::vector<std::string>{"asked pending none", "next frame ready path"}));
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(agent.path().corners().back().x, 8, 1e-3f);
  EXPECT_NEAR(agent.remainingDistance(), agent.path().Length(), 1e-3f);
}

TEST_F(NavAgentTest, WarpPlacesTheAgentOnTheSurfaceOrReportsItOff) {
  ASSERT_NE(mesh, nullptr);
  GameObject& go = tw.Create("runner");
  auto& agent = go.AddComponent<NavMeshAgent>();
  EXPECT_TRUE(agent.Warp({-8, 0.8f, 5}));
  EXPECT_TRUE(agent.isOnNavMesh());
  // The warp starts 0.8 above the floor and must pull the object down to it. Height gets a loose
  // tolerance, whereas x must stay as given.
  EXPECT_NEAR(go.transform().position().y, 0.0f, 0.2f);
  EXPECT_NEAR(go.transform().position().x, -8.0f, 1e-3f);

  ScopedLogCapture capture;
  EXPECT_FALSE(agent.Warp({0, 0, 0}));  // in the hole
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.Warp({-8, 10, 5}));  // far above the floor
  // An agent that is off the mesh refuses the request, logs an error and leaves nothing pending.
  EXPECT_FALSE(agent.SetDestination({8, 0, 8}));
  EXPECT_TRUE(capture.ContainsError("SetDestination"));
  EXPECT_FALSE(agent.pathPending());
  tw.Step(1);
  EXPECT_FALSE(agent.hasPath());
  // Without a path the distance is infinite rather than 0, so it cannot be mistaken for having
  // arrived.
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
}

TEST_F(NavAgentTest, WarpDropsTheOldPath) {
  GameObject& go = tw.Create("runner");
  auto& agent = go.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.Warp({-8, 0, -8}));
  ASSERT_TRUE(agent.SetDestination({8, 0, 8}));
  tw.Step(1);
  ASSERT_TRUE(agent.hasPath());
  ASSERT_TRUE(agent.Warp({8, 0, -8}));
  // The path is gone straight after the warp, with no frame in between.
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(agent.path().corners().empty());
}

// The text doubles as the test's name. The flag is the expected result of SetDestination and also
// whether a path is pending right after it.
struct TargetCase {
  const char* what;
  Vector3 target;
  bool asked;
};

// The base fixture is not parameterised, so the parameter interface is mixed in here.
class NavTargetTest : public NavAgentTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(NavTargetTest, ARequestIsRefusedAtOnceWhenNoMeshPointLiesNearTheTarget) {
  ASSERT_NE(mesh, nullptr);
  GameObject& go = tw.Create("runner");
  auto& agent = go.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.Warp({-8, 0, -8}));
  ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
  tw.Step(1);
  ASSERT_TRUE(agent.hasPath());
  // A copy, not a reference, because the agent's own list may change during the step below.
  const std::vector<Vector3> before = agent.path().corners();
  ScopedLogCapture capture;
  EXPECT_EQ(agent.SetDestination(GetParam().target), GetParam().asked);
  EXPECT_EQ(agent.pathPending(), GetParam().asked);
  // A target out of reach is an ordinary refusal reported by the return value. It logs no error,
  // unlike a request from an agent that is off the mesh.
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
  tw.Step(1);
  // Whatever was asked for gets a path; a refused request leaves the old one.
  EXPECT_TRUE(agent.hasPath());
  if (!GetParam().asked) {
    EXPECT_EQ(agent.path().corners(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NavTargetTest,
                         ::testing::Values(TargetCase{"OnTheFloor", {8, 0, 8}, true},
                                           TargetCase{"AMarkerAboveTheFloor", {8, 1.5f, 8}, true},
                                           // The hole's middle is within reach of its edges: a path to the rim.
                                           TargetCase{"InTheHole", {0, 0, 0}, true},
                                           TargetCase{"FarAboveTheFloor", {8, 30, 8}, false},
                                           TargetCase{"FarOffTheFloor", {60, 0, 60}, false}),
                         [](const auto& info) { return info.param.what; });

// One agent measures several places in turn, one request a frame, from a routine.
class Measurer final : public Component {
 public:
  NavMeshAgent* agent = nullptr;
  std::vector<Vector3> places;
  std::vector<float> lengths;  // -1 for a place off the mesh
  std::vector<int> frames;

  Routine Run(Vector3 goal) {
    for (Vector3 place : places) {
      // The order matters: when the warp fails, || skips the request, which would log an error for
      // an agent off the mesh.
      if (!agent->Warp(place) || !agent->SetDestination(goal)) {
        lengths.push_back(-1);
        frames.push_back(Time::frameCount());
        // Skips the wait, so a place off the mesh costs no frame.
        continue;
      }
      NavMeshAgent* a = agent;
      // The warp has already dropped the previous place's path, so a path seen here belongs to the
      // current request.
      auto ready = [a] { return !a->pathPending() && a->hasPath(); };
      co_await WaitUntil(ready);
      lengths.push_back(agent->path().Length());
      frames.push_back(Time::frameCount());
    }
  }
};

TEST_F(NavAgentTest, OneAgentMeasuresPlacesInTurnOneFrameEach) {
  ASSERT_NE(mesh, nullptr);
  GameObject& go = tw.Create("measurer");
  auto& agent = go.AddComponent<NavMeshAgent>();
  auto& m = go.AddComponent<Measurer>();
  m.agent = &agent;
  m.places = {{-8, 0, 8}, {8, 0, -8}, {-8, 10, -8}, {8, 0, 4}};
  const int start = Time::frameCount();
  m.StartCoroutine(m.Run({8, 0, 8}));
  tw.Step(5);
  ASSERT_EQ(m.lengths.size(), 4u);
  EXPECT_NEAR(m.lengths[0], 16.0f, 0.3f);
  EXPECT_NEAR(m.lengths[1], 16.0f, 0.3f);
  EXPECT_EQ(m.lengths[2], -1.0f);  // far above the floor: off the mesh
  EXPECT_NEAR(m.lengths[3], 4.0f, 0.3f);
  // The routine runs up to its first wait inside StartCoroutine, so the first answer comes at
  // start + 1. The second comes a frame later; the third place fails in that same frame and the
  // fourth is asked at once, to be answered at start + 3.
  EXPECT_EQ(m.frames, (std::vector<int>{start + 1, start + 2, start + 2, start + 3}));
}

TEST_F(NavAgentTest, AgentLeavesTheMeshWhenItsSurfaceGoesAway) {
  // Removes the fixture's floor, so that the surface's mesh is the only one and hasData can turn
  // false at the end.
  NavMesh::RemoveAllNavMeshData();
  NavMeshBuildSource tris;
  NavMeshPolygonSource polys;
  AddQuad(tris, polys, 0, 0, 10, 10, 0);
  GameObject& level = tw.Create("level");
  auto& surface = level.AddComponent<NavMeshSurface>();
  ASSERT_TRUE(surface.BuildNavMesh(tris));
  GameObject& go = tw.Create("runner");
  // Placed before the agent is added, because the agent is expected to be on the mesh without a
  // warp.
  go.transform().SetPosition({5, 0, 5});
  auto& agent = go.AddComponent<NavMeshAgent>();
  EXPECT_TRUE(agent.isOnNavMesh());
  Destroy(level);
  // Destroy takes effect at the end of a frame, so the mesh goes away only with this step.
  tw.Step(1);
  EXPECT_FALSE(NavMesh::hasData());
  EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavAgentTest, SamplePositionFindsTheNearestSurfacePointWithinReach) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({-8, 1.5f, -8}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  EXPECT_NEAR(hit.distance, 1.5f, 0.2f);
  EXPECT_EQ(hit.mask, 1 << NavMeshArea::Walkable);
  EXPECT_FALSE(NavMesh::SamplePosition({-8, 5, -8}, hit, 2.0f, NavMesh::AllAreas));
  // The same hit object held a success from the first query, so a failed query has to clear the
  // flag.
  EXPECT_FALSE(hit.hit);
}

TEST(NavBuildTest, BrokenSourcesAreRefusedWithAnErrorAndKeepThePreviousMesh) {
  testing::TestWorld tw;
  NavMeshBuildSource good;
  NavMeshPolygonSource unused;
  AddQuad(good, unused, 0, 0, 10, 10, 0);
  ASSERT_NE(NavMesh::Build(good), nullptr);

  // The text is a fragment that the logged error must contain, so each source has to fail for its
  // own reason.
  struct Case {
    const char* what;
    NavMeshBuildSource source;
  };
  std::vector<Case> cases;
  cases.push_back({"whole triangles", {}});
  NavMeshBuildSource badIndex = good;
  // The quad has four vertices, so 3 is the highest valid index.
  badIndex.indices[2] = 99;
  cases.push_back({"vertex", badIndex});
  NavMeshBuildSource notANumber = good;
  notANumber.vertices[1].x = NAN;
  cases.push_back({"number", notANumber});
  NavMeshBuildSource tiny;
  AddQuad(tiny, unused, 0, 0, 0.3f, 0.3f, 0);
  cases.push_back({"walkable", tiny});
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's error from satisfying this one.
    ScopedLogCapture capture;
    EXPECT_EQ(NavMesh::Build(c.source), nullptr) << c.what;
    EXPECT_TRUE(capture.ContainsError(c.what)) << c.what;
  }
  NavMeshPolygonSource badPoly;
  badPoly.vertices = {{0, 0, 0}, {1, 0, 0}};
  badPoly.polygons = {{0, 1}};
  ScopedLogCapture capture;
  EXPECT_EQ(NavMesh::BuildFromPolygons(badPoly), nullptr);
  EXPECT_TRUE(capture.ContainsError("corners"));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::hasData());
  // After every refused build the first mesh still answers, here at the centre of its 10 x 10
  // floor.
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 1, NavMesh::AllAreas));
}

}  // namespace
}  // namespace engine
