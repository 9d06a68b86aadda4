// Skinning on the CPU: a vertex shared by two bones against a hand
// computation, and the renderer's skinned mesh remade only when bones move.
#include "engine/render/skinning.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// The expected numbers are worked out by hand instead of with the same matrix code, so a wrong
// blend can't agree with itself. Positions and normals are both checked, because a bone's
// translation must move the first and leave the second alone.
TEST(SkinningTest, AVertexSharedByTwoBonesLandsBetweenWhereEachWouldCarryIt) {
  // Bone 0 stays; bone 1 (rest at (0, 1, 0)) turns 90° about z and rises 0.5.
  const Matrix4x4 stay(1.0f);
  // The product applies from right to left: the bone's root is brought to the origin, turned
  // there, then set down at height 1 + 0.5. So (1, 1, 0) goes to (1, 0, 0), then (0, 1, 0), then
  // (0, 2.5, 0).
  Matrix4x4 turnAndRise = glm::translate(Matrix4x4(1.0f), Vector3(0, 1.5f, 0)) *
                          glm::rotate(Matrix4x4(1.0f), glm::radians(90.0f), Vector3(0, 0, 1)) *
                          glm::translate(Matrix4x4(1.0f), Vector3(0, -1, 0));
  const Matrix4x4 skin[] = {stay, turnAndRise};
  const Vector3 positions[] = {Vector3(1, 1, 0)};
  const Vector3 normals[] = {Vector3(1, 0, 0)};
  // The fraction is the share of the second bone: 0.25 for bone 1 leaves 0.75 for bone 0.
  const BoneWeight weights[] = {BoneWeight::Between(0, 1, 0.25f)};
  std::vector<Vector3> p, n;
  SkinVertices(positions, normals, weights, skin, p, n);
  ASSERT_EQ(p.size(), 1u);
  // By hand: bone 0 leaves it at (1, 1, 0); bone 1 takes (1, 0) from its root to (0, 1), so to (0, 2.5, 0).
  // 0.75 * (1, 1, 0) + 0.25 * (0, 2.5, 0) = (0.75, 1.375, 0).
  EXPECT_NEAR(p[0].x, 0.75f, 1e-5f);
  EXPECT_NEAR(p[0].y, 1.375f, 1e-5f);
  EXPECT_NEAR(p[0].z, 0, 1e-5f);
  // The normal: 0.75 * (1, 0, 0) + 0.25 * (0, 1, 0), made unit.
  EXPECT_NEAR(n[0].x, 0.75f / std::sqrt(0.625f), 1e-5f);
  // The blend's squared length is 0.5625 + 0.0625 = 0.625, hence the divisor. The rise of 1.5 in
  // the matrix would show up here if normals were translated too.
  EXPECT_NEAR(n[0].y, 0.25f / std::sqrt(0.625f), 1e-5f);
}

// Both vertices start at the same place, so only their weights can part them: index 4 has no
// matrix in an array of one, while index 0 moves its vertex by 5.
TEST(SkinningTest, ABoneIndexPastTheMatricesLeavesTheVertexAtRest) {
  const Matrix4x4 skin[] = {glm::translate(Matrix4x4(1.0f), Vector3(5, 0, 0))};
  const Vector3 positions[] = {Vector3(1, 2, 3), Vector3(1, 2, 3)};
  const BoneWeight weights[] = {BoneWeight::Rigid(4), BoneWeight::Rigid(0)};
  std::vector<Vector3> p, n;
  // Normals are optional: an empty span with two positions is accepted and gives empty normals
  // back.
  SkinVertices(positions, {}, weights, skin, p, n);
  EXPECT_EQ(p[0], Vector3(1, 2, 3));
  EXPECT_EQ(p[1], Vector3(6, 2, 3));
  EXPECT_TRUE(n.empty());
}

