// The one reset of process-wide state.

#include "engine/testing/process_state.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/physics3d/layer_mask.h"
#include "engine/random/random.h"
#include "engine/runtime/application.h"
#include "engine/testing/test_world.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

TEST(ProcessStateTest, OneResetPutsEveryProcessWideSettingBack) {
  Random::InitState(0);
  const float firstDraw = Random::value();
  Random::InitState(99);
  Random::value();
  LayerMask::SetLayerName(9, "Rope");
  TextGraphic::SetMeasurer([](const TextGraphic&, float) { return Vector2(1, 1); });
  int backendsMade = 0;
  AudioSystem::SetBackendFactory([&]() -> std::unique_ptr<AudioBackend> {
    ++backendsMade;
    return nullptr;
  });
  Application::SetIsMobilePlatform(true);

  ResetProcessState();
  EXPECT_EQ(Random::value(), firstDraw);  // unseeded again, as a fresh process starts
  EXPECT_EQ(LayerMask::NameToLayer("Rope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_FALSE(Application::isMobilePlatform());
  // A world made now takes the default audio backend and measures text by estimate.
  TestWorld tw;
  GameObject& label = GameObject::Create("Label");
  auto& text = label.AddComponent<Text>();
  text.SetText("abc");
  EXPECT_NE(text.preferredWidth(), 1.0f);
  AudioSystem::Current();
  EXPECT_EQ(backendsMade, 0);
}

}  // namespace
}  // namespace engine::testing
