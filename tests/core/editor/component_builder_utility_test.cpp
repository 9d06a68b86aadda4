/*
 * Tests the helpers that build, find, copy, strip and replace game objects, along with an owning
 * reference and two logging components. Small component types declared here stand for a base kind,
 * a subtype and an unrelated kind, so the filters by type can be told apart. Objects are made
 * either from a prefab recipe or by hand, since copying has to work for both. Destruction may be
 * immediate or wait for the end of the frame, which is why some checks come before a Step and some
 * after.
 */
#include "core/editor/component_builder_utility.h"

#include <gtest/gtest.h>

#include <string>

#include "core/editor/debug_log_components.h"
#include "core/editor/reference_one_owner_object.h"
#include "core/replace_by_utility.h"
#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using UniEditor::ComponentBuilderUtility;
using UniEditor::TypeOf;

// Circle derives from Shape and Label does not, so a filter on Shape must also match Circle and
// leave Label out.
struct Shape : engine::Component {};
struct Circle : Shape {};
struct Label : engine::Component {};

namespace Ns {
struct Service : engine::Component {};
}  // namespace Ns

// The object's own Transform is among its components and is not counted.
size_t CountNonTransform(const GameObject& go) { return go.components().size() - 1; }

TEST(ComponentBuilderUtilityTest, BuildsNamedObjectsUnderParents) {
  engine::testing::TestWorld tw;
  auto& service = ComponentBuilderUtility::BuildComponent<Ns::Service>();
  // The default name is the type name without its namespace.
  EXPECT_EQ(service.name(), "Service");
  EXPECT_EQ(service.transform().parent(), nullptr);

  auto& parent = tw.Create("Parent");
  parent.transform().SetPosition(Vector3(4, 0, 0));
  // A moved and scaled parent reveals how the child is attached: keeping its world placement would
  // give a local position of (-2, 0, 0) and a scale of 0.5 instead of 0 and 1.
  parent.transform().SetLocalScale(Vector3(2));
  auto& child = ComponentBuilderUtility::BuildComponent<Label>("Tag", &parent);
  EXPECT_EQ(child.name(), "Tag");
  EXPECT_EQ(child.transform().parent(), &parent.transform());
  EXPECT_EQ(child.transform().localPosition(), Vector3(0));
  EXPECT_EQ(child.transform().localScale(), Vector3(1));

  engine::Component& byType = ComponentBuilderUtility::BuildComponent(TypeOf<Label>(), &child);
  EXPECT_EQ(byType.name(), "Label");
  EXPECT_NE(dynamic_cast<Label*>(&byType), nullptr);
}

TEST(ComponentBuilderUtilityTest, BuildIfMissingFindsAnActiveOneInAnyLoadedScene) {
  engine::testing::TestWorld tw;
  tw.AddScene("Other", [] { GameObject::Create("Existing").AddComponent<Ns::Service>(); });
  tw.AddScene("Main", [] {});
  tw.LoadScene("Main");
  // Additive loading keeps Main loaded, so the search has to look beyond one scene.
  engine::SceneManager::LoadScene("Other", engine::LoadSceneMode::Additive);
  tw.Step();
  // Taken after loading has finished; an unchanged count later proves that both lookups built
  // nothing.
  const size_t before = tw.world().objectCount();
  auto& found = ComponentBuilderUtility::BuildComponentIfDoesntExist<Ns::Service>();
  EXPECT_EQ(found.name(), "Existing");
  EXPECT_EQ(&ComponentBuilderUtility::BuildComponentIfDoesntExist(TypeOf<Ns::Service>()), &found);
  EXPECT_EQ(tw.world().objectCount(), before);

  // An inactive object does not count as existing, so the next call builds a new one.
  found.gameObject().SetActive(false);
  auto& built = ComponentBuilderUtility::BuildComponentIfDoesntExist<Ns::Service>();
  EXPECT_NE(&built, &found);
}