// The mesh's version number is the witness of a rebuild: it must stand still when nothing changed
// and grow when the pose does.
TEST(SkinningTest, TheRendererRemakesItsMeshOnlyWhenTheBonesMove) {
  testing::TestWorld tw;
  auto mesh = Mesh::Create("Stick");
  mesh->SetVertices({Vector3(0), Vector3(0, 1, 0), Vector3(1, 0, 0)});
  mesh->SetTriangles({0, 1, 2});
  mesh->SetBoneWeights({BoneWeight::Rigid(0), BoneWeight::Rigid(0), BoneWeight::Rigid(0)});
  auto& r = tw.Create("Stick").AddComponent<SkinnedMeshRenderer>();
  r.SetSharedMesh(mesh);
  EXPECT_EQ(r.SkinnedMesh(), mesh.get()) << "without bones it draws its mesh as it is";
  const Matrix4x4 up[] = {glm::translate(Matrix4x4(1.0f), Vector3(0, 2, 0))};
  r.SetSkinMatrices(up);
  const Mesh* skinned = r.SkinnedMesh();
  ASSERT_NE(skinned, mesh.get());
  EXPECT_EQ(skinned->vertices()[1], Vector3(0, 3, 0));
  EXPECT_EQ(mesh->vertices()[1], Vector3(0, 1, 0)) << "the shared mesh stays as made";
  const uint64_t version = skinned->version();
  // Asking again is a read and must not remake the mesh by itself.
  EXPECT_EQ(r.SkinnedMesh()->version(), version);
  r.SetSkinMatrices(up);
  EXPECT_EQ(r.SkinnedMesh()->version(), version) << "the same pose again: nothing moved";
  const Matrix4x4 further[] = {glm::translate(Matrix4x4(1.0f), Vector3(0, 4, 0))};
  r.SetSkinMatrices(further);
  EXPECT_GT(r.SkinnedMesh()->version(), version);
  // 1 + 4 = 5: the new pose starts from the shared mesh's rest position. Skinning the previous
  // result would give 3 + 4 = 7.
  EXPECT_EQ(r.SkinnedMesh()->vertices()[1], Vector3(0, 5, 0));
  // An edit of the shared mesh shows though the bones stay where they are.
  mesh->SetVertices({Vector3(0), Vector3(0, 2, 0), Vector3(1, 0, 0)});
  // 2 + 4 = 6 with no new call to SetSkinMatrices, so the cached copy has to follow the shared
  // mesh as well as the bones.
  EXPECT_EQ(r.SkinnedMesh()->vertices()[1], Vector3(0, 6, 0));
}

TEST(SkinningTest, APosedCopyCarriesWhatIsDrawnAndGoesWithItsFigureOutOfTheScene) {
  testing::TestWorld tw;
  auto mesh = Mesh::Create("Flag");
  mesh->SetVertices({Vector3(0), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)});
  mesh->SetUV({Vector2(0), Vector2(0, 1), Vector2(1, 0), Vector2(1)});
  mesh->SetColors({Color::red(), Color::green(), Color::blue(), Color::white()});
  mesh->SetBoneWeights({BoneWeight::Rigid(0), BoneWeight::Rigid(0), BoneWeight::Rigid(0), BoneWeight::Rigid(0)});
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({0, 1, 2}, 0);
  // The second submesh is the one that uses vertex 3, and it is compared below to show that the
  // copy keeps more than the first submesh.
  mesh->SetTriangles({2, 1, 3}, 1);
  GameObject& figure = tw.Create("Flag");
  auto& r = figure.AddComponent<SkinnedMeshRenderer>();
  r.SetSharedMesh(mesh);
  const Matrix4x4 up[] = {glm::translate(Matrix4x4(1.0f), Vector3(0, 2, 0))};
  r.SetSkinMatrices(up);
  const Mesh* posed = r.SkinnedMesh();
  ASSERT_NE(posed, mesh.get());
  EXPECT_EQ(posed->uv(), mesh->uv());
  EXPECT_EQ(posed->colors(), mesh->colors());
  ASSERT_EQ(posed->subMeshCount(), 2);
  EXPECT_EQ(posed->GetTriangles(1), mesh->GetTriangles(1));
  EXPECT_TRUE(posed->boneWeights().empty()) << "the weights are read from the shared mesh";
  // Kept as a number because the posed copy is dropped when the figure goes inactive, so the
  // pointer must not be read after that.
  const uint64_t before = posed->version();
  // A closed screen's figure keeps no copy; shown again, it draws in the pose it holds.
  figure.SetActive(false);
  figure.SetActive(true);
  const Mesh* again = r.SkinnedMesh();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->version(), before) << "made again";
  // Vertex 3 rests at (1, 1, 0) and is raised by 2. The matrices were not set again, so they
  // outlive the copy made from them.
  EXPECT_EQ(again->vertices()[3], Vector3(1, 3, 0));
}

}  // namespace
}  // namespace engine
