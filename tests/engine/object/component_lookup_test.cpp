#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

// A base, two kinds below it, and an interface beside Component: every way a lookup can match.
class Shape : public Component {};
class Circle final : public Shape {};
class Square final : public Shape {};
class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual int Clicks() const = 0;
};
class ClickableSquare final : public Shape, public Clickable {
 public:
  int Clicks() const override { return 3; }
};

class ComponentLookupTest : public ::testing::Test {
 protected:
  testing::TestWorld tw;
};

TEST_F(ComponentLookupTest, FindsTheFirstComponentOfAKindByBaseExactTypeAndInterface) {
  auto& go = GameObject::Create("Thing");
  auto& circle = go.AddComponent<Circle>();
  auto& square = go.AddComponent<ClickableSquare>();
  // Asked twice, so the second answer comes from the table the first one filled.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(go.GetComponent<Shape>(), &circle);
    EXPECT_EQ(go.GetComponent<Circle>(), &circle);
    EXPECT_EQ(go.GetComponent<ClickableSquare>(), &square);
    EXPECT_EQ(go.GetComponent<Square>(), nullptr);
    ASSERT_NE(go.GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(go.GetComponent<Clickable>()->Clicks(), 3);
    EXPECT_EQ(go.GetComponent<Component>(), &go.transform());
    EXPECT_EQ(go.GetComponents<Shape>().size(), 2u);
  }
}

TEST_F(ComponentLookupTest, TheSameTypeOnAnotherObjectAndADestroyedOneAnswerRightly) {
  auto& a = GameObject::Create("A");
  auto& b = GameObject::Create("B");
  a.AddComponent<Square>();
  EXPECT_EQ(b.GetComponent<Shape>(), nullptr);
  auto& later = b.AddComponent<Square>();
  EXPECT_EQ(b.GetComponent<Shape>(), &later);
  DestroyImmediate(&later);
  EXPECT_EQ(b.GetComponent<Shape>(), nullptr);
  EXPECT_NE(a.GetComponent<Square>(), nullptr);
}

}  // namespace
}  // namespace engine
