/*
 * Pins down the order and timing of component callbacks as objects are built, switched on and off,
 * destroyed, cloned and carried across scene loads. Several tests have a probe write each callback
 * to one shared log and compare the whole log with an expected list, so an extra, missing or
 * reordered call fails. Start, Update and deferred destruction happen when a test steps the world,
 * while activation and immediate destruction show their effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Shared by every probe and by the scene callbacks, so entries from different objects keep their
// relative order.
std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_calls.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(id_ + ".Start"); }
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Runs after this test's world is constructed and the previous one is gone, so anything logged
  // by either is dropped.
  void SetUp() override { g_calls.clear(); }
  testing::TestWorld tw;
};

TEST_F(LifecycleTest, SceneLoadConstructsAllThenAwakesAllThenEnablesThenNotifies) {
  tw.AddScene("Level", [] {
    auto& a = GameObject::Create("A");
    a.AddComponent<Probe>("a");
    auto& b = GameObject::Create("B", a.transform());
    b.AddComponent<Probe>("b");
    auto& c = GameObject::Create("C");
    // Disabled while the scene is still being built: this probe is awoken with the others but gets
    // no OnEnable, Start or Update.
    c.AddComponent<Probe>("c").SetEnabled(false);
    // Logged last in the builder, so its place at the head of the list proves that no Awake ran
    // during construction.
    g_calls.push_back("built");
  });
  // Registered before the load, or the notification would be missed.
  SceneManager::AddSceneLoadedListener([](Scene s, LoadSceneMode) { g_calls.push_back("loaded " + s.name); });
  tw.LoadScene("Level");
  tw.Step();
  const std::vector<std::string> expected = {
      "built",      "a.Awake",  "b.Awake",  "c.Awake",  "a.OnEnable", "b.OnEnable",
      "loaded Level", "a.Start", "b.Start", "a.Update", "b.Update",
  };
  EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenOnFirstActivationOnly) {
  auto& go = tw.Create("Hidden");
  // Deactivated before the probe is added; on an active object Awake would not wait.
  go.SetActive(false);
  go.AddComponent<Probe>("p");
  tw.Step();
  EXPECT_TRUE(g_calls.empty());
  go.SetActive(true);
  tw.Step();
  go.SetActive(false);
  go.SetActive(true);
  // Awake and Start appear once although the object is activated twice. The last two entries come
  // without a step, since switching calls OnDisable and OnEnable directly.
  const std::vector<std::string> expected = {"p.Awake",     "p.OnEnable", "p.Start",
                                             "p.Update",    "p.OnDisable", "p.OnEnable"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesReadNullAfter) {
  auto& go = tw.Create("Doomed");
  auto& probe = go.AddComponent<Probe>("d");
  Ref<GameObject> handle(go);
  Ref<Probe> probeHandle(probe);
  tw.Step();
  g_calls.clear();

  struct Killer : Component {
    Ref<GameObject> target;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      // Needed because Update runs again in later frames, when the handle already reads null.
      if (!target) return;
      Destroy(target.get());
      // Read in the same Update as the Destroy call, so it records that the object outlives the
      // call.
      sawAliveAfterDestroy = target != nullptr;
    }
  };
  auto& killer = tw.Create("Killer").AddComponent<Killer>();
  killer.target = handle;
  tw.Step();  // Start + Update of the killer; destruction at the end of this frame
  EXPECT_TRUE(killer.sawAliveAfterDestroy);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(probeHandle, nullptr);
  // The doomed probe still gets this frame's Update, and OnDisable comes before OnDestroy. Its
  // earlier calls were cleared above.
  const std::vector<std::string> expected = {"d.Update", "d.OnDisable", "d.OnDestroy"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, DestroyImmediateReadsNullAtOnce) {
  auto& go = tw.Create("Now");
  go.AddComponent<Probe>("n");
  Ref<GameObject> handle(go);
  DestroyImmediate(&go);
  EXPECT_EQ(handle, nullptr);
  tw.Step();
  // OnDestroy is still the last entry after a whole frame, so the destroyed probe received no
  // further Update.
  EXPECT_EQ(g_calls.back(), "n.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildren) {
  auto& parent = tw.Create("P");
  auto& child = GameObject::Create("C", parent.transform());
  child.AddComponent<Probe>("c");
  Ref<GameObject> childRef(child);
  Destroy(&parent);
  tw.Step();
  EXPECT_EQ(childRef, nullptr);
}

TEST_F(LifecycleTest, ComponentDisabledDoesNotUpdateButKeepsStartPending) {
  auto& go = tw.Create("G");
  auto& p = go.AddComponent<Probe>("p");
  p.SetEnabled(false);
  // Drops the calls made while adding and disabling the probe, so the list holds only what
  // follows.
  g_calls.clear();
  tw.Step();
  EXPECT_TRUE(g_calls.empty());
  p.SetEnabled(true);
  tw.Step();
  // Start was held back, not lost: it runs in the first frame after enabling, ahead of Update.
  const std::vector<std::string> expected = {"p.OnEnable", "p.Start", "p.Update"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
  tw.AddScene("One", [] { GameObject::Create("Temp"); });
  tw.AddScene("Two", [] {});
  tw.LoadScene("One");
  auto& kept = tw.Create("Kept");
  DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> temp(GameObject::Find("Temp"));
  // Makes sure the object was there at first; otherwise the null check after the second load would
  // prove nothing.
  ASSERT_NE(temp, nullptr);
  tw.LoadScene("Two");
  EXPECT_EQ(temp, nullptr);
  EXPECT_NE(keptRef, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
}

TEST_F(LifecycleTest, FindSkipsInactiveAndFollowsPaths) {
  auto& root = tw.Create("Root");
  auto& child = GameObject::Create("Child", root.transform());
  GameObject::Create("Leaf", child.transform());
  EXPECT_EQ(GameObject::Find("Leaf"), GameObject::Find("Root/Child/Leaf"));
  EXPECT_NE(GameObject::Find("Leaf"), nullptr);
  // Leaf itself stays switched on, but an inactive parent is enough to hide it from the global
  // search.
  child.SetActive(false);
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
  // The search from a transform takes a path relative to it and still reaches inactive children.
  EXPECT_EQ(root.transform().Find("Child/Leaf")->gameObject().name(), "Leaf");
}

TEST_F(LifecycleTest, InstantiateOfATemplateCopiesItAsItStands) {
  struct Tuned : Component {
    int speed = 0;
    int runtimeHits = 0;
  };
  auto prefab = MakePrefab("Runner", [](GameObject& go) {
    go.AddComponent<Tuned>().speed = 7;
    GameObject::Create("Part", go.transform());
  });
  auto& original = Instantiate(prefab);
  original.GetComponent<Tuned>()->runtimeHits = 5;
  original.SetActive(false);
  auto& tuned = *original.GetComponent<Tuned>();
  // Cloning a component copies its whole object and returns the matching component of the copy,
  // which is why the name, active state and children can be checked through it.
  auto& cloneTuned = Instantiate(tuned);
  EXPECT_EQ(cloneTuned.speed, 7);
  // A value set after building is in the copy too.
  EXPECT_EQ(cloneTuned.runtimeHits, 5);
  EXPECT_FALSE(cloneTuned.gameObject().activeSelf());
  // The prefab instance is already called "Runner(Clone)", and copying it adds the suffix again.
  EXPECT_EQ(cloneTuned.gameObject().name(), "Runner(Clone)(Clone)");
  ASSERT_EQ(cloneTuned.transform().childCount(), 1);
  EXPECT_NE(cloneTuned.transform().GetChild(0), original.transform().GetChild(0));
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesAndReactivationDoesNotRevive) {
  struct Ticker : Component {
    int ticks = 0;
    void Start() override { StartCoroutine(Tick()); }
    Routine Tick() {
      for (;;) {
        ++ticks;
        co_await NextFrame{};
      }
    }
  };
  auto& go = tw.Create("T");
  auto& t = go.AddComponent<Ticker>();
  tw.Step(3);
  const int before = t.ticks;
  go.SetActive(false);
  tw.Step(3);
  go.SetActive(true);
  tw.Step(3);
  // Start runs only once, so nothing launches the loop again after reactivation, and the count
  // stays where it was.
  EXPECT_EQ(t.ticks, before);
}

TEST_F(LifecycleTest, ComponentsAreFoundByTypeNameShortOrFull) {
  auto& go = tw.Create("Obj");
  auto& p = go.AddComponent<Probe>("x");
  EXPECT_EQ(go.GetComponentByTypeName("Probe"), &p);
  EXPECT_EQ(go.GetComponentByTypeName("engine.(anonymous namespace).Probe"), &p);
  EXPECT_EQ(go.GetComponentByTypeName("Transform"), &go.transform());
  EXPECT_EQ(go.GetComponentByTypeName("Missing"), nullptr);
  // A bare suffix test would accept this; the short name must match the whole part after the last
  // dot.
  EXPECT_EQ(go.GetComponentByTypeName("robe"), nullptr);
  p.SetEnabled(false);
  EXPECT_FALSE(go.GetComponentByTypeName("Probe")->enabled());
}

TEST_F(LifecycleTest, TypeNameAndTextForm) {
  auto& go = tw.Create("Obj");
  auto& p = go.AddComponent<Probe>("x");
  // Namespaces are joined with dots instead of the C++ double colon, and lookups by full name
  // expect the same form.
  EXPECT_EQ(p.TypeName(), "engine.(anonymous namespace).Probe");
  EXPECT_EQ(go.transform().ToString(), "Obj (engine.Transform)");
}

}  // namespace
}  // namespace engine
