#include "core/pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class Ball : public UniPool::PoolInstance {
 public:
  engine::Ref<GameObject> part;  // set by the recipe to the ball's own child
  int awakeCount = 0;
  std::vector<bool> activeWhenReturned;

  void Awake() override { ++awakeCount; }
  // Counts this object's own life: a clone of the template starts at zero.
  void AfterCopy() override {
    UniPool::PoolInstance::AfterCopy();
    awakeCount = 0;
  }
  void OnDestroy_Pool() override { activeWhenReturned.push_back(gameObject().activeSelf()); }
};

class BallPool : public UniPool::Pool<Ball> {};

engine::PrefabPtr BallRecipe() {
  return engine::MakePrefab("Ball", [](GameObject& go) {
    GameObject& part = GameObject::Create("Part", go.transform());
    go.AddComponent<Ball>().part = &part;
  });
}

struct PoolScene {
  BallPool* pool = nullptr;
  Ball* model = nullptr;
};

PoolScene LoadPoolScene(engine::testing::TestWorld& tw, int size) {
  PoolScene s;
  tw.AddScene("Pools", [&s, size] {
    GameObject& templateObject = engine::Build(BallRecipe());
    templateObject.transform().SetLocalPosition(Vector3(5, 0, 0));
    s.model = templateObject.GetComponent<Ball>();
    GameObject& poolObject = GameObject::Create("Pool");
    poolObject.transform().SetPosition(Vector3(0, 10, 0));
    s.pool = &poolObject.AddComponent<BallPool>();
    s.pool->model = s.model;
    s.pool->size = size;
  });
  tw.LoadScene("Pools");
  return s;
}

TEST(PoolTest, Scenario) {
  engine::testing::TestWorld tw;
  PoolScene s = LoadPoolScene(tw, 3);
  BallPool& pool = *s.pool;

  // Three inactive clones made in advance; the template is marked and hidden.
  EXPECT_EQ(pool.size, 3);
  EXPECT_EQ(pool.freeCount(), 3u);
  ASSERT_EQ(pool.gameObject().ChildCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(pool.gameObject().ChildAt(i)->activeSelf());
  EXPECT_FALSE(s.model->gameObject().activeSelf());
  EXPECT_FALSE(s.model->CanDestroy());

  // Four taken: the fourth is made on demand and counted.
  std::vector<Ball*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(pool.CreatePoolInstance());
  EXPECT_EQ(pool.size, 4);
  EXPECT_EQ(pool.freeCount(), 0u);
  for (Ball* b : taken) {
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, s.model);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->awakeCount, 1);
    // Returnable from its first use, whatever the template's marks say.
    EXPECT_TRUE(b->CanDestroy());
    EXPECT_FALSE(b->PoolInstanceIsDestroyed());
    // Its reference points at its own part, not the template's.
    ASSERT_TRUE(b->part);
    EXPECT_EQ(b->part->transform().parent(), &b->transform());
  }

  // Returning: under the pool at local zero, hook called while still active, then hidden.
  Ball* ball = taken[1];
  ball->transform().SetParent(nullptr);
  ball->transform().SetPosition(Vector3(3, 3, 3));
  int callbacks = 0;
  ball->onDestroyPoolInstance = [&] { ++callbacks; };
  ball->DestroyPoolInstance();
  EXPECT_EQ(ball->transform().parent(), &pool.transform());
  EXPECT_EQ(ball->transform().localPosition(), Vector3(0));
  // (The first call parked the fresh, still inactive clone when the pool was made.)
  EXPECT_EQ(ball->activeWhenReturned, (std::vector<bool>{false, true}));
  EXPECT_FALSE(ball->gameObject().activeSelf());
  EXPECT_TRUE(ball->PoolInstanceIsDestroyed());
  EXPECT_EQ(pool.freeCount(), 1u);

  // Returned twice: pushed once, the callback runs again.
  ball->DestroyPoolInstance();
  pool.DestroyPoolInstance(*ball);
  EXPECT_EQ(pool.freeCount(), 1u);
  EXPECT_EQ(callbacks, 2);

  // The template is never taken back.
  pool.DestroyPoolInstance(*s.model);
  EXPECT_EQ(pool.freeCount(), 1u);
  EXPECT_EQ(s.model->transform().parent(), nullptr);

  // Last in, first out.
  taken[3]->DestroyPoolInstance();
  EXPECT_EQ(pool.CreatePoolInstance(), taken[3]);
  EXPECT_EQ(pool.CreatePoolInstance(), ball);
  EXPECT_EQ(ball->awakeCount, 1);
  EXPECT_TRUE(ball->CanDestroy());
  EXPECT_EQ(pool.size, 4);
}

