/*
 * Exercises scene loading through SceneManager in a stepped TestWorld. Scenes are registered with
 * a builder callback, a load is requested, and the effect is looked for after the next step. Build
 * indices follow the order of the AddScene calls.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

TEST(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
  testing::TestWorld tw;
  int built = 0;
  tw.AddScene("Start", [] {});
  tw.AddScene("Big", [&] { ++built; });
  tw.LoadScene("Start");
  AsyncOperation op = SceneManager::LoadSceneAsync("Big");
  // Set before the first step, so the load can't activate before the hold is in place.
  op.SetAllowSceneActivation(false);
  tw.Step(20);
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  EXPECT_FALSE(op.isDone());
  // The builder runs at activation, not while loading, so nothing of the new scene exists at 0.9.
  EXPECT_EQ(built, 0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  op.SetAllowSceneActivation(true);
  tw.Step();
  EXPECT_TRUE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Big");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST(SceneLoadTest, LoadTakesEffectAtEndOfFrameByNameOrIndex) {
  testing::TestWorld tw;
  tw.AddScene("Zero", [] { GameObject::Create("InZero"); });
  tw.AddScene("One", [] { GameObject::Create("InOne"); });
  SceneManager::LoadScene(1);
  // The request alone builds nothing; the objects appear with the step.
  EXPECT_EQ(GameObject::Find("InOne"), nullptr);
  tw.Step();
  EXPECT_NE(GameObject::Find("InOne"), nullptr);
  SceneManager::LoadScene("Zero");
  tw.Step();
  // The second load replaces the first scene, so its objects are gone.
  EXPECT_EQ(GameObject::Find("InOne"), nullptr);
  EXPECT_NE(GameObject::Find("InZero"), nullptr);
}

TEST(SceneLoadTest, UnknownSceneIsAnErrorAndLoadsNothing) {
  testing::TestWorld tw;
  tw.AddScene("Only", [] {});
  ScopedLogCapture log;
  SceneManager::LoadScene("Missing");
  tw.Step();
  EXPECT_TRUE(log.ContainsError("Missing"));
  // No scene was loaded before, so a refused load leaves no valid active scene.
  EXPECT_FALSE(SceneManager::GetActiveScene().IsValid());
}

TEST(SceneLoadTest, ListenerRemovedDuringNotificationStillHearsThisOne) {
  testing::TestWorld tw;
  tw.AddScene("S", [] {});
  int first = 0, second = 0;
  // Declared ahead of the first listener, which captures it by reference and reads the id assigned
  // further down.
  int secondId = 0;
  SceneManager::AddSceneLoadedListener([&](Scene, LoadSceneMode) {
    ++first;
    SceneManager::RemoveSceneLoadedListener(secondId);
  });
  secondId = SceneManager::AddSceneLoadedListener([&](Scene, LoadSceneMode) { ++second; });
  tw.LoadScene("S");
  tw.LoadScene("S");
  EXPECT_EQ(first, 2);
  // The first load still reaches the second listener although it was removed midway; the second
  // load does not. The repeated removal of the same id is harmless.
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace engine
