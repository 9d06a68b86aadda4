#include "engine/render/sprite_masking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Which masks a camera's masked sprites are drawn against, as the pass hands it to a backend.
class SpriteMaskingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.input().Queue(0, ScreenEvent{800, 600, 0});
    auto& go = tw.Create("Camera");
    camera = &go.AddComponent<Camera>();
    go.transform().SetPosition({0, 0, -10});
    tw.Step();
  }
  SpriteRenderer& AddSprite(const std::string& name, SpriteMaskInteraction interaction, int order) {
    auto& s = tw.Create(name).AddComponent<SpriteRenderer>();
    s.SetSprite(Sprite::Create(Texture2D::Create(4, 4)));
    s.SetMaskInteraction(interaction);
    s.SetSortingOrder(order);
    return s;
  }
  SpriteMask& AddMask(const std::string& name, const Vector3& at) {
    auto& go = tw.Create(name);
    go.transform().SetPosition(at);
    auto& m = go.AddComponent<SpriteMask>();
    m.SetSprite(Sprite::Create(Texture2D::Create(4, 4), 4));
    return m;
  }
  const CameraPass& Pass() {
    tw.Step();
    frame.width = 800;
    frame.height = 600;
    AddCameraPasses(frame);
    EXPECT_EQ(frame.cameras.size(), 1u);
    return frame.cameras[0];
  }
  // The batch drawn for a sprite (one a sprite, in the pass's sprite order).
  static const DrawBatch& BatchOf(const CameraPass& pass, const SpriteRenderer& s) {
    for (size_t i = 0; i < pass.sprites.size(); ++i)
      if (pass.sprites[i] == &s) return pass.geometry.batches()[i];
    ADD_FAILURE() << s.name() << " is not drawn";
    return pass.geometry.batches()[0];
  }
  // The masks of the set the sprite's batch is drawn against.
  static std::vector<const SpriteMask*> MasksOf(const CameraPass& pass, const SpriteRenderer& s) {
    const DrawBatch& b = BatchOf(pass, s);
    std::vector<const SpriteMask*> out;
    if (b.masking == BatchMasking::None || b.maskSet >= pass.maskSets.size()) return out;
    const SpriteMaskSet& set = pass.maskSets[b.maskSet];
    for (uint32_t i = 0; i < set.batchCount; ++i) out.push_back(pass.masks[set.firstBatch + i]);
    return out;
  }
  testing::TestWorld tw;
  Camera* camera = nullptr;
  RenderFrame frame;
};

TEST_F(SpriteMaskingTest, MaskedSpritesAreMarkedInsideOrOutsideTheMaskThatReachesThem) {
  SpriteMask& mask = AddMask("Mask", {2, 1, 0});
  mask.SetAlphaCutoff(0.4f);
  SpriteRenderer& plain = AddSprite("Plain", SpriteMaskInteraction::None, 0);
  SpriteRenderer& inside = AddSprite("Inside", SpriteMaskInteraction::VisibleInsideMask, 1);
  SpriteRenderer& outside = AddSprite("Outside", SpriteMaskInteraction::VisibleOutsideMask, 2);
  const CameraPass& pass = Pass();
  ASSERT_EQ(pass.sprites.size(), 3u);
  EXPECT_EQ(BatchOf(pass, plain).masking, BatchMasking::None);
  EXPECT_EQ(BatchOf(pass, inside).masking, BatchMasking::InsideMask);
  EXPECT_EQ(BatchOf(pass, outside).masking, BatchMasking::OutsideMask);
  EXPECT_EQ(MasksOf(pass, inside), std::vector<const SpriteMask*>{&mask});
  // Reached by the same mask one after the other: the marks are written once.
  EXPECT_EQ(BatchOf(pass, inside).maskSet, BatchOf(pass, outside).maskSet);
  ASSERT_EQ(pass.maskSets.size(), 1u);
  // The mask's batch is its sprite's square (one unit) where the mask stands, with its cutoff.
  ASSERT_EQ(pass.maskGeometry.batches().size(), 1u);
  const DrawBatch& written = pass.maskGeometry.batches()[0];
  EXPECT_FLOAT_EQ(written.alphaCutoff, 0.4f);
  EXPECT_EQ(written.texture, mask.sprite()->texture().get());
  Vector3 lo(1e9f), hi(-1e9f);
  for (const DrawVertex& v : pass.maskGeometry.VerticesOf(written)) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_LT(Distance(lo, Vector3(1.5f, 0.5f, 0)), 1e-5f);
  EXPECT_LT(Distance(hi, Vector3(2.5f, 1.5f, 0)), 1e-5f);
}