TEST(ComponentBuilderUtilityTest, GetOrAddAndBuildAtSamePlace) {
  engine::testing::TestWorld tw;
  // The cast gives the null pointer a type, so that the GameObject form is chosen; a null object
  // yields null.
  EXPECT_EQ(ComponentBuilderUtility::GetOrAddComponent<Label>(static_cast<GameObject*>(nullptr)), nullptr);
  auto& go = tw.Create("Go");
  Label* added = ComponentBuilderUtility::GetOrAddComponent<Label>(&go);
  // A component can stand in for its object, and the second call returns the existing label
  // instead of adding another.
  EXPECT_EQ(ComponentBuilderUtility::GetOrAddComponent<Label>(added), added);

  auto& parent = tw.Create("Parent");
  auto& place = GameObject::Create("Place", parent.transform());
  place.transform().SetLocalPosition(Vector3(1, 2, 3));
  place.transform().SetLocalScale(Vector3(4));
  auto& atPlace = ComponentBuilderUtility::BuildAtSamePlace<Shape>(place.transform());
  // The new object becomes a sibling of the place, not its child, and takes over its local
  // position and scale.
  EXPECT_EQ(atPlace.transform().parent(), &parent.transform());
  EXPECT_EQ(atPlace.transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(atPlace.transform().localScale(), Vector3(4));
}

TEST(ComponentBuilderUtilityTest, DestroyComponentsKeepsOrRemovesKindsWithSubtypes) {
  engine::testing::TestWorld tw;
  auto make = [&] {
    GameObject& go = tw.Create("Mixed");
    go.AddComponent<Shape>();
    go.AddComponent<Circle>();
    go.AddComponent<Label>();
    return &go;
  };
  GameObject* keep = make();
  // The first flag keeps the listed kinds and removes the rest; the second removes them at once.
  // The Transform survives although it is not listed.
  ComponentBuilderUtility::DestroyComponents(*keep, {&TypeOf<Shape>()}, true, true);
  EXPECT_EQ(CountNonTransform(*keep), 2u);  // Shape and Circle stay
  EXPECT_EQ(keep->GetComponent<Label>(), nullptr);
  EXPECT_NE(keep->GetComponent<engine::Transform>(), nullptr);

  GameObject* strip = make();
  // With both flags off the listed kinds are removed instead, and only when the frame ends, so all
  // three are still present until the Step.
  ComponentBuilderUtility::DestroyComponents(*strip, {&TypeOf<Shape>()}, false, false);
  EXPECT_EQ(CountNonTransform(*strip), 3u);  // at the end of the frame
  tw.Step();
  EXPECT_EQ(CountNonTransform(*strip), 1u);
  EXPECT_NE(strip->GetComponent<Label>(), nullptr);
}

TEST(ComponentBuilderUtilityTest, CopyComponentsKeepsOnlyTheGivenKindsOnTheRoot) {
  engine::testing::TestWorld tw;
  auto recipe = engine::MakePrefab("Thing", [](GameObject& go) {
    go.AddComponent<Circle>();
    go.AddComponent<Label>();
    GameObject::Create("Inner", go.transform()).AddComponent<Label>();
  });
  GameObject& original = engine::Build(recipe);
  // The filter applies to the root alone: Circle stays as a kind of Shape and the root's Label
  // goes, while Inner keeps its own.
  GameObject& copy = ComponentBuilderUtility::CopyComponents<Shape>("Copy", original);
  EXPECT_EQ(copy.name(), "Copy");
  EXPECT_NE(copy.GetComponent<Circle>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Label>(), nullptr);
  ASSERT_EQ(copy.ChildCount(), 1);
  EXPECT_NE(copy.ChildAt(0)->GetComponent<Label>(), nullptr);  // children untouched
  EXPECT_NE(original.GetComponent<Label>(), nullptr);
}

struct Polygon : Shape {
  // A value other than this default shows that the copy took the field and did not just add a
  // fresh component.
  int sides = 3;
};
struct Caption : engine::Component {
  std::string text;
};

// No recipe stands behind this object, so the values have to come from the live components,
// including those of the child.
TEST(ComponentBuilderUtilityTest, CopyComponentsOfAnObjectBuiltByHandKeepsTheValues) {
  engine::testing::TestWorld tw;
  GameObject& original = tw.Create("Sign");
  original.AddComponent<Polygon>().sides = 8;
  original.AddComponent<Caption>().text = "stop";
  GameObject::Create("Inner", original.transform()).AddComponent<Caption>().text = "inside";
  GameObject& copy = ComponentBuilderUtility::CopyComponents<Shape>("Copy", original);
  ASSERT_NE(copy.GetComponent<Polygon>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Polygon>()->sides, 8);
  EXPECT_EQ(copy.GetComponent<Caption>(), nullptr);
  ASSERT_EQ(copy.ChildCount(), 1);
  ASSERT_NE(copy.ChildAt(0)->GetComponent<Caption>(), nullptr);
  EXPECT_EQ(copy.ChildAt(0)->GetComponent<Caption>()->text, "inside");
}

TEST(ReplaceByTest, AModelBuiltByHandReplacesWithItsValues) {
  engine::testing::TestWorld tw;
  auto& parent = tw.Create("Parent");
  GameObject& target = GameObject::Create("Slot", parent.transform());
  GameObject& model = tw.Create("Model");
  model.AddComponent<Polygon>().sides = 6;
  GameObject::Create("Badge", model.transform()).AddComponent<Caption>().text = "new";
  GameObject* replacement = ReplaceBy::ReplaceByUtility::ReplaceBy(&target, &model, false);
  ASSERT_NE(replacement, nullptr);
  // The name comes from the replaced object; components and children come from the model.
  EXPECT_EQ(replacement->name(), "Slot");
  ASSERT_NE(replacement->GetComponent<Polygon>(), nullptr);
  EXPECT_EQ(replacement->GetComponent<Polygon>()->sides, 6);
  ASSERT_EQ(replacement->ChildCount(), 1);
  EXPECT_EQ(replacement->ChildAt(0)->GetComponent<Caption>()->text, "new");
}

TEST(ReplaceByTest, TakesTheReplacedObjectsPlace) {
  engine::testing::TestWorld tw;
  auto& parent = tw.Create("Parent");
  GameObject::Create("A", parent.transform());
  GameObject& b = GameObject::Create("B", parent.transform());
  GameObject::Create("C", parent.transform());
  // Position, scale and inactive state all differ from the model's, so each inherited property can
  // be recognised.
  b.transform().SetLocalPosition(Vector3(1, 2, 3));
  b.transform().SetLocalScale(Vector3(5));
  b.SetActive(false);
  auto recipe = engine::MakePrefab("Model", [](GameObject& go) { go.AddComponent<Label>(); });
  GameObject& model = engine::Build(recipe);
  model.transform().SetLocalScale(Vector3(2));

  GameObject* replacement = ReplaceBy::ReplaceByUtility::ReplaceBy(&b, &model, false);
  ASSERT_NE(replacement, nullptr);
  ASSERT_EQ(parent.ChildCount(), 3);
  // The replacement sits at the old index between A and C, and the count stays at 3, so the old
  // object has already left the parent.
  EXPECT_EQ(parent.ChildAt(1), replacement);
  EXPECT_EQ(replacement->name(), "B");
  EXPECT_FALSE(replacement->activeSelf());
  EXPECT_EQ(replacement->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(replacement->transform().localScale(), Vector3(5));
  EXPECT_NE(replacement->GetComponent<Label>(), nullptr);

  std::vector<GameObject*> targets{parent.ChildAt(0), parent.ChildAt(2)};
  std::vector<GameObject*> created;
  // The last flag decides whose scale is used: true takes the model's 2, false above took the
  // replaced object's 5. Replacements are returned in the order of the targets.
  ReplaceBy::ReplaceByUtility::ReplaceBy(&targets, &model, &created, true);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(parent.ChildAt(0), created[0]);
  EXPECT_EQ(created[1]->transform().localScale(), Vector3(2));  // the model's scale
  EXPECT_EQ(ReplaceBy::ReplaceByUtility::ReplaceBy(nullptr, &model, false), nullptr);
}

TEST(ReferenceOneOwnerObjectTest, DestroysAnOwnedReferenceWithItself) {
  engine::testing::TestWorld tw;
  auto& owned = tw.Create("Owned");
  auto& shared = tw.Create("Shared");
  // These outlive the inner block and show whether the objects survived it.
  engine::Ref<GameObject> ownedRef(&owned), sharedRef(&shared);
  {
    UniEditor::Reference_OneOwner_Object a, b;
    // The last argument claims ownership: when a goes out of scope its object is destroyed,
    // without waiting for a Step. The object held by b is left alone.
    a.Create(&owned, nullptr, true);
    b.Create(&shared, nullptr, false);
    EXPECT_EQ(a.Reference(), &owned);
  }
  EXPECT_EQ(ownedRef, nullptr);
  EXPECT_NE(sharedRef, nullptr);
}

TEST(DebugLogComponentsTest, LogEnableAndDisable) {
  engine::testing::TestWorld tw;
  // The capture has to exist before the components are added, because the enable message comes
  // from adding them to an active object.
  engine::ScopedLogCapture log;
  auto& go = tw.Create("Panel");
  go.AddComponent<UniEditor::Debug_LogWhenEnabled>();
  go.AddComponent<UniEditor::Debug_LogWhenDisabled>();
  go.SetActive(false);
  // The message holds the object's name and the type with its namespace, joined by a dot.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "On Enable : Panel (UniEditor.Debug_LogWhenEnabled)"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "On Disable : Panel (UniEditor.Debug_LogWhenDisabled)"));
}

}  // namespace
