// Path queries on a course-sized navigation mesh: 60 platforms along x at
// varying heights, joined by jump and ladder links, as a race course is.
// Target: a runner-to-finish path query under 100 microseconds.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/object/world.h"

namespace {

using namespace engine;

struct Course {
  NavMeshBuildSource source;
  std::vector<Vector3> runners;  // sample positions along the course
  Vector3 finish{0};
};

void AddBox(NavMeshBuildSource& s, float x0, float x1, float y, float z0, float z1) {
  // The walkable top and the four sides, as a level's platform meshes give them.
  const int b = static_cast<int>(s.vertices.size());
  const float y0 = y - 1.0f;
  s.vertices.insert(s.vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1},
                                       {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}});
  const int quads[5][4] = {{0, 1, 2, 3}, {4, 5, 1, 0}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 4, 0, 3}};
  for (const auto& q : quads)
    s.indices.insert(s.indices.end(), {b + q[0], b + q[1], b + q[2], b + q[0], b + q[2], b + q[3]});
}

Course MakeCourse() {
  Course c;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> length(8, 14), gap(1, 3);
  std::uniform_int_distribution<int> rise(-2, 3);
  float x = 0, y = 0;
  for (int i = 0; i < 60; ++i) {
    const float x1 = x + length(rng);
    AddBox(c.source, x, x1, y, -2, 2);
    // A few obstacles on the platform to walk around.
    if (i % 3 == 0) AddBox(c.source, x + 3, x + 4, y + 2.5f, -0.5f, 2);
    c.runners.push_back({x + 1, y, 0});
    const float nx = x1 + gap(rng);
    const float ny = std::max(0.0f, y + static_cast<float>(rise(rng)));
    OffMeshLinkData link;
    link.start = {x1 - 0.6f, y, 0};
    link.end = {nx + 0.6f, ny, 0};
    // Climbs higher than a jump are ladders and only go up; the rest are jumps both ways.
    link.bidirectional = ny - y <= 1.0f;
    link.area = link.bidirectional ? NavMeshArea::Jump : NavMeshArea::Walkable;
    c.source.offMeshLinks.push_back(link);
    x = nx;
    y = ny;
  }
  AddBox(c.source, x, x + 10, y, -2, 2);
  c.finish = {x + 9, y, 0};
  return c;
}

// The course as the world's navigation mesh; a course that does not build skips the benchmark.
bool BuildOrSkip(benchmark::State& state, const Course& c) {
  if (NavMesh::Build(c.source)) return true;
  state.SkipWithError("course did not build");
  return false;
}

void BM_NavBuildCourse(benchmark::State& state) {
  World world;
  const Course c = MakeCourse();
  int polys = 0;
  for (auto _ : state) {
    auto data = NavMeshData::Build(c.source);
    polys = data ? data->polygonCount() : 0;
    benchmark::DoNotOptimize(data);
  }
  state.counters["polygons"] = polys;
  state.counters["links"] = static_cast<double>(c.source.offMeshLinks.size());
}
BENCHMARK(BM_NavBuildCourse)->Unit(benchmark::kMillisecond);

void BM_NavPathToFinish(benchmark::State& state) {
  World world;
  const Course c = MakeCourse();
  if (!BuildOrSkip(state, c)) return;
  NavMeshPath path;
  size_t next = 0, complete = 0, corners = 0, queries = 0;
  for (auto _ : state) {
    // Runners spread over the course, as the ranking measures them one by one.
    const Vector3 from = c.runners[next];
    next = (next + 7) % c.runners.size();
    benchmark::DoNotOptimize(NavMesh::CalculatePath(from, c.finish, NavMesh::AllAreas, path));
    complete += path.status() == NavMeshPathStatus::PathComplete;
    corners += path.corners().size();
    ++queries;
  }
  state.counters["complete_pct"] = 100.0 * static_cast<double>(complete) / static_cast<double>(queries);
  state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(queries);
}
BENCHMARK(BM_NavPathToFinish)->Unit(benchmark::kMicrosecond);

void BM_NavPathFromStart(benchmark::State& state) {
  World world;
  const Course c = MakeCourse();
  if (!BuildOrSkip(state, c)) return;
  NavMeshPath path;
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::CalculatePath(c.runners[0], c.finish, NavMesh::AllAreas, path));
  state.counters["corners"] = static_cast<double>(path.corners().size());
  state.counters["complete"] = path.status() == NavMeshPathStatus::PathComplete;
}
BENCHMARK(BM_NavPathFromStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