TEST(PoolTest, PoppingAnActiveEntryLogsAndReusesIt) {
  engine::testing::TestWorld tw;
  PoolScene s = LoadPoolScene(tw, 1);
  Ball* b = s.pool->CreatePoolInstance();
  b->DestroyPoolInstance();
  b->SetPoolInstanceIsDestroyed(false);
  engine::ScopedLogCapture log;
  EXPECT_EQ(s.pool->CreatePoolInstance(), b);
  EXPECT_TRUE(log.ContainsError("Pop an active object : " + b->ToString()));
}

TEST(PoolTest, InstanceWithoutPoolDestroysItsObject) {
  engine::testing::TestWorld tw;
  Ball& loose = *engine::Instantiate(BallRecipe()).GetComponent<Ball>();
  int callbacks = 0;
  loose.onDestroyPoolInstance = [&] { ++callbacks; };
  engine::Ref<GameObject> object(&loose.gameObject());
  loose.DestroyPoolInstance();
  EXPECT_EQ(callbacks, 1);
  tw.Step();
  EXPECT_EQ(object, nullptr);
}

TEST(PoolTest, FreeEntriesDestroyedElsewhereAreSkipped) {
  engine::testing::TestWorld tw;
  PoolScene s = LoadPoolScene(tw, 2);
  GameObject* top = s.pool->gameObject().ChildAt(1);
  engine::DestroyImmediate(top);
  Ball* b = s.pool->CreatePoolInstance();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(engine::IsAlive(b));
  EXPECT_EQ(s.pool->freeCount(), 0u);
}

TEST(PoolTest, PooledRefGoesStaleAtTheReturnAndStaysStaleAfterReuse) {
  engine::testing::TestWorld tw;
  PoolScene s = LoadPoolScene(tw, 1);
  Ball* b = s.pool->CreatePoolInstance();
  const UniPool::PooledRef<Ball> firstUse = b;
  EXPECT_EQ(firstUse.get(), b);

  b->DestroyPoolInstance();
  EXPECT_EQ(firstUse, nullptr);
  // The pool hands the same object out again: the first use's handle does not follow it.
  ASSERT_EQ(s.pool->CreatePoolInstance(), b);
  EXPECT_EQ(firstUse, nullptr);
  const UniPool::PooledRef<Ball> secondUse = b;
  EXPECT_EQ(secondUse.get(), b);

  // Parked by hand (as the pool's own step does) counts as a return too.
  b->SetPoolInstanceIsDestroyed(true);
  b->SetPoolInstanceIsDestroyed(false);
  EXPECT_EQ(secondUse, nullptr);
}

TEST(PoolTest, PooledRefOfADestroyedObjectReadsNull) {
  engine::testing::TestWorld tw;
  Ball& loose = *engine::Instantiate(BallRecipe()).GetComponent<Ball>();
  const UniPool::PooledRef<Ball> kept = &loose;
  EXPECT_EQ(kept.get(), &loose);
  loose.DestroyPoolInstance();
  tw.Step();
  EXPECT_EQ(kept, nullptr);
}

}  // namespace
