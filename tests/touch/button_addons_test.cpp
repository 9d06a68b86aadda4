// Button add-ons: renderer looks and their delay, single subscriptions,
// alpha kept, scene-bound triggers, the interface bridge and the click sound.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/testing/test_world.h"
#include "touch/button_addons.h"

namespace {

using UniButton::Button;
using engine::Color;

// Wires one button and one sprite-colour renderer on the same object, in the order the renderer
// needs: the button is assigned before AfterRuntimeCreation, which hooks the renderer up to it.
// The three pointers own nothing; they stay valid only while tw lives.
struct RendererFixture {
  RendererFixture() {
    engine::GameObject& go = tw.Create("Button");
    button = &go.AddComponent<Button>();
    sprite = &go.AddComponent<engine::SpriteRenderer>();
    renderer = &go.AddComponent<UniButton::ButtonRenderer_SpriteColor>();
    renderer->button = button;
    renderer->AfterRuntimeCreation();
  }
  // An exact match with opaque black. The fixture never sets a down colour, so this relies on the
  // renderer's default one, and a change to that default breaks the tests that call this.
  bool ShowsDown() const { return sprite->color() == Color(0, 0, 0, 1); }
  engine::testing::TestWorld tw;
  Button* button;
  engine::SpriteRenderer* sprite;
  UniButton::ButtonRenderer_SpriteColor* renderer;
};

TEST(ButtonAddOns, DownDelayTable) {
  struct Row {
    double pressFor;
    bool downSeen;
  };
  // With steps of 1/64 s, the delay of 0.1875 s is 12 steps. The first press lasts 8 steps and
  // ends before the down look is due; the second lasts 20 and goes past it. All these values are
  // exact in binary, so the step counts can't drift by rounding.
  const Row rows[] = {{0.125, false}, {0.3125, true}};
  for (const Row& row : rows) {
    RendererFixture f;
    f.renderer->downDelay = 0.1875f;
    bool seen = false;
    f.button->Press();
    for (double t = 0; t < row.pressFor; t += 1.0 / 64) {
      f.tw.Step();
      // Remembers a down look from any frame of the press, since the release that follows takes it
      // away again.
      seen = seen || f.ShowsDown();
    }
    f.button->Release();
    EXPECT_EQ(seen, row.downSeen) << row.pressFor;
    // No step runs after the release, so the up look has to return at once; the delay holds back
    // only the down look.
    EXPECT_FALSE(f.ShowsDown());
  }
}

TEST(ButtonAddOns, EnabledOnADownButtonShowsDownAtOnceAndSubscribesOnce) {
  RendererFixture f;
  // The press happens while the renderer is disabled, so it has to read the button's present state
  // when enabled rather than wait for the next event. No frame is stepped before the check.
  f.renderer->SetEnabled(false);
  f.button->Press();
  f.renderer->SetEnabled(true);
  EXPECT_TRUE(f.ShowsDown());
  f.button->Release();
  for (int i = 0; i < 2; ++i) {
    f.renderer->SetEnabled(false);
    f.renderer->SetEnabled(true);
  }
  f.renderer->AfterRuntimeCreation();  // a second set-up does not subscribe twice
  // The renderer is the only add-on on this button, so a count of 1 means each disable removed its
  // listener and neither the later enables nor the repeated set-up added another.
  EXPECT_EQ(f.button->onDown.listenerCount(), 1u);
}

TEST(ButtonAddOns, AlphaIsKeptWhenAskedAndUnsetTargetsAreFetchedAtCreation) {
  engine::testing::TestWorld tw;
  engine::GameObject& go = tw.Create("Button");
  Button& button = go.AddComponent<Button>();
  engine::SpriteRenderer& sprite = go.AddComponent<engine::SpriteRenderer>();
  sprite.SetColor(Color(1, 1, 1, 0.25f));
  // The renderer is not set: it is found on the object before any look is applied.
  auto& renderer = go.AddComponent<UniButton::ButtonRenderer_SpriteColor>();
  // Set before set-up, so that a look applied there already leaves the alpha alone. After the
  // press the colour channels come from the down look and the 0.25 from the sprite: (0, 0, 0,
  // 0.25).
  renderer.dontControlAlpha = true;
  renderer.button = &button;
  renderer.AfterRuntimeCreation();
  button.Press();
  EXPECT_EQ(sprite.color(), Color(0, 0, 0, 0.25f));
  // Renderers with nothing to draw on do not fail.
  engine::GameObject& bare = tw.Create("Bare");
  auto& text = bare.AddComponent<UniButton::ButtonRenderer_TextColor>();
  text.button = &button;
  // The button is still held here, so set-up meets a pressed button and the release below brings
  // the change back to up, both without a text to colour. Nothing is asserted; getting through is
  // the test.
  text.AfterRuntimeCreation();
  button.Release();
}

TEST(ButtonAddOns, ObjectActivationOfAnObjectInBothLooks) {
  engine::testing::TestWorld tw;
  engine::GameObject& go = tw.Create("Button");
  Button& button = go.AddComponent<Button>();
  engine::GameObject& both = tw.Create("Both");
  engine::GameObject& upOnly = tw.Create("Up");
  auto& r = go.AddComponent<UniButton::ButtonRenderer_ObjectActivation>();
  // An object in both lists must stay active whichever look is applied, so switching off the other
  // look's objects must not have the last word. The null entry in the down list has to be skipped.
  r.activateOnUp = {&both, &upOnly};
  r.activateOnDown = {&both, nullptr};
  r.button = &button;
  r.AfterRuntimeCreation();
  EXPECT_TRUE(both.activeSelf());
  button.Press();
  EXPECT_TRUE(both.activeSelf());
  EXPECT_FALSE(upOnly.activeSelf());
}

TEST(ButtonAddOns, MaterialAndPictureLooksFollowTheButton) {
  engine::testing::TestWorld tw;
  Button& button = tw.Create("Button").AddComponent<Button>();
  auto looksOn = [&](const char* name) -> engine::SpriteRenderer& {
    engine::SpriteRenderer& drawn = tw.Create(name).AddComponent<engine::SpriteRenderer>();
    drawn.SetSharedMaterial(engine::Material::Create("Standard", name));
    return drawn;
  };
  // Called only after a renderer's looks are filled in, because the first pass of the loop below
  // expects the up look straight from set-up.
  auto attach = [&](UniButton::ButtonRenderer& r) {
    r.button = &button;
    r.AfterRuntimeCreation();
  };
  engine::SpriteRenderer& forMaterial = looksOn("Material");
  auto& material = forMaterial.gameObject().AddComponent<UniButton::ButtonRenderer_Material>();
  // Only this renderer is given its target by hand; the other three leave it unset and must find
  // the SpriteRenderer on their own object.
  material.buttonRenderer = &forMaterial;
  material.up = engine::Material::Create("Standard", "up");
  material.down = engine::Material::Create("Standard", "down");
  attach(material);
  engine::SpriteRenderer& forColor = looksOn("MaterialColor");
  auto& color = forColor.gameObject().AddComponent<UniButton::ButtonRenderer_MaterialColor>();
  color.colorUp = Color(0, 1, 0, 1);
  color.colorDown = Color(1, 0, 0, 1);
  attach(color);
  auto texture = [](const Color& c) { return engine::Texture2D::Create(2, 2, c); };
  engine::SpriteRenderer& forSprite = looksOn("SpriteTexture");
  auto& sprite = forSprite.gameObject().AddComponent<UniButton::ButtonRenderer_SpriteTexture>();
  sprite.spriteUp = engine::Sprite::Create(texture(Color(1, 1, 1, 1)), 2);
  sprite.spriteDown = engine::Sprite::Create(texture(Color(0, 0, 0, 1)), 2);
  attach(sprite);
  engine::SpriteRenderer& forTexture = looksOn("Texture");
  auto& picture = forTexture.gameObject().AddComponent<UniButton::ButtonRenderer_Texture>();
  // Despite their names, these two fields hold textures here, and the check compares them with the
  // material's main texture, not with a sprite.
  picture.spriteUp = texture(Color(1, 1, 1, 1));
  picture.spriteDown = texture(Color(0, 0, 0, 1));
  attach(picture);

  // Up as set up, then pressed, then released. The Pressed guard keeps the first pass from
  // releasing a button that was never pressed.
  for (bool down : {false, true, false}) {
    if (down) button.Press();
    else if (button.Pressed()) button.Release();
    EXPECT_EQ(forMaterial.sharedMaterial(), down ? material.down : material.up) << down;
    EXPECT_EQ(forColor.material()->color(), down ? color.colorDown : color.colorUp) << down;
    EXPECT_EQ(forSprite.sprite(), down ? sprite.spriteDown : sprite.spriteUp) << down;
    EXPECT_EQ(forTexture.material()->mainTexture(), down ? picture.spriteDown : picture.spriteUp) << down;
  }
}

TEST(ButtonAddOns, TriggersBridgeAndClickLog) {
  engine::testing::TestWorld tw;
  engine::ScopedLogCapture log;
  engine::GameObject& go = tw.Create("Button");
  Button& button = go.AddComponent<Button>();
  int clicks = 0, holds = 0;
  auto& onClick = go.AddComponent<UniButton::ButtonActionTrigger_OnClick>();
  onClick.button = &button;
  // Subscribe comes after the button is assigned, as it has nothing to listen to before that. The
  // trigger's own onEvent can gain listeners later.
  onClick.Subscribe();
  onClick.onEvent.AddListener([&] { ++clicks; });
  auto& onHold = go.AddComponent<UniButton::ButtonActionTrigger_OnHold>();
  onHold.button = &button;
  onHold.Subscribe();
  onHold.onEvent.AddListener([&] { ++holds; });
  // It is given no button, yet its log line is expected below, so it has to find the one on its
  // object.
  auto& debug = go.AddComponent<UniButton::uniButton_Debug_OnClick>();
  (void)debug;
  button.Press();
  // Long enough for the hold to fire, and it must fire once, not on every frame; the release
  // afterwards still counts as a click.
  tw.StepSeconds(0.5);
  button.Release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(holds, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "On Click : "));
  // A trigger without a button does nothing.
  auto& unset = tw.Create("Unset").AddComponent<UniButton::ButtonActionTrigger_OnDown>();
  unset.Subscribe();
}

TEST(ButtonAddOns, ClickSoundWarnsWhenItHasNoSound) {
  engine::testing::TestWorld tw;
  engine::ScopedLogCapture log;
  engine::GameObject& go = tw.Create("Button");
  Button& button = go.AddComponent<Button>();
  // The component gets no sound and no button. A press and release with no frame between them is
  // enough for a click, which must end in a warning.
  go.AddComponent<UniAudio::PlaySoundOnClick>();
  button.Press();
  button.Release();
  EXPECT_TRUE(log.ContainsWarning("Sound not valid : "));
}

}  // namespace
