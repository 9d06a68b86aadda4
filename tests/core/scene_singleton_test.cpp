/*
 * Exercises three singleton bases for components, which differ mainly in how they treat a second
 * instance. SceneSingleton and SingletonTemplate destroy the newcomer's object, while
 * TemplateSingleton leaves it alive but unregistered. The tests create components directly or
 * through scene loads, then compare the registered instance, the OnAwake counts and the captured
 * log. Destroy is deferred, so a step comes between a removal and the check that the object is
 * gone.
 */
#include "core/scene_singleton.h"

#include <gtest/gtest.h>

#include "core/singleton_template.h"
#include "core/template_singleton.h"
#include "engine/testing/test_world.h"

namespace {

using engine::LogLevel;
using engine::ScopedLogCapture;
using engine::testing::TestWorld;

class Manager : public SceneSingleton<Manager> {
 public:
  // Counts OnAwake on this component alone, so a rejected duplicate shows 0 and a registered one
  // shows exactly 1.
  int awakeCount = 0;

 protected:
  void OnAwake() override { ++awakeCount; }
};

// Kept outside the component because the counts are read after it has been destroyed, and because
// a duplicate's calls must show up in the same total. Tests reset the counters they check.
int g_keptLoads = 0;
int g_keptAwakes = 0;

class KeptManager : public SceneSingleton<KeptManager> {
 protected:
  // Asks the base to keep this object when another scene is loaded.
  bool OrderKeepAcrossScenes() const override { return true; }
  void OnAwake() override { ++g_keptAwakes; }
  void OnSceneLoaded(engine::Scene, engine::LoadSceneMode) override { ++g_keptLoads; }
};

// Asks for the manager in its own Awake, before the manager's Awake has run.
class EarlyAsker : public engine::Component {
 public:
  Manager* found = nullptr;
  void Awake() override { found = Manager::GetInstance(); }
};

TEST(SceneSingletonTest, DuplicateDestroysItsOwnObjectWithoutOnAwake) {
  TestWorld tw;
  auto& first = tw.Create("First").AddComponent<Manager>();
  auto& secondObject = tw.Create("Second");
  auto& second = secondObject.AddComponent<Manager>();
  EXPECT_EQ(Manager::GetInstance(), &first);
  EXPECT_EQ(first.awakeCount, 1);
  // The duplicate's object still exists until the next step, so reading through the reference is
  // valid here but not after it.
  EXPECT_EQ(second.awakeCount, 0);
  // Taken before the step so that the destruction can be observed as null.
  engine::Ref<engine::GameObject> secondHandle(&secondObject);
  tw.Step();
  EXPECT_EQ(secondHandle, nullptr);

  // Once the first one dies, a newcomer registers normally.
  engine::Destroy(&first.gameObject());
  tw.Step();
  EXPECT_FALSE(Manager::HasInstance());
  auto& third = tw.Create("Third").AddComponent<Manager>();
  EXPECT_EQ(Manager::GetInstance(), &third);
  EXPECT_EQ(third.awakeCount, 1);
}

TEST(SceneSingletonTest, GetInstanceBeforeAwakeRegistersWithoutMakingTheLaterAwakeADuplicate) {
  TestWorld tw;
  EarlyAsker* asker = nullptr;
  // The asker is created first, so its Awake comes before the manager's. The search still finds
  // the manager because both objects exist before the first Awake runs.
  tw.AddScene("Level", [&] {
    asker = &engine::GameObject::Create("Asker").AddComponent<EarlyAsker>();
    engine::GameObject::Create("Manager").AddComponent<Manager>();
  });
  // Must be in place before the load, since the warning is logged from inside the asker's Awake.
  ScopedLogCapture log;
  tw.LoadScene("Level");
  ASSERT_NE(asker->found, nullptr);
  EXPECT_TRUE(log.ContainsWarning("Instance not initialized! Have to seek it! WARNING! Bad architecture!"));
  // The manager was registered by the search and then awoke itself, yet OnAwake has run once, not
  // zero times or twice.
  EXPECT_EQ(asker->found->awakeCount, 1);
  // Gives a deferred Destroy time to act, in case the manager's own Awake had taken it for a
  // duplicate.
  tw.Step();
  EXPECT_TRUE(engine::IsAlive(asker->found));
  EXPECT_EQ(Manager::GetInstance(), asker->found);
}

TEST(SceneSingletonTest, DeadInstanceReadsAsNone) {
  TestWorld tw;
  auto& m = tw.Create("M").AddComponent<Manager>();
  EXPECT_TRUE(Manager::HasInstance());
  engine::Destroy(&m.gameObject());
  tw.Step();
  ScopedLogCapture log;
  EXPECT_FALSE(Manager::HasInstance());
  // A dead instance isn't returned; the lookup searches again, finds nothing and logs the error.
  EXPECT_EQ(Manager::GetInstance(), nullptr);
  EXPECT_TRUE(log.ContainsError("Not found instance of SINGLETON object!!!"));
}

TEST(SceneSingletonTest, GetOrCreateInstanceNamesTheObjectAfterTheFullTypeName) {
  TestWorld tw;
  ScopedLogCapture log;
  Manager* created = Manager::GetOrCreateInstance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->name(), "(singleton) " + created->TypeName());
  EXPECT_EQ(created->awakeCount, 1);
  // The second call returns the registered instance and creates no further object.
  EXPECT_EQ(Manager::GetOrCreateInstance(), created);
  // Creating on demand is an accepted path, so it doesn't log the warning that GetInstance gives
  // when it has to search.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SceneSingletonTest, GetOrCreateInstanceOfAKeepingTypeIsKeptAcrossLoads) {
  TestWorld tw;
  g_keptLoads = 0;
  tw.AddScene("A", [] {});
  tw.AddScene("B", [] {});
  tw.LoadScene("A");
  // Created after "A" was loaded, so only the load of "B" can notify it, which is why the count
  // below is 1.
  KeptManager* created = KeptManager::GetOrCreateInstance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->name(), "(singleton) " + created->TypeName());
  // An object kept across loads has to be a root, or it would be destroyed along with its parent.
  EXPECT_EQ(created->transform().parent(), nullptr);
  tw.LoadScene("B");
  EXPECT_EQ(KeptManager::GetInstance(), created);
  EXPECT_EQ(g_keptLoads, 1);
}

