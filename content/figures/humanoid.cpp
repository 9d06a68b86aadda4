/*
 * Builds a low-polygon human figure in code: a skeleton, a skinned mesh per look and the materials
 * to draw it. MakeBody composes tubes, boxes and balls through BodyBuilder, in model space with
 * the soles at height 0 and the face towards +z, and ties each vertex to its bones. Joint
 * positions are therefore written twice, as offsets from the parent in the skeleton and as
 * absolute positions in the mesh, and the two have to agree. AddBody puts the shared mesh and the
 * materials on a child object of the owner.
 */
#include "content/figures/humanoid.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace figures {

using engine::BoneWeight;
using engine::Vector2;
using engine::Vector3;
using engine::Color;

// Built once and shared. The order of the AddBone calls has to match the bone constants, which
// serve as parent indices here and carry the weights in the mesh. Offsets add up along the chain:
// the chest stands at 0.95 + 0.15 + 0.22 = 1.32, the elbows at 1.32 + 0.13 - 0.27 = 1.18.
engine::SkeletonPtr HumanoidSkeleton() {
  static const engine::SkeletonPtr shared = [] {
    auto s = std::make_shared<engine::Skeleton>();
    s->AddBone("Hips", -1, Vector3(0, 0.95f, 0));
    s->AddBone("Spine", kHips, Vector3(0, 0.15f, 0));
    s->AddBone("Chest", kSpine, Vector3(0, 0.22f, 0));
    s->AddBone("Neck", kChest, Vector3(0, 0.2f, 0));
    s->AddBone("Head", kNeck, Vector3(0, 0.1f, 0));
    for (float side : {-1.0f, 1.0f}) {
      const char* name = side < 0 ? "Left" : "Right";
      const int upper = s->AddBone(std::string(name) + "UpperArm", kChest, Vector3(0.24f * side, 0.13f, 0));
      const int lower = s->AddBone(std::string(name) + "LowerArm", upper, Vector3(0, -0.27f, 0));
      s->AddBone(std::string(name) + "Hand", lower, Vector3(0, -0.25f, 0));
    }
    for (float side : {-1.0f, 1.0f}) {
      const char* name = side < 0 ? "Left" : "Right";
      const int upper = s->AddBone(std::string(name) + "UpperLeg", kHips, Vector3(0.1f * side, -0.05f, 0));
      const int lower = s->AddBone(std::string(name) + "LowerLeg", upper, Vector3(0, -0.42f, 0));
      s->AddBone(std::string(name) + "Foot", lower, Vector3(0, -0.4f, 0));
    }
    return engine::SkeletonPtr(std::move(s));
  }();
  return shared;
}

namespace {

// Submesh numbers: they index triangles_ and must match the material order in AddBody.
constexpr int kShirt = 0, kBody = 1;
constexpr int kSides = 10;
constexpr float kTau = 6.2831853f;

struct Look {
  Color skin, hair, trousers, shoes;
};

Look LookOf(int look) {
  static const std::array<Look, kLookCount> looks = {{
      {{0.96f, 0.78f, 0.62f, 1}, {0.32f, 0.2f, 0.1f, 1}, {0.18f, 0.24f, 0.45f, 1}, {0.95f, 0.95f, 0.95f, 1}},
      {{0.55f, 0.36f, 0.24f, 1}, {0.08f, 0.07f, 0.07f, 1}, {0.25f, 0.25f, 0.27f, 1}, {0.85f, 0.2f, 0.15f, 1}},
      {{0.99f, 0.86f, 0.74f, 1}, {0.95f, 0.75f, 0.25f, 1}, {0.35f, 0.22f, 0.15f, 1}, {0.15f, 0.15f, 0.18f, 1}},
      {{0.78f, 0.57f, 0.42f, 1}, {0.45f, 0.12f, 0.08f, 1}, {0.12f, 0.32f, 0.22f, 1}, {0.2f, 0.45f, 0.85f, 1}},
  }};
  // The second modulo is needed because % keeps the sign: a look of -1 becomes the last one
  // instead of a negative index.
  return looks[static_cast<size_t>(((look % kLookCount) + kLookCount) % kLookCount)];
}

// One horizontal ring of a part: its height, radii across (x) and deep (z), and the bones carrying it.
struct Ring {
  float y, rx, rz;
  BoneWeight weight;
};

class BodyBuilder {
 public:
  // A closed tube through the rings (bottom to top), capped at both ends, centred on (x, z).
  void Loft(int sub, float x, float z, std::initializer_list<Ring> rings, const Color& color) {
    const std::vector<Ring> r(rings);
    const int first = static_cast<int>(positions_.size());
    const float y0 = r.front().y, y1 = r.back().y;
    for (const Ring& ring : r) {
      // The last vertex repeats the first one's position so that u can run from 0 to 1 without a
      // jump; a ring is thus 11 vertices, not 10.
      for (int k = 0; k <= kSides; ++k) {
        const float a = kTau * static_cast<float>(k) / kSides;
        const float c = std::cos(a), s = std::sin(a);
        const Vector3 p(x + ring.rx * c, ring.y, z + ring.rz * s);
        // The normal of an ellipse, so neither radius may be zero. The slope between rings is
        // ignored, and a tapering part is shaded as if upright.
        const Vector3 n = engine::Normalized(Vector3(c / ring.rx, 0, s / ring.rz));
        const float v = y1 > y0 ? (ring.y - y0) / (y1 - y0) : 0;
        Add(p, n, Vector2(static_cast<float>(k) / kSides, v), color, ring.weight);
      }
    }
    const int stride = kSides + 1;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
      for (int k = 0; k < kSides; ++k) {
        // For the first tube's first quad, a to d are 0, 1, 12 and 11: two neighbours on one ring,
        // then the two above them, in order round the edge.
        const int a = first + static_cast<int>(i) * stride + k, b = a + 1, d = a + stride, c = d + 1;
        const Vector3 mid = (positions_[a] + positions_[c]) * 0.5f;
        const Vector3 out(mid.x - x, 0, mid.z - z);
        Quad(sub, a, b, c, d, out);
      }
    }
    // Caps add their own vertices, because the rim needs vertical normals here and horizontal ones
    // on the tube.
    Cap(sub, x, z, r.front(), -1, color);
    Cap(sub, x, z, r.back(), 1, color);
  }

