/*
 * Checks helpers that measure, fit, clone and reparent scene objects, plus the debug circle. The
 * SpriteLinks tests replace the sprite link with a lambda that derives sprite data from the
 * object's name, so sizes can be tested without a renderer. The remaining tests build real objects
 * in a TestWorld and inspect the resulting hierarchy, transforms and debug lines.
 */
#include "core/extensions/scene_extensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/engine_links.h"
#include "engine/render/render_system.h"
#include "core/extensions/sprite_extensions.h"
#include "engine/testing/test_world.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Objects named "Sprite*" carry a 2 x 1 unit sprite at 100 pixels per unit, pivot at its centre.
class SpriteLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other names get nullopt, meaning no sprite, which is how the tests obtain plain objects.
    core::links::Current().sprite = [](const GameObject& go) -> std::optional<core::links::SpriteInfo> {
      if (go.name().rfind("Sprite", 0) != 0) return std::nullopt;
      return core::links::SpriteInfo{{2, 1}, 100, {100, 50}};
    };
  }
  // The links are shared by the whole process; without this the lambda would answer in later tests
  // too.
  void TearDown() override { core::links::ResetToDefaults(); }
  engine::testing::TestWorld tw;
};

TEST_F(SpriteLinks, SizesFitsAndBoxes) {
  GameObject& s = tw.Create("Sprite");
  s.transform().SetLocalScale(Vector3(2, 3, 5));
  // 200 pixels times scale 2 is 400, and 100 times 3 is 300.
  EXPECT_FLOAT_EQ(Extensions::GetWidthPixel(s), 400);
  EXPECT_FLOAT_EQ(Extensions::GetHeightPixel(s), 300);
  EXPECT_FLOAT_EQ(Extensions::GetWidthUnit(s), 4);

  GameObject& other = tw.Create("Sprite2");
  other.transform().SetLocalScale(Vector3(2, 3, 5));
  // 100 of 200 pixels and 50 of 100 both come to 0.5. Fitting the height alone applies that factor
  // to x as well, so both objects end with the same scale despite starting at 2 x 3.
  Extensions::FitWidthAndHeight(s, 100, 50);
  Extensions::FitHeight(other, 50);
  EXPECT_EQ(s.transform().localScale(), other.transform().localScale());
  EXPECT_FLOAT_EQ(s.transform().localScale().z, 5);  // z kept

  GameObject& plain = tw.Create("Plain");
  Extensions::FitWidth(plain, 100);  // no sprite: nothing
  EXPECT_EQ(plain.transform().localScale(), Vector3(1));
  EXPECT_EQ(Extensions::GetBoundingBox(plain), Rect{});
}

TEST_F(SpriteLinks, BoundingBoxesOfTrees) {
  GameObject& root = tw.Create("Root");
  GameObject& a = GameObject::Create("SpriteA", root.transform());
  a.transform().SetPosition(Vector3(10, 20, 0));
  GameObject& b = GameObject::Create("SpriteB", a.transform());
  // SetPosition works in world space, so b sits at the origin although its parent is at (10, 20).
  b.transform().SetPosition(Vector3(0, 0, 0));
  // Pivot at the centre: the box starts one unit left and half a unit down.
  EXPECT_EQ(Extensions::GetBoundingBox(a), (Rect{9, 19.5f, 2, 1}));
  // The union runs from b's corner (-1, -0.5) to a's far corner (11, 20.5), giving 12 x 21. As b
  // is a grandchild of root, the whole tree is searched.
  EXPECT_EQ(Extensions::GetBoundingBoxOf2DObject(root), (Rect{-1, -0.5f, 12, 21}));

  GameObject& empty = tw.Create("Empty");
  GameObject::Create("Child", empty.transform());
  // With no sprite to narrow them, the starting bounds remain: minimum 1000000 and maximum
  // -1000000, hence the negative size. A caller can recognise an empty tree by it.
  EXPECT_EQ(Extensions::GetBoundingBoxOf2DObject(empty), (Rect{1000000, 1000000, -2000000, -2000000}));
}

TEST(SceneExtensionsTest, DestroyChildrenAndReparenting) {
  engine::testing::TestWorld tw;
  GameObject& parent = tw.Create("Parent");
  parent.transform().SetPosition(Vector3(5, 5, 5));
  for (int i = 0; i < 3; ++i) GameObject::Create("C", parent.transform());
  Extensions::DestroyChildren(parent);
  // No Step comes in between: the children have to leave the parent at once.
  EXPECT_EQ(parent.ChildCount(), 0);

  GameObject& loose = tw.Create("Loose");
  loose.transform().SetLocalScale(Vector3(3));
  loose.transform().SetPosition(Vector3(1, 2, 3));
  // Despite its name this resets the scale too, from 3 to 1. The local position becomes 0, so the
  // object lands on the parent at (5, 5, 5).
  Extensions::SetParentAndResetPosition(loose, parent);
  EXPECT_EQ(loose.transform().parent(), &parent.transform());
  EXPECT_EQ(loose.transform().localPosition(), Vector3(0));
  EXPECT_EQ(loose.transform().localScale(), Vector3(1));
}

