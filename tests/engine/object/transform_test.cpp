/*
 * Checks how a transform keeps its local pose, world pose and place in the hierarchy consistent.
 * Each test builds its objects in a TestWorld of its own, changes one through the setters, and
 * compares what the getters derive from that. Poses are compared within a tolerance because they
 * pass through rotations; sibling indices and active flags are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  testing::TestWorld tw;
  auto& parent = tw.Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = tw.Create("Child");
  child.transform().SetPosition({10, 0, 4});

  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {10, 0, 4});
  // 90 degrees about y turns +z into +x; the inverse turns +z (world offset 4) into -x locally, halved by scale.
  ExpectNear(child.transform().localPosition(), {-2, 0, 0});
  // The parent's scale is 2, so keeping world scale 1 means the child's local scale had to become
  // 0.5.
  ExpectNear(child.transform().lossyScale(), {1, 1, 1});

  auto& other = tw.Create("Other");
  other.transform().SetLocalPosition({1, 0, 0});
  other.transform().SetParent(&parent.transform(), false);
  ExpectNear(other.transform().localPosition(), {1, 0, 0});
  // Scale turns (1,0,0) into (2,0,0), 90 degrees about y turns +x into -z, giving (0,0,-2), and
  // the parent's position adds (10,0,0).
  ExpectNear(other.transform().position(), {10, 0, -2});
}

TEST(TransformTest, PointsAndDirectionsRoundTrip) {
  testing::TestWorld tw;
  auto& go = tw.Create();
  go.transform().SetPosition({1, 2, 3});
  go.transform().SetEulerAngles({30, 45, 60});
  go.transform().SetLocalScale({1, 2, 3});
  const Vector3 p{0.5f, -1, 2};
  ExpectNear(go.transform().InverseTransformPoint(go.transform().TransformPoint(p)), p);
  ExpectNear(go.transform().InverseTransformDirection(go.transform().TransformDirection(p)), p);
  ExpectNear(go.transform().eulerAngles(), {30, 45, 60}, 1e-3f);
}

TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
  testing::TestWorld tw;
  auto& go = tw.Create();
  go.transform().SetEulerAngles({-10, -90, 370});
  // Whole turns are added or removed: -10 + 360 = 350, -90 + 360 = 270, 370 - 360 = 10.
  ExpectNear(go.transform().eulerAngles(), {350, 270, 10}, 1e-3f);
}

TEST(TransformTest, LookAtFacesTheTarget) {
  testing::TestWorld tw;
  auto& go = tw.Create();
  go.transform().LookAt(Vector3(5, 0, 0));
  ExpectNear(go.transform().forward(), {1, 0, 0});
  ExpectNear(go.transform().up(), {0, 1, 0});
}

TEST(TransformTest, SiblingOrderAndDeactivationFollowTheParent) {
  testing::TestWorld tw;
  auto& parent = tw.Create("P");
  auto& a = GameObject::Create("A", parent.transform());
  auto& b = GameObject::Create("B", parent.transform());
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  parent.SetActive(false);
  EXPECT_FALSE(a.activeInHierarchy());
  EXPECT_TRUE(a.activeSelf());
  // Only the parent was inactive; a's own flag stayed true, so detaching alone makes it active
  // again.
  a.transform().SetParent(nullptr);
  EXPECT_TRUE(a.activeInHierarchy());
}

}  // namespace
}  // namespace engine
