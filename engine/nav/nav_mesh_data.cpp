/*
 * Builds navigation meshes and answers nearest-point and path queries on them. Build voxelises
 * triangles with Recast and traces polygons from the voxels, while FromPolygons takes ready
 * polygons, snaps their corners to a grid and finds shared edges itself. Both fill the same Detour
 * create parameters, which NavMeshAssembler packs into a NavMeshData holding a mesh and a query
 * object. Queries go through that object with a filter whose area mask is matched against the
 * polygon flags set at build time. A build that fails logs the reason and returns null.
 */
#include "engine/nav/nav_mesh_data.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

namespace {

// Longest polygon route a search may return. A longer one is cut here and counts as partial,
// because its last polygon is not the target's.
constexpr int kMaxPathPolys = 4096;
// Search nodes one findPath may open; when they run out, Detour hands back the best route found so
// far.
constexpr int kMaxQueryNodes = 8192;
// Detour accepts at most six corners per polygon, and the array strides in FromPolygons depend on
// this value too.
constexpr int kVertsPerPoly = 6;

// One bit per area, so area 3 gives 8. An area out of range gives 0, which no include mask can
// match, so such a polygon is never found.
unsigned short AreaFlags(int area) {
  return (area >= 0 && area < NavMeshArea::Count) ? static_cast<unsigned short>(1u << area) : 0;
}

void Fail(const std::string& why) { Log::Error("NavMesh build failed: " + why); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Owns what Recast allocates while one build runs.
struct RecastScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // Runs on every way out of Build. Stages not reached are still null, which the rcFree functions
  // accept.
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Off-mesh links laid out as the parallel arrays Detour reads. Fill hands out pointers into these
// vectors, so the object has to live until the mesh data has been packed.
struct LinkArrays {
  std::vector<float> verts, radii;
  std::vector<unsigned short> flags;
  std::vector<unsigned char> areas, dirs;
  std::vector<unsigned int> ids;

  explicit LinkArrays(const std::vector<OffMeshLinkData>& links) {
    for (size_t i = 0; i < links.size(); ++i) {
      const OffMeshLinkData& l = links[i];
      verts.insert(verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
      radii.push_back(std::max(l.radius, 0.01f));
      flags.push_back(AreaFlags(l.area));
      // Detour keeps the area in six bits, hence the limit of 63. The flags above come from the
      // unclamped value.
      areas.push_back(static_cast<unsigned char>(std::clamp(l.area, 0, 63)));
      dirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
      ids.push_back(static_cast<unsigned int>(i + 1));
    }
  }
  void Fill(dtNavMeshCreateParams& p) const {
    p.offMeshConCount = static_cast<int>(radii.size());
    // Without links the pointers stay null, as the zeroed params left them.
    if (radii.empty()) return;
    p.offMeshConVerts = verts.data();
    p.offMeshConRad = radii.data();
    p.offMeshConFlags = flags.data();
    p.offMeshConAreas = areas.data();
    p.offMeshConDir = dirs.data();
    p.offMeshConUserID = ids.data();
  }
};

bool ValidLinks(const std::vector<OffMeshLinkData>& links) {
  for (const OffMeshLinkData& l : links)
    if (!Finite(l.start) || !Finite(l.end) || !std::isfinite(l.radius)) {
      Fail("an off-mesh link has a point that is not a number");
      return false;
    }
  return true;
}

// Grows the tile box so that link ends outside the surface's box are still kept.
void IncludeLinks(const std::vector<OffMeshLinkData>& links, float* bmin, float* bmax) {
  for (const OffMeshLinkData& l : links)
    for (const Vector3& p : {l.start, l.end}) {
      bmin[0] = std::min(bmin[0], p.x), bmin[2] = std::min(bmin[2], p.z);
      bmax[0] = std::max(bmax[0], p.x), bmax[2] = std::max(bmax[2], p.z);
      bmin[1] = std::min(bmin[1], p.y), bmax[1] = std::max(bmax[1], p.y);
    }
}

void ResolveCells(NavMeshBuildSettings& s) {
  if (!(s.cellSize > 0)) s.cellSize = std::max(s.agentRadius / 3.0f, 0.01f);
  if (!(s.cellHeight > 0)) s.cellHeight = s.cellSize * 0.5f;
}

}  // namespace

// Turns Detour tile data into a ready NavMeshData.
struct NavMeshAssembler {
  // dtCreateNavMeshData copies all the arrays behind params into one block, so the caller's
  // buffers are needed only until this returns. The settings stored are the ones passed in, with
  // cell sizes already resolved.
  static std::shared_ptr<NavMeshData> Make(const dtNavMeshCreateParams& params, const NavMeshBuildSettings& settings) {
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(const_cast<dtNavMeshCreateParams*>(&params), &data, &size)) {
      Fail("the polygons could not be packed (too many vertices or polygons?)");
      return nullptr;
    }
    std::shared_ptr<NavMeshData> out(new NavMeshData());
    out->settings_ = settings;
    out->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds. If init fails the block
    // has not been taken over, so it is released by hand.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
      dtFree(data);
      Fail("the mesh could not be set up");
      return nullptr;
    }
    out->query_ = dtAllocNavMeshQuery();
    // From here on a failure needs no cleanup of its own: dropping out runs the destructor, which
    // frees the mesh and its block.
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kMaxQueryNodes))) {
      Fail("the path finder could not be set up");
      return nullptr;
    }
    out->polygonCount_ = params.polyCount;
    out->linkCount_ = params.offMeshConCount;
    out->bounds_.SetMinMax(Vector3(params.bmin[0], params.bmin[1], params.bmin[2]),
                           Vector3(params.bmax[0], params.bmax[1], params.bmax[2]));
    return out;
  }
};

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Checks all input before Recast sees it, then runs the stages in a fixed order: voxels, filters,
// regions, contours, polygons, heights. Each stage reads the result of the one before, so a
// failure ends the build at once.
std::shared_ptr<NavMeshData> NavMeshData::Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& in) {
  NavMeshBuildSettings s = in;
  ResolveCells(s);
  const int nv = static_cast<int>(source.vertices.size());
  const int nt = static_cast<int>(source.indices.size() / 3);
  if (nt == 0 || source.indices.size() % 3 != 0) {
    Fail("the source needs whole triangles (" + std::to_string(source.indices.size()) + " indices)");
    return nullptr;
  }
  if (!source.triangleAreas.empty() && static_cast<int>(source.triangleAreas.size()) != nt) {
    Fail("one area per triangle is needed");
    return nullptr;
  }
  // Written as negated comparisons so that a NaN setting is refused too; a plain "less than" test
  // would let it through.
  if (!(s.agentRadius >= 0) || !(s.agentHeight > 0) || !(s.agentClimb >= 0) || !(s.agentSlope >= 0 && s.agentSlope < 90)) {
    Fail("agent settings out of range");
    return nullptr;
  }
  std::vector<float> verts;
  verts.reserve(source.vertices.size() * 3);
  for (const Vector3& v : source.vertices) {
    if (!Finite(v)) {
      Fail("a vertex is not a number");
      return nullptr;
    }
    verts.insert(verts.end(), {v.x, v.y, v.z});
  }
  // A copy, because the winding fix below swaps indices and the source is const.
  std::vector<int> tris(source.indices);
  for (int i = 0; i < nt; ++i) {
    int* t = &tris[static_cast<size_t>(i) * 3];
    for (int k = 0; k < 3; ++k)
      if (t[k] < 0 || t[k] >= nv) {
        Fail("triangle " + std::to_string(i) + " names vertex " + std::to_string(t[k]) + " of " + std::to_string(nv));
        return nullptr;
      }
    // The voxeliser judges slopes by winding; walkable surfaces come in either.
    const Vector3 a = source.vertices[static_cast<size_t>(t[0])], b = source.vertices[static_cast<size_t>(t[1])],
                  c = source.vertices[static_cast<size_t>(t[2])];
    // Corners (0,0,0), (1,0,0), (0,0,1) give a cross product with y = -1, so the last two swap and
    // the face points up. Unswapped, it would count as too steep.
    if (glm::cross(b - a, c - a).y < 0) std::swap(t[1], t[2]);
  }
  if (!ValidLinks(source.offMeshLinks)) return nullptr;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Agent sizes turn into whole cells, rounded against the agent: height and radius up, climb
  // down. With cells 0.25 wide and 0.125 high, height 2 becomes 16, climb 0.4 becomes 3 (from 3.2)
  // and radius 0.6 becomes 3 (from 2.4).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are given in square world units and Recast counts cells, so 2 square units at cell size
  // 0.25 make 32 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  // Headroom above the highest surface, so its spans get an agent's height of clearance.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken as double because it could overflow an int. The limit equals 8192 x 8192
  // cells: 2000 x 2000 units pass at cell size 0.25 (64 million cells) but not at 0.2 (100
  // million).
  if (static_cast<double>(cfg.width) * cfg.height > 64.0 * 1024 * 1024) {
    Fail("the area is too large for the cell size (" + std::to_string(cfg.width) + " x " +
         std::to_string(cfg.height) + " cells)");
    return nullptr;
  }

  rcContext ctx(false);
  RecastScratch r;
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail("out of memory for the voxel field");
    return nullptr;
  }
  // Every triangle starts as not walkable; the marking call changes only those within the slope
  // limit.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  for (int i = 0; i < nt; ++i) {
    // Too steep: the area given by the source cannot make it walkable again.
    if (areas[static_cast<size_t>(i)] == RC_NULL_AREA) continue;
    const int area = source.triangleAreas.empty() ? NavMeshArea::Walkable : source.triangleAreas[static_cast<size_t>(i)];
    // Voxel area 0 means solid, so walkable area a is stored as a + 1.
    areas[static_cast<size_t>(i)] =
        area == NavMeshArea::NotWalkable || area < 0 || area > 61 ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
  }
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *r.solid, cfg.walkableClimb)) {
    Fail("the triangles could not be voxelised");
    return nullptr;
  }
  // The order matters. The first filter makes low obstacles walkable and would undo the ledge
  // filter if run after it; the next two then remove spans beside drops and spans without enough
  // headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
  r.compact = rcAllocCompactHeightfield();
  // Erosion comes before the regions, so polygon edges already keep the agent's radius away from
  // walls and the agent's centre may follow them. rcBuildRegions needs the distance field, and the
  // || chain stops at the first stage that fails.
  if (!r.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact) || !rcBuildDistanceField(&ctx, *r.compact) ||
      !rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail("the walkable regions could not be found");
    return nullptr;
  }
  r.contours = rcAllocContourSet();
  if (!r.contours || !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours)) {
    Fail("the region outlines could not be traced");
    return nullptr;
  }
  r.polys = rcAllocPolyMesh();
  if (!r.polys || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys)) {
    Fail("the polygons could not be made");
    return nullptr;
  }
  // Polygons alone only roughly follow the ground; the detail mesh adds sampled heights, so points
  // found on the surface sit closer to it.
  r.detail = rcAllocPolyMeshDetail();
  if (!r.detail ||
      !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.detail)) {
    Fail("the surface heights could not be sampled");
    return nullptr;
  }
  if (r.polys->npolys == 0) {
    Fail("nothing walkable is left (surfaces too small, steep or low for the agent?)");
    return nullptr;
  }
  // Index 0xffff marks an unused corner, so it cannot name a vertex.
  if (r.polys->nverts >= 0xffff) {
    Fail("too many vertices for one mesh");
    return nullptr;
  }
  std::vector<unsigned short> flags(static_cast<size_t>(r.polys->npolys));
  // Undoes the shift by one used for voxels: area 3 was stored as 4, returns to 3 and gets flag 8.
  // The polygon mesh is changed in place because the create parameters point straight at its area
  // array.
  for (int i = 0; i < r.polys->npolys; ++i) {
    unsigned char& area = r.polys->areas[i];
    area = area == RC_NULL_AREA ? 0 : static_cast<unsigned char>(area - 1);
    flags[static_cast<size_t>(i)] = AreaFlags(area);
  }

  dtNavMeshCreateParams p{};
  p.verts = r.polys->verts;
  p.vertCount = r.polys->nverts;
  p.polys = r.polys->polys;
  p.polyAreas = r.polys->areas;
  p.polyFlags = flags.data();
  p.polyCount = r.polys->npolys;
  p.nvp = r.polys->nvp;
  p.detailMeshes = r.detail->meshes;
  p.detailVerts = r.detail->verts;
  p.detailVertsCount = r.detail->nverts;
  p.detailTris = r.detail->tris;
  p.detailTriCount = r.detail->ntris;
  LinkArrays links(source.offMeshLinks);
  links.Fill(p);
  // World units here, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, r.polys->bmin);
  rcVcopy(p.bmax, r.polys->bmax);
  IncludeLinks(source.offMeshLinks, p.bmin, p.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  return NavMeshAssembler::Make(p, s);
}