  // A box from `lo` to `hi`, carried by one bone.
  void Box(int sub, Vector3 lo, Vector3 hi, const Color& color, int bone) {
    const BoneWeight w = BoneWeight::Rigid(bone);
    const Vector3 centre = (lo + hi) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
      for (float side : {-1.0f, 1.0f}) {
        Vector3 n(0);
        n[axis] = side;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        int idx[4];
        // Corners run lo/lo, hi/lo, hi/hi, lo/hi in u and v, going round the face as Quad expects.
        // Each face has its own four, 24 in all, so that its normal stays flat up to the edges.
        for (int corner = 0; corner < 4; ++corner) {
          Vector3 p;
          p[axis] = side < 0 ? lo[axis] : hi[axis];
          p[u] = (corner == 1 || corner == 2) ? hi[u] : lo[u];
          p[v] = corner >= 2 ? hi[v] : lo[v];
          idx[corner] = Add(p, n, Vector2(0.5f), color, w);
        }
        Quad(sub, idx[0], idx[1], idx[2], idx[3], positions_[idx[0]] - centre + n);
      }
    }
  }

  // A ball from latitude rings: the head, the hands' fists.
  void Ball(int sub, Vector3 centre, Vector3 radii, const Color& color, BoneWeight weight, float fromLatitude = -1) {
    constexpr int kRings = 7;
    const int first = static_cast<int>(positions_.size());
    int rings = 0;
    for (int i = 0; i <= kRings; ++i) {
      const float lat = -1.5707963f + 3.1415927f * static_cast<float>(i) / kRings;
      // The limit is compared with the sine of the latitude, not with an angle. Rings lie about
      // 25.7 degrees apart, so 0.35 keeps those at 38.6, 64.3 and 90 degrees. The slack keeps the
      // bottom ring under the default of -1 despite rounding. A cut ball stays open at its lower
      // edge.
      if (std::sin(lat) < fromLatitude - 1e-4f) continue;
      ++rings;
      for (int k = 0; k <= kSides; ++k) {
        const float a = kTau * static_cast<float>(k) / kSides;
        const Vector3 unit(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
        // Dividing by the radii gives an ellipsoid's true normal, so none of them may be zero.
        Add(centre + unit * radii, engine::Normalized(unit / radii), Vector2(0.5f), color, weight);
      }
    }
    const int stride = kSides + 1;
    for (int i = 0; i + 1 < rings; ++i)
      for (int k = 0; k < kSides; ++k) {
        const int a = first + i * stride + k, b = a + 1, d = a + stride, c = d + 1;
        Quad(sub, a, b, c, d, (positions_[a] + positions_[c]) * 0.5f - centre);
      }
  }

  std::shared_ptr<engine::Mesh> Build(const std::string& name) {
    auto mesh = engine::Mesh::Create(name);
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uv_);
    mesh->SetColors(colors_);
    mesh->SetBoneWeights(weights_);
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(triangles_[kShirt], kShirt);
    mesh->SetTriangles(triangles_[kBody], kBody);
    // The vertices are placed for the skeleton's rest pose, so the bind poses come from that same
    // skeleton.
    mesh->SetBindposes(HumanoidSkeleton()->Bindposes());
    // Wide enough for any pose: arms up, a flip, a slide.
    mesh->SetBounds(engine::Bounds{Vector3(0, 1, 0), Vector3(1.2f, 1.4f, 1.2f)});
    return mesh;
  }

 private:
  // All vertices enter here, which keeps the five arrays equal in length so that one index fits
  // them all.
  int Add(Vector3 p, Vector3 n, Vector2 uv, const Color& c, const BoneWeight& w) {
    positions_.push_back(p);
    normals_.push_back(n);
    uv_.push_back(uv);
    colors_.push_back(c);
    weights_.push_back(w);
    return static_cast<int>(positions_.size()) - 1;
  }
  // A front face winds clockwise seen from outside, the side its cross product points to.
  void Tri(int sub, int a, int b, int c, const Vector3& outward) {
    const Vector3 n = engine::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // Swapping two corners reverses the winding, so callers may list corners in either direction
    // and need only a rough outward vector.
    if (engine::Dot(n, outward) < 0) std::swap(b, c);
    triangles_[sub].insert(triangles_[sub].end(), {a, b, c});
  }
  // Splits along a-c, so the corners must go round the edge; a crossed order would give
  // overlapping triangles.
  void Quad(int sub, int a, int b, int c, int d, const Vector3& outward) {
    Tri(sub, a, b, c, outward);
    Tri(sub, a, c, d, outward);
  }
  void Cap(int sub, float x, float z, const Ring& ring, float side, const Color& color) {
    const Vector3 n(0, side, 0);
    const int centre = Add(Vector3(x, ring.y, z), n, Vector2(0.5f), color, ring.weight);
    const int first = static_cast<int>(positions_.size());
    for (int k = 0; k <= kSides; ++k) {
      const float a = kTau * static_cast<float>(k) / kSides;
      Add(Vector3(x + ring.rx * std::cos(a), ring.y, z + ring.rz * std::sin(a)), n, Vector2(0.5f), color, ring.weight);
    }
    for (int k = 0; k < kSides; ++k) Tri(sub, centre, first + k, first + k + 1, n);
  }

  std::vector<Vector3> positions_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> weights_;
  std::vector<int> triangles_[2];
};