TEST_F(SpriteMaskingTest, ADisabledOrHiddenMaskClipsNothing) {
  SpriteMask& disabled = AddMask("Disabled", {0, 0, 0});
  SpriteMask& hidden = AddMask("Hidden", {1, 0, 0});
  SpriteMask& unseen = AddMask("Unseen", {2, 0, 0});
  SpriteMask& noSprite = AddMask("NoSprite", {3, 0, 0});
  disabled.SetEnabled(false);
  hidden.gameObject().SetActive(false);
  unseen.gameObject().SetLayer(5);
  camera->SetCullingMask(~(1 << 5));
  noSprite.SetSprite(nullptr);
  SpriteRenderer& inside = AddSprite("Inside", SpriteMaskInteraction::VisibleInsideMask, 0);
  SpriteRenderer& outside = AddSprite("Outside", SpriteMaskInteraction::VisibleOutsideMask, 1);
  const CameraPass& pass = Pass();
  EXPECT_TRUE(pass.maskGeometry.empty());
  EXPECT_TRUE(pass.masks.empty());
  // Still marked: inside no mask shows nowhere, outside every mask shows everywhere.
  EXPECT_EQ(BatchOf(pass, inside).masking, BatchMasking::InsideMask);
  EXPECT_EQ(BatchOf(pass, outside).masking, BatchMasking::OutsideMask);
  EXPECT_TRUE(MasksOf(pass, inside).empty());

  // Enabled again, it clips from the next frame.
  disabled.SetEnabled(true);
  const CameraPass& again = Pass();
  EXPECT_EQ(MasksOf(again, inside), std::vector<const SpriteMask*>{&disabled});
}

TEST_F(SpriteMaskingTest, ACustomRangeReachesOnlySpritesSortedWithinIt) {
  SpriteMask& everywhere = AddMask("Everywhere", {0, 0, 0});
  SpriteMask& ranged = AddMask("Ranged", {1, 0, 0});
  ranged.SetIsCustomRangeActive(true);
  ranged.SetBackSortingOrder(2);
  ranged.SetFrontSortingOrder(5);
  struct Case {
    int order;
    bool reached;
  };
  // Above the back order, up to and with the front one.
  const Case cases[] = {{1, false}, {2, false}, {3, true}, {5, true}, {6, false}};
  std::vector<SpriteRenderer*> sprites;
  for (const Case& c : cases)
    sprites.push_back(&AddSprite("Order" + std::to_string(c.order), SpriteMaskInteraction::VisibleInsideMask, c.order));
  const CameraPass& pass = Pass();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].order);
    EXPECT_EQ(MaskReaches(ranged, *sprites[i]), cases[i].reached);
    const auto expected = cases[i].reached ? std::vector<const SpriteMask*>{&everywhere, &ranged}
                                           : std::vector<const SpriteMask*>{&everywhere};
    EXPECT_EQ(MasksOf(pass, *sprites[i]), expected);
  }
  // Sorted 1, 2 | 3, 5 | 6: a set each time the masks reaching change.
  EXPECT_EQ(pass.maskSets.size(), 3u);
}

}  // namespace
}  // namespace engine