TEST(SceneSingletonTest, DestroySingletonOnAnotherComponentOnlyLogs) {
  TestWorld tw;
  auto& registered = tw.Create("A").AddComponent<Manager>();
  auto& duplicate = tw.Create("B").AddComponent<Manager>();
  // Starts after both components exist, so that messages from their registration stay out of the
  // capture.
  ScopedLogCapture log;
  // The duplicate is doomed but not yet stepped away, so the call is still valid. It must leave
  // the registered instance untouched.
  duplicate.DestroySingleton();
  EXPECT_TRUE(log.ContainsError("Should not be called!"));
  EXPECT_EQ(Manager::GetInstance(), &registered);
  registered.DestroySingleton();
  // The slot is empty at once, before the step that removes the object.
  EXPECT_FALSE(Manager::HasInstance());
  tw.Step();
  EXPECT_EQ(Manager::GetInstance(), nullptr);
}

TEST(SceneSingletonTest, KeptInstanceMovesToTheRootSurvivesLoadsAndIsNeverCalledAfterDeath) {
  TestWorld tw;
  g_keptLoads = 0;
  g_keptAwakes = 0;
  tw.AddScene("A", [] {
    auto& holder = engine::GameObject::Create("Holder");
    // Placed under a parent on purpose, so that keeping it requires a move to the root.
    engine::GameObject::Create("Kept", holder.transform()).AddComponent<KeptManager>();
  });
  tw.AddScene("B", [] {});
  tw.LoadScene("A");
  KeptManager* kept = KeptManager::GetInstance();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->transform().parent(), nullptr);
  EXPECT_EQ(g_keptLoads, 1);  // its own scene's notification comes after every Awake

  tw.LoadScene("B");
  ASSERT_TRUE(KeptManager::HasInstance());
  EXPECT_EQ(g_keptLoads, 2);

  // Loading "A" again: its copy is a duplicate and removes itself.
  tw.LoadScene("A");
  EXPECT_EQ(KeptManager::GetInstance(), kept);
  // The copy made by the second load of "A" was rejected before its OnAwake.
  EXPECT_EQ(g_keptAwakes, 1);
  // Only the kept instance counted this load; a notified duplicate would have made it 4.
  EXPECT_EQ(g_keptLoads, 3);

  engine::Destroy(&kept->gameObject());
  tw.Step();
  tw.LoadScene("B");
  tw.LoadScene("B");
  // Two loads after the death leave the count at 3, so the notification doesn't reach a destroyed
  // component.
  EXPECT_EQ(g_keptLoads, 3);
}