// The shape is the same for every look, which changes only colours and the mesh name. Parts that
// follow a single bone overlap their neighbours, so that joints show no gap.
std::shared_ptr<engine::Mesh> MakeBody(int look) {
  const Look l = LookOf(look);
  const Color white(1, 1, 1, 1), dark(0.08f, 0.08f, 0.1f, 1);
  auto rigid = [](int bone) { return BoneWeight::Rigid(bone); };
  BodyBuilder b;
  // Trousers up to the waist, the shirt from there to the shoulders; the
  // waist ring is shared by hips and spine so the trunk bends in one piece.
  b.Loft(kBody, 0, 0,
         {{0.84f, 0.17f, 0.11f, rigid(kHips)},
          {0.98f, 0.18f, 0.12f, rigid(kHips)},
          {1.07f, 0.165f, 0.11f, BoneWeight::Between(kHips, kSpine, 0.5f)}},
         l.trousers);
  // The shirt starts at 1.03 and the trousers end at 1.07. Those two rings have equal weights, so
  // the overlap holds when the trunk bends.
  b.Loft(kShirt, 0, 0,
         {{1.03f, 0.17f, 0.115f, BoneWeight::Between(kHips, kSpine, 0.5f)},
          {1.18f, 0.17f, 0.115f, rigid(kSpine)},
          {1.32f, 0.19f, 0.125f, BoneWeight::Between(kSpine, kChest, 0.6f)},
          {1.45f, 0.2f, 0.12f, rigid(kChest)},
          {1.53f, 0.12f, 0.08f, rigid(kChest)}},
         white);
  b.Loft(kBody, 0, 0, {{1.5f, 0.05f, 0.05f, rigid(kNeck)}, {1.64f, 0.05f, 0.05f, rigid(kNeck)}}, l.skin);
  // The head, its hair cap over the back and top, and eyes that show which way it looks.
  b.Ball(kBody, Vector3(0, 1.74f, 0.01f), Vector3(0.11f, 0.125f, 0.12f), l.skin, rigid(kHead));
  // Slightly wider than the head and set further back. The cut makes it start at about 1.755 +
  // 0.62 * 0.118 = 1.83.
  b.Ball(kBody, Vector3(0, 1.755f, -0.005f), Vector3(0.118f, 0.118f, 0.125f), l.hair, rigid(kHead), 0.35f);
  for (float side : {-1.0f, 1.0f})
    b.Box(kBody, Vector3(0.035f * side - 0.015f, 1.745f, 0.105f), Vector3(0.035f * side + 0.015f, 1.775f, 0.132f), dark,
          kHead);
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    const int upper = left ? kLeftUpperArm : kRightUpperArm, lower = left ? kLeftLowerArm : kRightLowerArm;
    const int hand = left ? kLeftHand : kRightHand;
    const float ax = 0.24f * side;
    // A short sleeve in the shirt, then the bare arm.
    b.Loft(kShirt, ax, 0, {{1.3f, 0.065f, 0.065f, rigid(upper)}, {1.49f, 0.07f, 0.07f, rigid(upper)}}, white);
    b.Loft(kBody, ax, 0, {{1.16f, 0.045f, 0.045f, rigid(upper)}, {1.32f, 0.052f, 0.052f, rigid(upper)}}, l.skin);
    // Centred on the elbow joint, so it turns in place and fills the gap between the stiff upper
    // and lower arm when the elbow bends.
    b.Ball(kBody, Vector3(ax, 1.18f, 0), Vector3(0.047f), l.skin, rigid(lower));
    b.Loft(kBody, ax, 0, {{0.93f, 0.036f, 0.036f, rigid(lower)}, {1.18f, 0.044f, 0.044f, rigid(lower)}}, l.skin);
    b.Ball(kBody, Vector3(ax, 0.87f, 0.005f), Vector3(0.042f, 0.065f, 0.05f), l.skin, rigid(hand));
  }
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    const int upper = left ? kLeftUpperLeg : kRightUpperLeg, lower = left ? kLeftLowerLeg : kRightLowerLeg;
    const int foot = left ? kLeftFoot : kRightFoot;
    const float lx = 0.1f * side;
    // Runs past the hip joint at 0.95 - 0.05 = 0.9 into the trunk piece, which starts at 0.84, so
    // a swinging leg stays attached.
    b.Loft(kBody, lx, 0, {{0.47f, 0.062f, 0.062f, rigid(upper)}, {0.94f, 0.085f, 0.085f, rigid(upper)}}, l.trousers);
    b.Ball(kBody, Vector3(lx, 0.48f, 0), Vector3(0.063f), l.trousers, rigid(lower));
    b.Loft(kBody, lx, 0, {{0.07f, 0.048f, 0.048f, rigid(lower)}, {0.49f, 0.062f, 0.062f, rigid(lower)}}, l.trousers);
    // The sole lies at height 0, which puts the model's origin on the ground between the feet.
    b.Box(kBody, Vector3(lx - 0.05f, 0, -0.06f), Vector3(lx + 0.05f, 0.09f, 0.17f), l.shoes, foot);
  }
  return b.Build("Humanoid" + std::to_string(look));
}

}  // namespace

