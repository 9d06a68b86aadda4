/*
 * Builds the built-in shapes as meshes in code. A shape function fills a local Builder with
 * vertices and triangles, either directly or by sweeping a side profile around the y axis and
 * closing it with flat discs, then turns the builder into a named mesh. Winding is worked out from
 * outward normals, so the shape functions need only give a quad's corners in sequence around it.
 * Callers get either a fresh mesh or the one kept in a static cache, which is filled on first
 * request.
 */
#include "engine/render/primitives.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Collects vertices and triangles; every face is wound from its outward side.
struct Builder {
  // Parallel arrays: one index names a vertex's position, normal and texture coordinate, and tris
  // holds such indices in threes.
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> tris;

  int Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int>(v.size()) - 1;
  }

  // The indices must already have been added. The limit is on the squared cross product, so it
  // also catches slivers of area below about 5e-8: sin(kPi) in float is not quite 0, which leaves
  // the bottom pole's ring a tiny radius.
  void Triangle(int a, int b, int c) {
    // Zero-area triangles (at the poles) would only add degenerate faces.
    if (SqrMagnitude(glm::cross(v[b] - v[a], v[c] - v[a])) < 1e-14f) return;
    tris.insert(tris.end(), {a, b, c});
  }

  // a, b, c, d in cyclic order around the quad, either way round: the order
  // is chosen so that the quad winds clockwise seen from `outward`.
  void Quad(int a, int b, int c, int d, const Vector3& outward) {
    // The cross product of the diagonals stays non-zero when two neighbouring corners coincide, as
    // at a pole, where one triangle's own normal would vanish.
    const Vector3 quadNormal = glm::cross(v[c] - v[a], v[d] - v[b]);
    if (glm::dot(quadNormal, outward) < 0) std::swap(b, d);
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Gives the arrays away, so call it once, after the last Add. Tangents are worked out when the
  // other data is in place.
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = Mesh::Create(name);
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateTangents();
    return mesh;
  }
};

struct ProfilePoint {
  float radius, y;
  Vector2 normal;  // (outward radial, up)
  float v;         // texture coordinate along the profile
};