// The TemplateSingleton counterpart of Manager, with the same counting.
class Lonely : public TemplateSingleton<Lonely> {
 public:
  int awakeCount = 0;

 protected:
  void OnAwake() override { ++awakeCount; }
};

TEST(TemplateSingletonTest, DuplicateStaysAliveAndUnregistered) {
  TestWorld tw;
  auto& first = tw.Create("First").AddComponent<Lonely>();
  ScopedLogCapture log;
  auto& second = tw.Create("Second").AddComponent<Lonely>();
  EXPECT_TRUE(log.ContainsWarning("Duplicate singleton!!!"));
  // A scheduled removal would take effect here; the second component must still be alive
  // afterwards.
  tw.Step();
  EXPECT_TRUE(engine::IsAlive(&second));
  EXPECT_EQ(second.awakeCount, 0);
  EXPECT_EQ(first.awakeCount, 1);
  EXPECT_EQ(Lonely::GetInstance(), &first);
}

TEST(TemplateSingletonTest, GetInstanceFindsOrLogs) {
  TestWorld tw;
  {
    // The inner scope ends this capture before the rest of the test runs.
    ScopedLogCapture log;
    EXPECT_EQ(Lonely::GetInstance(), nullptr);
    EXPECT_TRUE(log.ContainsError("Not found instance of object!!!"));
  }
  auto& object = tw.Create("Inactive");
  object.SetActive(false);
  // Added to an inactive object, so it doesn't awake and register until the object is activated.
  auto& lonely = object.AddComponent<Lonely>();
  EXPECT_EQ(Lonely::GetInstance(), nullptr);  // only active ones are found
  object.SetActive(true);
  EXPECT_EQ(Lonely::GetInstance(), &lonely);
}

TEST(SingletonTemplateTest, SecondInstanceWarnsAndRemovesItself) {
  TestWorld tw;
  auto& first = tw.Create("First").AddComponent<Template::SingletonTemplate>();
  ScopedLogCapture log;
  auto& secondObject = tw.Create("Second");
  secondObject.AddComponent<Template::SingletonTemplate>();
  EXPECT_TRUE(log.ContainsWarning("A singleton can only be instantiated once!"));
  engine::Ref<engine::GameObject> second(&secondObject);
  tw.Step();
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(Template::SingletonTemplate::Instance(), &first);
  // Destroys without waiting for a step, so the instance must read as null on the very next line.
  engine::DestroyImmediate(&first.gameObject());
  EXPECT_EQ(Template::SingletonTemplate::Instance(), nullptr);
  // This variant keeps an instance of its own and registers like the other one.
  auto& next = tw.Create("Next").AddComponent<Template::SingletonTemplate_ExecuteInEditMode>();
  EXPECT_EQ(Template::SingletonTemplate_ExecuteInEditMode::Instance(), &next);
}

}  // namespace