// Built on first request and then shared by every figure of that look, so a change to the returned
// mesh shows on all of them. Looks wrap round as in LookOf.
std::shared_ptr<engine::Mesh> HumanoidMesh(int look) {
  static std::array<std::shared_ptr<engine::Mesh>, kLookCount> meshes;
  auto& m = meshes[static_cast<size_t>(((look % kLookCount) + kLookCount) % kLookCount)];
  if (!m) m = MakeBody(look);
  return m;
}

// Makes a new material on each call, so figures can wear different shirts; a null texture leaves
// the main texture unset.
std::shared_ptr<engine::Material> ShirtMaterial(std::shared_ptr<engine::Texture2D> texture) {
  auto m = engine::Material::Create("Standard", "Shirt");
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

// One material serves every look, since skin, hair, trousers and shoes differ only in vertex
// colours.
const std::shared_ptr<engine::Material>& BodyMaterial() {
  static const std::shared_ptr<engine::Material> shared = engine::Material::Create("Standard", "Body");
  return shared;
}

engine::SkinnedMeshRenderer& AddBody(engine::GameObject& owner, std::shared_ptr<engine::Material> shirt, int look) {
  engine::GameObject& body = engine::GameObject::Create("Body", owner.transform());
  body.SetLayer(owner.layer());
  auto& renderer = body.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.SetSharedMesh(HumanoidMesh(look));
  // A null shirt is replaced by an untextured one of this figure's own.
  renderer.SetSharedMaterials({shirt ? std::move(shirt) : ShirtMaterial(nullptr), BodyMaterial()});
  return renderer;
}

}  // namespace figures