// Skips voxels altogether: the polygons are taken as given, with no erosion by agent radius and no
// slope test. Corners are snapped and welded first, since the winding check and the search for
// neighbours both work on the welded indices.
std::shared_ptr<NavMeshData> NavMeshData::FromPolygons(const NavMeshPolygonSource& source,
                                                       const NavMeshBuildSettings& in) {
  NavMeshBuildSettings s = in;
  const size_t npolys = source.polygons.size();
  if (npolys == 0 || source.vertices.empty()) {
    Fail("no polygons given");
    return nullptr;
  }
  if (!source.polygonAreas.empty() && source.polygonAreas.size() != npolys) {
    Fail("one area per polygon is needed");
    return nullptr;
  }
  if (!ValidLinks(source.offMeshLinks)) return nullptr;
  // Starts inside out, so the first vertex sets both corners of the box.
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vector3& v : source.vertices) {
    if (!Finite(v)) {
      Fail("a vertex is not a number");
      return nullptr;
    }
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // The packed mesh stores corners in 16-bit cells, so the cell follows the extent.
  const Vector3 extent = hi - lo;
  // Keeps the largest coordinate near 60000 cells, inside the 16-bit range. An extent of 1200
  // units needs cells of at least 0.02, which overrides a smaller size asked for.
  s.cellSize = std::max({s.cellSize > 0 ? s.cellSize : 0.01f, extent.x / 60000.0f, extent.z / 60000.0f});
  s.cellHeight = std::max({s.cellHeight > 0 ? s.cellHeight : 0.01f, extent.y / 60000.0f});
  auto cell = [](float v, float origin, float size) {
    return static_cast<unsigned short>(std::clamp(std::lround((v - origin) / size), 0L, 65534L));
  };
  // Corners that land in the same cell are one corner, which is what joins neighbouring polygons.
  std::map<std::array<unsigned short, 3>, unsigned short> welded;
  std::vector<unsigned short> verts;
  std::vector<unsigned short> vertexCell(source.vertices.size());
  for (size_t i = 0; i < source.vertices.size(); ++i) {
    const Vector3& v = source.vertices[i];
    const std::array<unsigned short, 3> key{cell(v.x, lo.x, s.cellSize), cell(v.y, lo.y, s.cellHeight),
                                            cell(v.z, lo.z, s.cellSize)};
    // With cell size 0.01, offsets 0.996 and 1.004 both round to cell 100 and share one vertex,
    // while 1.006 lands in cell 101 and stays apart. The 16-bit index could wrap only beyond a
    // count that the check after this loop refuses.
    auto [it, added] = welded.emplace(key, static_cast<unsigned short>(verts.size() / 3));
    if (added) verts.insert(verts.end(), key.begin(), key.end());
    vertexCell[i] = it->second;
  }
  if (verts.size() / 3 >= 0xffff) {
    Fail("too many vertices for one mesh");
    return nullptr;
  }
  // Each polygon takes twelve slots: six corners, then the neighbour across each edge. Polygon 3
  // starts at slot 36, and the neighbour of its edge 2 is in slot 44. Slots left at the null index
  // mean no corner, or an open border.
  std::vector<unsigned short> polys(npolys * 2 * kVertsPerPoly, RC_MESH_NULL_IDX);
  std::vector<unsigned char> areas(npolys);
  std::vector<unsigned short> flags(npolys);
  for (size_t i = 0; i < npolys; ++i) {
    const std::vector<int>& poly = source.polygons[i];
    if (poly.size() < 3 || poly.size() > static_cast<size_t>(kVertsPerPoly)) {
      Fail("polygon " + std::to_string(i) + " has " + std::to_string(poly.size()) + " corners (3 to 6 allowed)");
      return nullptr;
    }
    std::vector<unsigned short> corners;
    for (int idx : poly) {
      if (idx < 0 || static_cast<size_t>(idx) >= source.vertices.size()) {
        Fail("polygon " + std::to_string(i) + " names vertex " + std::to_string(idx));
        return nullptr;
      }
      corners.push_back(vertexCell[static_cast<size_t>(idx)]);
    }
    // Same winding as voxelised meshes: clockwise seen from above.
    double area2 = 0;
    // Sums twice the signed area in the x-z plane, in cells. Corners (0,0), (10,0), (10,10) give
    // +100 and are reversed. Zero can also come from welding, when a thin polygon's corners fall
    // into the same cells.
    for (size_t k = 0; k < corners.size(); ++k) {
      const unsigned short* a = &verts[corners[k] * 3u];
      const unsigned short* b = &verts[corners[(k + 1) % corners.size()] * 3u];
      area2 += static_cast<double>(a[0]) * b[2] - static_cast<double>(b[0]) * a[2];
    }
    if (area2 == 0) {
      Fail("polygon " + std::to_string(i) + " has no area");
      return nullptr;
    }
    if (area2 > 0) std::reverse(corners.begin(), corners.end());
    std::copy(corners.begin(), corners.end(), polys.begin() + static_cast<std::ptrdiff_t>(i * 2 * kVertsPerPoly));
    const int area = source.polygonAreas.empty() ? NavMeshArea::Walkable : source.polygonAreas[i];
    // An area of -5 is stored as 0 but gets flags 0, so the clamping does not make the polygon
    // reachable.
    areas[i] = static_cast<unsigned char>(std::clamp(area, 0, 63));
    // Polygons that are not walkable stay in the mesh, keeping the indices aligned with the
    // source, but no query filter accepts them.
    flags[i] = area == NavMeshArea::NotWalkable ? 0 : AreaFlags(area);
  }
  // Neighbours across shared edges.
  std::map<std::pair<unsigned short, unsigned short>, std::pair<size_t, int>> edges;
  for (size_t i = 0; i < npolys; ++i) {
    unsigned short* p = &polys[i * 2 * kVertsPerPoly];
    const int n = static_cast<int>(source.polygons[i].size());
    for (int k = 0; k < n; ++k) {
      const unsigned short a = p[k], b = p[(k + 1) % n];
      // With one winding throughout, two neighbours run along their shared edge in opposite
      // directions: if one has 4 to 7, the other has 7 to 4. This is why the winding had to be
      // settled first.
      auto it = edges.find({b, a});
      if (it != edges.end()) {
        const auto [other, otherEdge] = it->second;
        p[kVertsPerPoly + k] = static_cast<unsigned short>(other);
        polys[other * 2 * kVertsPerPoly + kVertsPerPoly + static_cast<size_t>(otherEdge)] = static_cast<unsigned short>(i);
        // A matched edge is taken out, so a further polygon on the same edge cannot overwrite the
        // link just made.
        edges.erase(it);
      } else {
        // Waits for a partner; if none comes, the edge stays a border.
        edges[{a, b}] = {i, k};
      }
    }
  }
  // No detail mesh is given, so Detour makes plain triangles out of each polygon.
  dtNavMeshCreateParams p{};
  p.verts = verts.data();
  p.vertCount = static_cast<int>(verts.size() / 3);
  p.polys = polys.data();
  p.polyAreas = areas.data();
  p.polyFlags = flags.data();
  p.polyCount = static_cast<int>(npolys);
  p.nvp = kVertsPerPoly;
  LinkArrays links(source.offMeshLinks);
  links.Fill(p);
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.bmin[0] = lo.x, p.bmin[1] = lo.y, p.bmin[2] = lo.z;
  p.bmax[0] = hi.x, p.bmax[1] = hi.y, p.bmax[2] = hi.z;
  IncludeLinks(source.offMeshLinks, p.bmin, p.bmax);
  p.cs = s.cellSize;
  p.ch = s.cellHeight;
  p.buildBvTree = true;
  return NavMeshAssembler::Make(p, s);
}