// Sweeps a profile (top to bottom) around the y axis.
void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  const int first = static_cast<int>(b.v.size());
  for (const ProfilePoint& p : profile) {
    // One column more than there are segments: the last lies where the first does but has u = 1
    // instead of 0, so the texture does not run backwards across the final segment.
    for (int j = 0; j <= segments; ++j) {
      const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float s = std::sin(theta), c = std::cos(theta);
      b.Add({p.radius * s, p.y, p.radius * c}, Normalized(Vector3(p.normal.x * s, p.normal.y, p.normal.x * c)),
            {static_cast<float>(j) / static_cast<float>(segments), p.v});
    }
  }
  const int row = segments + 1;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int j = 0; j < segments; ++j) {
      // With 24 segments a row is 25 vertices, so i = 1, j = 2 gives a = first + 27, bb = first +
      // 28, c = first + 53, d = first + 52.
      const int a = first + static_cast<int>(i) * row + j;
      const int bb = a + 1, c = a + row + 1, d = a + row;
      const Vector3 outward = b.n[a] + b.n[bb] + b.n[c] + b.n[d];
      b.Quad(a, bb, c, d, outward);
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(Builder& b, float radius, float y, float facing, int segments) {
  // The disc has its own rim vertices, because sharing the side's, whose normals are horizontal,
  // would smooth the shading over the edge.
  const Vector3 normal(0, facing, 0);
  const int center = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
  const int first = static_cast<int>(b.v.size());
  for (int j = 0; j <= segments; ++j) {
    const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const float s = std::sin(theta), c = std::cos(theta);
    b.Add({radius * s, y, radius * c}, normal, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
  }
  for (int j = 0; j < segments; ++j) {
    int p = first + j, q = first + j + 1;
    // Theta turns from +z towards +x, so p, q already wind correctly for an upward disc and are
    // swapped for a downward one.
    if (glm::dot(glm::cross(b.v[p] - b.v[center], b.v[q] - b.v[center]), normal) < 0) std::swap(p, q);
    b.Triangle(center, p, q);
  }
}

std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  struct Face {
    Vector3 normal, u, v;
  };
  // Seen from outside, u points to the viewer's right and v up, so a texture is not mirrored.
  // Corners are not shared between faces, as each face needs its own normal: 24 vertices in all.
  const std::array<Face, 6> faces = {{
      {Vec3::forward, Vec3::left, Vec3::up},
      {Vec3::back, Vec3::right, Vec3::up},
      {Vec3::up, Vec3::right, Vec3::forward},
      {Vec3::down, Vec3::right, Vec3::back},
      {Vec3::right, Vec3::forward, Vec3::up},
      {Vec3::left, Vec3::back, Vec3::up},
  }};
  for (const Face& f : faces) {
    const Vector3 c = f.normal * 0.5f;
    const int a = b.Add(c - f.u * 0.5f - f.v * 0.5f, f.normal, {0, 0});
    const int bb = b.Add(c + f.u * 0.5f - f.v * 0.5f, f.normal, {1, 0});
    const int cc = b.Add(c + f.u * 0.5f + f.v * 0.5f, f.normal, {1, 1});
    const int d = b.Add(c - f.u * 0.5f + f.v * 0.5f, f.normal, {0, 1});
    b.Quad(a, bb, cc, d, f.normal);
  }
  return b.Finish("Cube");
}

// Both halves run downwards and include the equator, so top followed by bottom makes one profile.
// Needs steps >= 1, as t divides by it. With radius 0.5, centerY 0 and 8 steps, k = 4 of the top
// half is at 45 degrees: radius and height 0.354.
std::vector<ProfilePoint> Hemisphere(float radius, float centerY, int steps, bool top, float v0, float v1) {
  std::vector<ProfilePoint> out;
  for (int k = 0; k <= steps; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(steps);
    // Polar angle from +y: 0..90 degrees for the top half, 90..180 for the bottom.
    const float phi = (top ? t : 1.0f + t) * 0.5f * kPi;
    const float s = std::sin(phi), c = std::cos(phi);
    out.push_back({radius * s, centerY + radius * c, {s, c}, Lerp(v0, v1, t)});
  }
  return out;
}

std::shared_ptr<Mesh> MakeSphere() {
  Builder b;
  auto profile = Hemisphere(0.5f, 0, 8, true, 1.0f, 0.5f);
  auto bottom = Hemisphere(0.5f, 0, 8, false, 0.5f, 0.0f);
  // Skips the bottom half's equator, which the top half already ends with; 17 rows remain.
  profile.insert(profile.end(), bottom.begin() + 1, bottom.end());
  Revolve(b, profile, 24);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
  Builder b;
  auto profile = Hemisphere(0.5f, 0.5f, 8, true, 1.0f, 0.75f);
  auto bottom = Hemisphere(0.5f, -0.5f, 8, false, 0.25f, 0.0f);
  // Both equators stay here: they lie at y = 0.5 and -0.5, and the band Revolve makes between them
  // is the straight side.
  profile.insert(profile.end(), bottom.begin(), bottom.end());
  Revolve(b, profile, 24);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b;
  Revolve(b, {{0.5f, 1.0f, {1, 0}, 1.0f}, {0.5f, -1.0f, {1, 0}, 0.0f}}, 24);
  Cap(b, 0.5f, 1.0f, 1.0f, 24);
  Cap(b, 0.5f, -1.0f, -1.0f, 24);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  constexpr int kCells = 10;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, Vec3::up,
            {static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
  constexpr int row = kCells + 1;
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Row by row from an empty builder: z = 2, x = 3 gives a = 25 and the quad 25, 26, 37, 36.
      const int a = z * row + x;
      b.Quad(a, a + 1, a + row + 1, a + row, Vec3::up);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  const int a = b.Add({-0.5f, -0.5f, 0}, Vec3::back, {0, 0});
  const int bb = b.Add({0.5f, -0.5f, 0}, Vec3::back, {1, 0});
  const int c = b.Add({0.5f, 0.5f, 0}, Vec3::back, {1, 1});
  const int d = b.Add({-0.5f, 0.5f, 0}, Vec3::back, {0, 1});
  // These corners wind the wrong way for -z, so Quad swaps b and d and stores 0, 3, 2 and 0, 2, 1.
  b.Quad(a, bb, c, d, Vec3::back);
  return b.Finish("Quad");
}

}  // namespace

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Cube:
      return "Cube";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
  }
  return "Primitive";
}

std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return MakeSphere();
    case PrimitiveType::Capsule:
      return MakeCapsule();
    case PrimitiveType::Cylinder:
      return MakeCylinder();
    case PrimitiveType::Cube:
      return MakeCube();
    case PrimitiveType::Plane:
      return MakePlane();
    case PrimitiveType::Quad:
      return MakeQuad();
  }
  return MakeCube();
}

const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type) {
  // Indexed by enum value, so a new PrimitiveType needs a larger array. The cache's own reference
  // keeps a mesh alive when its users drop theirs, and a change to that mesh shows wherever it is
  // used.
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = CreatePrimitiveMesh(type);
  return slot;
}

}  // namespace engine