struct Item : engine::Component {};

TEST(SceneExtensionsTest, AddContentElementClonesUnderTheParent) {
  engine::testing::TestWorld tw;
  auto recipe = engine::MakePrefab("Item", [](GameObject& go) { go.AddComponent<Item>(); });
  GameObject& templateObject = engine::Build(recipe);
  // An offset that would show up in the clone if its local position were not reset.
  templateObject.transform().SetPosition(Vector3(9, 9, 9));
  GameObject& list = tw.Create("List");
  Item* item = Extensions::AddContentElement<Item>(list, templateObject);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(&item->gameObject(), &templateObject);
  EXPECT_EQ(item->transform().parent(), &list.transform());
  EXPECT_EQ(item->transform().localPosition(), Vector3(0));

  GameObject& bare = tw.Create("Bare");
  engine::ScopedLogCapture log;
  // A template without the requested component gives null, and the error names the template.
  EXPECT_EQ(Extensions::AddContentElement<Item>(list, bare), nullptr);
  EXPECT_TRUE(log.ContainsError("Bare"));
}

struct Row : engine::Component {
  int score = 0;
  // Points into the template's own tree, so a clone must redirect it to the matching child of the
  // copy.
  engine::Ref<GameObject> icon;
};

TEST(SceneExtensionsTest, AddContentElementOfATemplateBuiltByHandCopiesItsValues) {
  engine::testing::TestWorld tw;
  GameObject& templateObject = tw.Create("Row");
  // This template comes from no recipe, so the score of 42 can only reach the clone by copying the
  // component's values.
  auto& row = templateObject.AddComponent<Row>();
  row.score = 42;
  row.icon = &GameObject::Create("Icon", templateObject.transform());
  GameObject& list = tw.Create("List");
  Row* copy = Extensions::AddContentElement<Row>(list, templateObject);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->score, 42);
  ASSERT_EQ(copy->gameObject().ChildCount(), 1);
  EXPECT_EQ(copy->icon, copy->gameObject().ChildAt(0));  // its own icon, not the template's
}

TEST(SceneExtensionsTest, SetAndFitTextureKeepsOneSide) {
  engine::testing::TestWorld tw;
  auto tall = engine::Texture2D::Create(50, 100);
  auto& image = tw.Create("Image").AddComponent<engine::RawImage>();
  image.rectTransform().SetSizeDelta(Vector2(200, 100));
  Extensions::SetAndFitTexture(&image, tall, true);
  EXPECT_EQ(image.texture(), tall);
  EXPECT_EQ(image.rectTransform().sizeDelta(), Vector2(50, 100));  // height 100 kept, aspect 1:2
  auto& wide = tw.Create("Wide").AddComponent<engine::RawImage>();
  wide.rectTransform().SetSizeDelta(Vector2(200, 100));
  // Keeping the width gives 200 x 100 / 50 = 400 for the height.
  Extensions::SetAndFitTexture(&wide, tall, false);
  EXPECT_EQ(wide.rectTransform().sizeDelta(), Vector2(200, 400));  // width 200 kept
  // A null image must be tolerated.
  Extensions::SetAndFitTexture(nullptr, tall, true);
}

TEST(DebugCircleTest, SegmentCountFollowsTheRadius) {
  engine::testing::TestWorld tw;
  // Fetches the list anew at each use, because drawing and stepping change it.
  const auto lines = [] { return engine::RenderSystem::Current().debugLines(); };
  Extensions::DrawVector3(Vector3(1, 2, 9), 0.5f, engine::Color::red(), 0);
  // Radius 0.5 gives 50 segments, which fits 100 per unit of radius; 0.001 would then give 0.1, so
  // nothing is drawn. The circle starts at angle 0, x = 1 + 0.5, and the z of 9 is flattened to 0.
  ASSERT_EQ(lines().size(), 50u);
  EXPECT_FLOAT_EQ(lines()[0].from.x, 1.5f);
  EXPECT_FLOAT_EQ(lines()[0].from.z, 0);
  EXPECT_EQ(lines()[0].color, engine::Color::red());
  tw.Step();  // lines of no duration show for one frame
  EXPECT_TRUE(lines().empty());
  Extensions::DrawVector2(Vector2(0, 0), 0.001f);  // under one segment: nothing
  EXPECT_TRUE(lines().empty());
}

}  // namespace