// --- queries ------------------------------------------------------------------

Vector3 NavMeshData::AgentExtents() const {
  const float across = std::max(settings_.agentRadius * 2.0f, 0.1f);
  return Vector3(across, std::max(settings_.agentHeight, 0.1f), across);
}

namespace {
// Only the low 16 bits of the mask count, since polygon flags are 16 bits wide; AllAreas (-1)
// becomes 0xffff. Without costs, each area keeps Detour's default of 1.
dtQueryFilter MakeFilter(int areaMask, const float* areaCosts) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
  f.setExcludeFlags(0);
  if (areaCosts)
    for (int a = 0; a < NavMeshArea::Count; ++a) f.setAreaCost(a, areaCosts[a]);
  return f;
}
}  // namespace

// On failure neither nearest nor area is written. All queries on a mesh share its one query
// object, whose working state findPath rewrites, so calls on the same mesh must not overlap on
// different threads.
bool NavMeshData::FindNearest(Vector3 position, Vector3 halfExtents, int areaMask, Vector3& nearest, int* area) const {
  if (!Finite(position)) return false;
  const dtQueryFilter filter = MakeFilter(areaMask, nullptr);
  dtPolyRef ref = 0;
  float pt[3];
  // Finding no polygon in the box is still a success for Detour, reported as a zero reference, so
  // both have to be checked.
  if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, pt)) || ref == 0) return false;
  nearest = Vector3(pt[0], pt[1], pt[2]);
  if (area) {
    unsigned char a = 0;
    mesh_->getPolyArea(ref, &a);
    *area = a;
  }
  return true;
}

