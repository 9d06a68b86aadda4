/*
 * Checks the lists of renderers and lights that RenderSystem offers for drawing. Components enter
 * a list while they are enabled on an active object, leave it when either changes or the object is
 * destroyed, and keep their creation order throughout. RenderSystem::Current() is queried after a
 * test world has been set up, and the lists are fetched anew after each change.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Turns a list into object names, so that one comparison checks both membership and order.
std::vector<std::string> Names(std::span<SpriteRenderer* const> list) {
  std::vector<std::string> out;
  for (SpriteRenderer* r : list) out.push_back(r->name());
  return out;
}

TEST(RenderSystemTest, ListsHoldEnabledRenderersInCreationOrder) {
  testing::TestWorld tw;
  auto& a = tw.Create("A").AddComponent<SpriteRenderer>();
  auto& b = tw.Create("B").AddComponent<SpriteRenderer>();
  auto& c = tw.Create("C").AddComponent<SpriteRenderer>();
  RenderSystem& rs = RenderSystem::Current();
  EXPECT_EQ(Names(rs.spriteRenderers()), (std::vector<std::string>{"A", "B", "C"}));

  a.SetEnabled(false);
  // Disabling the component and deactivating its object are separate switches, and either one
  // takes the renderer off the list.
  b.gameObject().SetActive(false);
  EXPECT_EQ(Names(rs.spriteRenderers()), (std::vector<std::string>{"C"}));
  // Back in its place, not at the end.
  a.SetEnabled(true);
  b.gameObject().SetActive(true);
  EXPECT_EQ(Names(rs.spriteRenderers()), (std::vector<std::string>{"A", "B", "C"}));

  Destroy(&b.gameObject());
  // The world is stepped after Destroy, before the list is expected to have dropped B.
  tw.Step();
  EXPECT_EQ(Names(rs.spriteRenderers()), (std::vector<std::string>{"A", "C"}));
  (void)c;
}

TEST(RenderSystemTest, InactiveObjectsJoinWhenActivatedAndEachKindHasItsList) {
  testing::TestWorld tw;
  GameObject& hidden = tw.Create("Hidden");
  hidden.SetActive(false);
  // Added while the object is inactive, so the light must stay unlisted until activation, yet keep
  // the shadow setting made in the meantime.
  hidden.AddComponent<Light>().SetShadows(LightShadows::Soft);
  auto& prim = CreatePrimitive(PrimitiveType::Sphere);
  prim.AddComponent<LineRenderer>();
  tw.Create("Text").AddComponent<TextMesh>().SetText("3");
  RenderSystem& rs = RenderSystem::Current();
  EXPECT_TRUE(rs.lights().empty());
  hidden.SetActive(true);
  ASSERT_EQ(rs.lights().size(), 1u);
  EXPECT_EQ(rs.lights()[0]->shadows(), LightShadows::Soft);
  EXPECT_EQ(rs.lineRenderers().size(), 1u);
  ASSERT_EQ(rs.textMeshes().size(), 1u);
  EXPECT_EQ(rs.textMeshes()[0]->text(), "3");
  // The sphere and the text's own renderer (which has no mesh: the front end draws the text).
  ASSERT_EQ(rs.meshRenderers().size(), 2u);
  // The sphere was created before the text, so creation order puts it at index 0.
  EXPECT_NE(rs.meshRenderers()[0]->mesh(), nullptr);
  EXPECT_EQ(rs.meshRenderers()[1]->mesh(), nullptr);
  EXPECT_EQ(rs.meshRenderers()[1]->gameObject().name(), "Text");
}

}  // namespace
}  // namespace engine
