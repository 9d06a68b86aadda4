// Instantiate of an object: copies as it stands, handles remapped inside the
// copy, runtime state left behind, and the copy's own life from Awake on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/prefab.h"
#include "engine/routine/routine.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

struct Tuning : Component {
  int speed = 1;
  std::string label = "plain";
  std::vector<int> steps;
};

// Handles of every kind a game component keeps, to parts of its own object and to others.
struct Links : Component {
  Ref<GameObject> child;
  Ref<Transform> childTransform;
  Ref<Tuning> childTuning;
  Ref<Tuning> ownTuning;
  Ref<Links> self;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
  GameObject* raw = nullptr;
};

// Writes what happens in its life to a shared log.
struct Life : Component {
  explicit Life(std::vector<std::string>* out) : log(out) {}
  std::vector<std::string>* log;
  int ticks = 0;
  void Awake() override { log->push_back(name() + ":Awake"); }
  void OnEnable() override { log->push_back(name() + ":OnEnable"); }
  void Start() override {
    log->push_back(name() + ":Start");
    StartCoroutine(Tick());
  }
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

struct NotCopyable : Component {
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
};

class CloneTest : public ::testing::Test {
 protected:
  testing::TestWorld tw;
};

TEST_F(CloneTest, ATemplateChangedAfterBuildingClonesWithTheChange) {
  auto recipe = MakePrefab("Tile", [](GameObject& go) {
    go.AddComponent<Tuning>();
    GameObject::Create("Edge", go.transform()).AddComponent<Tuning>();
  });
  GameObject& tile = Build(recipe);
  auto& tuning = *tile.GetComponent<Tuning>();
  tuning.speed = 7;
  tuning.label = "painted";
  tuning.steps = {1, 2, 3};
  tuning.SetEnabled(false);
  GameObject& edge = *tile.ChildAt(0);
  edge.GetComponent<Tuning>()->speed = 9;
  edge.SetActive(false);
  edge.SetLayer(8);
  edge.SetTag("Finish");
  edge.transform().SetLocalPosition(Vector3(1, 2, 3));
  edge.transform().SetLocalScale(Vector3(2));
  tile.transform().SetPosition(Vector3(5, 0, 0));
  tile.transform().SetRotation(Euler(0, 90, 0));

  GameObject& copy = Instantiate(tile);
  EXPECT_EQ(copy.name(), "Tile(Clone)");
  EXPECT_EQ(copy.transform().position(), Vector3(5, 0, 0));
  const Tuning& t = *copy.GetComponent<Tuning>();
  EXPECT_NE(&t, &tuning);
  EXPECT_EQ(t.speed, 7);
  EXPECT_EQ(t.label, "painted");
  EXPECT_EQ(t.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(t.enabled());
  ASSERT_EQ(copy.ChildCount(), 1);
  GameObject& copiedEdge = *copy.ChildAt(0);
  EXPECT_NE(&copiedEdge, &edge);
  EXPECT_EQ(copiedEdge.name(), "Edge");  // only the root is marked
  EXPECT_FALSE(copiedEdge.activeSelf());
  EXPECT_EQ(copiedEdge.layer(), 8);
  EXPECT_EQ(copiedEdge.tag(), "Finish");
  EXPECT_EQ(copiedEdge.transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(copiedEdge.transform().localScale(), Vector3(2));
  EXPECT_EQ(copiedEdge.GetComponent<Tuning>()->speed, 9);
  // The recipe is still the way to a fresh one.
  EXPECT_EQ(Instantiate(recipe).GetComponent<Tuning>()->speed, 1);
}

TEST_F(CloneTest, HandlesInsideTheCopyPointAtTheCopiesAndOthersStay) {
  GameObject& outside = GameObject::Create("Outside");
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child", root.transform());
  auto& childTuning = child.AddComponent<Tuning>();
  auto& ownTuning = root.AddComponent<Tuning>();
  auto& links = root.AddComponent<Links>();
  links.child = &child;
  links.childTransform = &child.transform();
  links.childTuning = &childTuning;
  links.ownTuning = &ownTuning;
  links.self = &links;
  links.outside = &outside;
  links.list = {&child, &outside, &root};
  links.raw = &child;

  GameObject& copy = Instantiate(root);
  const Links& l = *copy.GetComponent<Links>();
  GameObject& copiedChild = *copy.ChildAt(0);
  EXPECT_EQ(l.child, &copiedChild);
  EXPECT_EQ(l.childTransform, &copiedChild.transform());
  EXPECT_EQ(l.childTuning, copiedChild.GetComponent<Tuning>());
  EXPECT_EQ(l.ownTuning, copy.GetComponent<Tuning>());
  EXPECT_EQ(l.self, &l);
  EXPECT_EQ(l.outside, &outside);
  ASSERT_EQ(l.list.size(), 3u);
  EXPECT_EQ(l.list[0], &copiedChild);
  EXPECT_EQ(l.list[1], &outside);
  EXPECT_EQ(l.list[2], &copy);
  EXPECT_EQ(l.raw, &child);  // raw pointers are copied as they are
  // The original's handles are untouched, and a copy's handle dies with its own target.
  EXPECT_EQ(links.child, &child);
  DestroyImmediate(&copiedChild);
  EXPECT_EQ(l.child, nullptr);
  EXPECT_EQ(links.child, &child);

  // Copying a component picks its counterpart in the copy.
  Tuning& copiedTuning = Instantiate(childTuning);
  EXPECT_EQ(copiedTuning.gameObject().name(), "Child(Clone)");
  EXPECT_NE(&copiedTuning, &childTuning);
}

TEST_F(CloneTest, TheCopyLivesItsOwnLifeAndLeavesRoutinesAndInvokesBehind) {
  std::vector<std::string> log;
  GameObject& original = GameObject::Create("A");
  auto& life = original.AddComponent<Life>(&log);
  GameObject& sleeper = GameObject::Create("Sleeper", original.transform());
  sleeper.AddComponent<Life>(&log);
  sleeper.SetActive(false);
  int invoked = 0;
  life.Invoke("Later", 0.5f, [&] { ++invoked; });
  tw.Step(3);
  log.clear();

  GameObject& copy = Instantiate(original);
  auto& copiedLife = *copy.GetComponent<Life>();
  // Awake and OnEnable at once for the active part, Start before its first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"A(Clone):Awake", "A(Clone):OnEnable"}));
  EXPECT_EQ(copiedLife.ticks, life.ticks);  // the value as it stood
  EXPECT_FALSE(copiedLife.IsInvoking());
  const int ticksAtCopy = copiedLife.ticks;
  tw.Step(1);
  EXPECT_EQ(log.back(), "A(Clone):Start");
  // Its own routine started in its own Start; the original's did not come along.
  EXPECT_EQ(copiedLife.ticks, ticksAtCopy + 1);
  tw.StepSeconds(1);
  EXPECT_EQ(invoked, 1);
  // The inactive child wakes when it is activated, not before.
  log.clear();
  copy.ChildAt(0)->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Sleeper:Awake", "Sleeper:OnEnable"}));
}

TEST_F(CloneTest, AComponentThatCannotBeCopiedIsLeftOutWithAWarning) {
  GameObject& original = GameObject::Create("Odd");
  original.AddComponent<NotCopyable>();
  original.AddComponent<Tuning>().speed = 4;
  ScopedLogCapture capture;
  GameObject& copy = Instantiate(original);
  EXPECT_TRUE(capture.ContainsWarning("cannot be copied"));
  EXPECT_EQ(copy.GetComponent<NotCopyable>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Tuning>()->speed, 4);
}

}  // namespace
}  // namespace engine