// Works in three steps: snap both ends to polygons, search for a chain of polygons between them,
// then pull a straight line through the chain to get the corners.
bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, Vector3 halfExtents, int areaMask,
                                const float* areaCosts, NavMeshPath& path) const {
  // Cleared before the first check, so a failed call never leaves corners of an earlier path
  // behind.
  path.corners_.clear();
  path.status_ = NavMeshPathStatus::PathInvalid;
  if (!Finite(source) || !Finite(target)) return false;
  const dtQueryFilter filter = MakeFilter(areaMask, areaCosts);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(query_->findNearestPoly(&source.x, &halfExtents.x, &filter, &startRef, start)) || !startRef)
    return false;
  // A destination a little off the surface (a finish marker above the floor) is moved onto it.
  const Vector3 targetExtents = TargetExtents(halfExtents);
  if (dtStatusFailed(query_->findNearestPoly(&target.x, &targetExtents.x, &filter, &endRef, end)) || !endRef)
    return false;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = query_->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // When the target cannot be reached, Detour still succeeds and returns the chain that gets
  // closest. Comparing the last polygon also catches a chain cut off at kMaxPathPolys.
  const bool partial = polys[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
  // The target lies outside the last polygon reached, so the end moves to that polygon's closest
  // point and the corners stop there.
  if (polys[count - 1] != endRef) query_->closestPointOnPoly(polys[count - 1], end, end, nullptr);
  // Room for every polygon crossing plus both ends of every link on the way.
  constexpr int kMaxCorners = kMaxPathPolys + 2;
  std::vector<float> corners(kMaxCorners * 3);
  std::vector<unsigned char> cornerFlags(kMaxCorners);
  std::vector<dtPolyRef> cornerPolys(kMaxCorners);
  int cornerCount = 0;
  // Option 0 asks for turning points only, without extra corners where the path crosses polygon
  // edges.
  if (dtStatusFailed(query_->findStraightPath(start, end, polys, count, corners.data(), cornerFlags.data(),
                                              cornerPolys.data(), &cornerCount, kMaxCorners, 0)) ||
      cornerCount == 0)
    return false;
  path.corners_.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    path.corners_.emplace_back(corners[static_cast<size_t>(i) * 3], corners[static_cast<size_t>(i) * 3 + 1],
                               corners[static_cast<size_t>(i) * 3 + 2]);
  path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// Searches a cube first and then trims the result to a sphere. The hit is reset at the start, so
// after a failure it reads as no hit.
bool NavMeshData::SamplePosition(Vector3 source, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!(maxDistance >= 0)) return false;
  // Lets callers pass infinity or a huge distance without handing Detour such a box.
  const float reach = std::min(maxDistance, 1e6f);
  Vector3 nearest;
  int area = 0;
  if (!FindNearest(source, Vector3(reach), areaMask, nearest, &area)) return false;
  const float d = Distance(source, nearest);
  // The cube reaches past the sphere at its corners: with maxDistance 3, a point 2 and 3 units
  // away along two axes is inside the cube but about 3.6 away.
  if (d > maxDistance) return false;
  hit.position = nearest;
  hit.normal = Vec3::up;
  hit.distance = d;
  // Stored areas go up to 63, and shifting a 32-bit value by 32 or more is undefined, so higher
  // areas report an empty mask.
  hit.mask = area < 32 ? static_cast<int>(1u << area) : 0;
  hit.hit = true;
  return true;
}

}  // namespace engine
