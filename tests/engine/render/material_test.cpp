/*
 * Checks who owns what when renderers and mesh filters hand out materials and meshes. The shared
 * accessors return the common object, while material(), materials() and mesh() replace it with a
 * private copy on first access and return that copy from then on. Further tests cover a material's
 * named properties and render queue, property blocks that override values without touching the
 * material, and sprite bounds. Renderers live in the fixture's test world.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
 protected:
  // The renderer is returned by reference and belongs to the world, so it is valid only while tw
  // lives. A null material is allowed and leaves the renderer without one.
  MeshRenderer& MakeRenderer(const std::shared_ptr<Material>& shared) {
    auto& r = tw.Create("Tile").AddComponent<MeshRenderer>();
    r.SetSharedMaterial(shared);
    return r;
  }
  testing::TestWorld tw;
};

TEST_F(MaterialTest, MaterialCopiesOnFirstAccessAndSharedMaterialDoesNot) {
  auto shared = Material::Create("Standard", "Floor");
  shared->SetColor(Color::red());
  MeshRenderer& a = MakeRenderer(shared);
  MeshRenderer& b = MakeRenderer(shared);

  // Reading through sharedMaterial must not trigger the copy, so this has to be checked before the
  // first call to material().
  EXPECT_EQ(a.sharedMaterial(), shared);
  EXPECT_FALSE(a.HasOwnMaterial());
  const auto own = a.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Floor (Instance)");
  EXPECT_EQ(own->color(), Color::red()) << "the copy starts from the shared values";
  EXPECT_EQ(a.material(), own) << "later accesses return the same copy";
  EXPECT_EQ(a.sharedMaterial(), own) << "the renderer now draws with its copy";

  // Changing the copy must reach neither the shared material nor b, which still draws with it.
  own->SetColor(Color::blue());
  EXPECT_EQ(shared->color(), Color::red());
  EXPECT_EQ(b.sharedMaterial()->color(), Color::red());

  // Recolouring the shared material reaches every renderer that still shares it.
  shared->SetColor(Color::green());
  EXPECT_EQ(b.sharedMaterial()->color(), Color::green());
  // a stopped following the shared material when it took its copy, so it stays blue.
  EXPECT_EQ(a.sharedMaterial()->color(), Color::blue());

  // A new shared material ends the ownership: the next access copies again.
  a.SetSharedMaterial(shared);
  EXPECT_EQ(a.sharedMaterial(), shared);
  // Comparing with shared rather than with own is enough here: it proves that the old ownership
  // did not suppress a new copy.
  EXPECT_NE(a.material(), shared);
}

TEST_F(MaterialTest, AssignedMaterialIsUsedWithoutCopying) {
  auto mine = Material::Create("Standard", "Mine");
  MeshRenderer& r = MakeRenderer(nullptr);
  // With nothing to copy, material() returns null and does not create a default.
  EXPECT_EQ(r.material(), nullptr);
  r.SetMaterial(mine);
  // SetMaterial hands over an instance the renderer treats as its own, so the copy on first access
  // is skipped. SetSharedMaterial with the same pointer would have led to a copy.
  EXPECT_EQ(r.material(), mine);
  EXPECT_EQ(r.materials(), std::vector<std::shared_ptr<Material>>{mine});
}

TEST_F(MaterialTest, EverySlotGetsItsOwnCopy) {
  auto m0 = Material::Create("Standard", "Zero"), m1 = Material::Create("Standard", "One");
  MeshRenderer& r = MakeRenderer(nullptr);
  r.SetSharedMaterials({m0, m1});
  // One call copies all slots at once and keeps their order.
  const auto copies = r.materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], m0);
  EXPECT_NE(copies[1], m1);
  EXPECT_EQ(copies[1]->name(), "One (Instance)");
  // Vector equality compares the pointers, so this shows that the second call made no new copies.
  EXPECT_EQ(r.materials(), copies);
}

TEST(MaterialProperties, NamedValuesAndDefaults) {
  Material m("Custom/Gradient");
  EXPECT_EQ(m.color(), Color::white());
  // Reading an unset colour gives clear and must not create the property, which the next line
  // confirms.
  EXPECT_EQ(m.GetColor("_OverTopColor"), Color::clear());
  EXPECT_FALSE(m.HasProperty("_OverTopColor"));
  m.SetColor("_OverTopColor", Color::cyan());
  m.SetFloat("_Squash", 0.25f);
  m.SetVector("_Dir", {1, 2, 3, 4});
  auto tex = Texture2D::Create(2, 2);
  m.SetMainTexture(tex);
  m.SetMainTextureScale({2, 3});
  EXPECT_EQ(m.GetColor("_OverTopColor"), Color::cyan());
  EXPECT_FLOAT_EQ(m.GetFloat("_Squash"), 0.25f);
  EXPECT_EQ(m.GetVector("_Dir"), Vector4(1, 2, 3, 4));
  // The main texture is an ordinary property stored under _MainTex, so both ways of access see the
  // same value.
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
  EXPECT_TRUE(m.HasProperty("_Squash"));

  // Property values are duplicated, so the black set on the copy does not reach m. Textures are
  // copied as pointers, so both materials refer to the same one.
  Material copy(m);
  copy.SetColor("_OverTopColor", Color::black());
  EXPECT_EQ(m.GetColor("_OverTopColor"), Color::cyan());
  EXPECT_EQ(copy.mainTexture(), tex) << "textures stay shared between copies";
}

TEST(MaterialProperties, RenderQueueComesFromTheShaderUntilSet) {
  // The queue follows from the shader name given to the constructor; no explicit value is set in
  // these three.
  EXPECT_EQ(Material("Standard").renderQueue(), RenderQueue::Geometry);
  EXPECT_EQ(Material("Sprites/Default").renderQueue(), RenderQueue::Transparent);
  EXPECT_EQ(Material("Legacy Shaders/Transparent/Diffuse").renderQueue(), RenderQueue::Transparent);
  Material m("Standard");
  m.SetRenderQueue(3100);
  EXPECT_EQ(m.renderQueue(), 3100);
  // -1 drops the override, so the shader's own queue applies again.
  m.SetRenderQueue(-1);
  EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
}

TEST_F(MaterialTest, MeshFilterMeshCopiesOnFirstAccess) {
  auto& go = CreatePrimitive(PrimitiveType::Cube);
  auto* filter = go.GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  const auto shared = filter->sharedMesh();
  EXPECT_EQ(shared, GetPrimitiveMesh(PrimitiveType::Cube));
  // Checked before filter->mesh() is called, while renderer and filter still point at the common
  // primitive mesh.
  EXPECT_EQ(go.GetComponent<MeshRenderer>()->mesh(), shared);
  const auto own = filter->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(filter->mesh(), own);
  // Emptying the copy is the strongest test of separation: had it been the common mesh, every
  // other cube would lose its 24 vertices.
  own->Clear();
  EXPECT_EQ(shared->vertexCount(), 24);
}

TEST_F(MaterialTest, PropertyBlockLeavesTheMaterialAlone) {
  auto shared = Material::Create();
  MeshRenderer& r = MakeRenderer(shared);
  MaterialPropertyBlock block;
  r.GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  // The block is a separate object, so this value reaches the renderer only through
  // SetPropertyBlock.
  block.SetFloat("_Radius", 2);
  r.SetPropertyBlock(block);
  EXPECT_TRUE(r.HasPropertyBlock());
  EXPECT_FLOAT_EQ(r.propertyBlock().GetFloat("_Radius"), 2);
  EXPECT_FALSE(shared->HasProperty("_Radius"));
  // Overriding through a block must not cost the renderer a material copy, so it can go on
  // sharing.
  EXPECT_FALSE(r.HasOwnMaterial());
}

TEST_F(MaterialTest, SpriteBoundsFollowPivotAndPixelsPerUnit) {
  auto tex = Texture2D::Create(64, 32);
  // At 32 pixels per unit the 64 x 32 rectangle is 2 x 1 units, and a pivot of (0, 0) puts its
  // lower left corner at the origin.
  auto sprite = Sprite::Create(tex, Rect{0, 0, 64, 32}, {0, 0}, 32);
  EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
  const Bounds b = sprite->bounds();
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 1, 0));
  auto& sr = tw.Create("Card").AddComponent<SpriteRenderer>();
  sr.SetSprite(sprite);
  sr.transform().SetPosition({10, 0, 0});
  sr.transform().SetLocalScale({2, 3, 1});
  EXPECT_EQ(sr.bounds().min(), Vector3(10, 0, 0));
  // Scale applies before position: x is 10 + 2 * 2 = 14 and y is 1 * 3 = 3.
  EXPECT_EQ(sr.bounds().max(), Vector3(14, 3, 0));
  // No material was assigned, so the sprite renderer falls back to the common default.
  EXPECT_EQ(sr.sharedMaterial(), Material::DefaultSpriteMaterial());
}

}  // namespace
}  // namespace engine
