// The core's render-facing utilities against the engine's own renderers.
#include "core/engine_links.h"

#include <gtest/gtest.h>

#include "core/application/render_queue_override.h"
#include "core/application/sprite_sorting.h"
#include "core/extensions/routine_extensions.h"
#include "core/extensions/sprite_extensions.h"
#include "engine/audio/audio_mixer.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/testing/test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(EngineLinksTest, SpriteSizesComeFromTheSpriteRenderer) {
  engine::testing::TestWorld tw;
  GameObject& go = tw.Create("Sprite");
  auto& renderer = go.AddComponent<engine::SpriteRenderer>();
  // 200 x 100 pixels at 100 pixels per unit make 2 x 1 units. The 0.5 pivot centres them on (10,
  // 20), so the box starts at (9, 19.5).
  renderer.SetSprite(engine::Sprite::Create(nullptr, engine::Rect{0, 0, 200, 100}, {0.5f, 0.5f}, 100));
  go.transform().SetPosition(Vector3(10, 20, 0));
  EXPECT_FLOAT_EQ(Extensions::GetWidthPixel(go), 200);
  EXPECT_FLOAT_EQ(Extensions::GetHeightUnit(go), 1);
  EXPECT_EQ(Extensions::GetBoundingBox(go), (engine::Rect{9, 19.5f, 2, 1}));
  renderer.SetSprite(nullptr);
  EXPECT_FLOAT_EQ(Extensions::GetWidthPixel(go), 0);
}

TEST(EngineLinksTest, SortingAndQueuesReachTheRenderer) {
  engine::testing::TestWorld tw;
  GameObject& go = tw.Create("Sorted");
  auto& renderer = go.AddComponent<engine::SpriteRenderer>();
  auto shared = engine::Material::Create("Sprites/Default");
  renderer.SetSharedMaterial(shared);
  // A depth of -0.125 ends as order 12, which fits -z times 100 = 12.5 with the half not rounded
  // up.
  go.transform().SetPosition(Vector3(0, 0, -0.125f));
  go.AddComponent<UniApplication::SpriteDepthSorting>();
  go.AddComponent<UniApplication::RenderQueueOverride>().renderQueue = 3100;
  // This material belongs to no renderer, so the override has to write to the assigned material
  // itself.
  auto standalone = engine::Material::Create();
  auto& byMaterial = tw.Create("M").AddComponent<UniApplication::RenderQueueOverride_Material>();
  byMaterial.material = standalone;
  byMaterial.renderQueue = 2450;
  tw.Step();
  EXPECT_EQ(renderer.sortingOrder(), 12);
  EXPECT_EQ(shared->renderQueue(), 3100);
  EXPECT_EQ(standalone->renderQueue(), 2450);

  auto& layered = tw.Create("Layered");
  auto& layeredRenderer = layered.AddComponent<engine::SpriteRenderer>();
  // The object is inactive while the fields are filled in, so the component first becomes active
  // with its final values. No Step follows: activation alone must apply them.
  layered.SetActive(false);
  auto& layer = layered.AddComponent<UniApplication::SortingLayer>();
  layer.sortingLayerName = "Front";
  layer.orderInLayer = 4;
  layered.SetActive(true);
  EXPECT_EQ(layeredRenderer.sortingLayerName(), "Front");
  EXPECT_EQ(layeredRenderer.sortingOrder(), 4);
}

TEST(EngineLinksTest, EnableAudioDrivesAnExposedMixerVolume) {
  auto mixer = engine::AudioMixer::Create();
  // EnableAudio addresses the volume by its exposed name, so the exposure has to come first.
  ASSERT_TRUE(mixer->ExposeVolume("MusicVolume", mixer->AddGroup("Music")));
  Extensions::EnableAudio(mixer.get(), "MusicVolume", false);
  // Starts at 1, which neither the muted -80 nor the enabled 0 could be mistaken for.
  float db = 1;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, -80);
  // The mixer goes in by reference here and by pointer above; both forms are accepted.
  Extensions::EnableAudio(*mixer, "MusicVolume", true);
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, 0);
}

}  // namespace
