// Reading physics settings or querying never makes a physics world; setting does.

#include <gtest/gtest.h>

#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d_all.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

TEST(NoWorldReadsTest, ReadingPhysicsSettingsOrQueryingMakesNoPhysicsWorld) {
  testing::TestWorld tw;
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  EXPECT_TRUE(Physics::autoSimulation());
  EXPECT_TRUE(Physics::queriesHitTriggers());
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 3));
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vec3::down, 10));
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(0), 1).empty());
  EXPECT_FALSE(Physics::CheckBox(Vector3(0), Vector3(1)));
  Physics::SyncTransforms();
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
  // All bits set: by default layer 3 collides with every layer.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~0);
  EXPECT_TRUE(Physics2D::queriesHitTriggers());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
  // These lookups come after all the reads and queries, so one call above that made a world is
  // enough to fail them. They must themselves find a world without making it, or the null checks
  // could not hold.
  EXPECT_EQ(tw.world().FindSubsystem<PhysicsWorld3D>(), nullptr);
  EXPECT_EQ(tw.world().FindSubsystem<PhysicsWorld2D>(), nullptr);
  // Setting something does make one.
  Physics::SetGravity(Vector3(0, -20, 0));
  Physics2D::SetGravity({0, -5});
  // The 3D world is looked up directly; for 2D only the gravity value read back is checked.
  // Reading back also shows that the getters switch from the defaults to the stored value.
  EXPECT_NE(tw.world().FindSubsystem<PhysicsWorld3D>(), nullptr);
  EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -5));
}

}  // namespace
}  // namespace engine
