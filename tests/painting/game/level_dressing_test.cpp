// What dresses a level: the border strip, the ball's trails and particles,
// the tiles' victory wave and masks, the disco lights, the points counter,
// the combo fed by painting slides with its praise and flash, the native ad's
// place and the sound switch.

#include <gtest/gtest.h>

#include "engine/render/render_frame.h"

#include "core/audio/generated_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "painting/board/south_border.h"
#include "painting/effects/piece_theme_views.h"
#include "painting/effects/victory_effects.h"
#include "painting/flow/game_sound.h"
#include "painting/gems/points.h"
#include "painting/play/piece_views.h"
#include "painting/screens/level_screens.h"
#include "painting/screens/victory_screens.h"
#include "painting/themes/theme_materials.h"
#include "painting/themes/tile_view.h"
#include "shell/my_rate.h"
#include "tests/painting/painting_world.h"

namespace painting {
namespace {

using engine::KeyCode;
using testing::PaintingWorld;


// Drives whole levels with key presses, WinGame() and stepped time, then reads the state of the
// scene's components instead of comparing pictures. Each test builds its own PaintingWorld, and
// effects that take time are checked at moments chosen between their start and end, so the order
// of steps and checks matters. TextOf reads a label by its object's name and uses the result of
// Find unchecked, so the label must already be in the scene.
std::string TextOf(const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text(); }

TEST(SouthBorderStrip, WearsTheLightBlockMaterialSpansTheBoardAndHidesInDarkMode) {
  PaintingWorld w;
  w.Start();
  PlintrGrid* grid = w.Grid();
  ASSERT_TRUE(grid->southBorderLight);
  SouthBorder* border = grid->southBorderLight->GetComponent<SouthBorder>();
  ASSERT_NE(border, nullptr);
  ASSERT_FALSE(border->renderers.empty());
  engine::Renderer* strip = border->renderers.front().get();
  EXPECT_EQ(strip->sharedMaterial(), ThemeMaterials::GetInstance()->BlockTileMaterialLight);
  // Tiles stand 0.99 apart and are 1 wide, so the strip spans the distance between the outer
  // centres plus one tile. For 7 columns that is 0.99 * 6 + 1 = 6.94.
  EXPECT_NEAR(strip->transform().localScale().x, 0.99f * static_cast<float>(grid->fieldSizeX - 1) + 1, 1e-4f);
  EXPECT_TRUE(grid->southBorderLight->activeSelf());
  // No frame is stepped before the next check, so the border has to react to the changed setting
  // itself, not on a later update.
  w.Account().IsDarkModeOn.SetValue(true);
  EXPECT_FALSE(grid->southBorderLight->activeSelf()) << "the strip shows only in light mode";
}

TEST(BallViews, TrailsRestartAndParticlesFollowEachMove) {
  PaintingWorld w;
  w.Start();
  PlayerView* view = w.Piece()->GetComponentInChildren<PlayerView>();
  ASSERT_TRUE(view && view->trailRendererParent && view->movementParticles && view->collisionParticles);
  engine::TrailRenderer* trail = view->trailRendererParent->gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
  ASSERT_NE(trail, nullptr);
  // Switched off by hand first, so that finding it active later proves the move switched it on.
  trail->gameObject().SetActive(false);
  const int frame = engine::Time::frameCount();
  // Queues the key by hand because Press returns with the slide already finished, and this test
  // has to look while the piece is still moving.
  w.tw.input().Queue(frame + 1, engine::KeyEvent{KeyCode::UpArrow, true});
  w.tw.input().Queue(frame + 2, engine::KeyEvent{KeyCode::UpArrow, false});
  w.tw.Step(3);
  ASSERT_TRUE(w.Controller()->IsMoving());
  EXPECT_TRUE(trail->gameObject().activeSelf());
  EXPECT_TRUE(view->movementParticles->GetComponent<engine::ParticleSystem>()->isPlaying());
  w.tw.StepUntil([&] { return !w.Controller()->IsMoving(); }, 200);
  // Asks about emission, not playing, as particles already in the air may outlive the move.
  EXPECT_FALSE(view->movementParticles->GetComponent<engine::ParticleSystem>()->isEmitting());
  EXPECT_TRUE(view->collisionParticles->GetComponent<engine::ParticleSystem>()->isPlaying());
}

TEST(VictoryWave, EachTilePlaysItsVictoryAnimationAfterItsDistanceFromTheCorner) {
  PaintingWorld w;
  w.Start();
  w.World()->WinGame();
  // Returns a count, not a flag, so a tile that played its animation twice fails as well.
  auto played = [&](int x, int y) {
    return w.Grid()->TileAt(x, y)->GetComponent<PaintedTileAnimatorController>()->victoryAnimationsPlayed();
  };
  w.tw.StepSeconds(0.1);
  EXPECT_EQ(played(0, 0), 1) << "the corner starts at once";
  EXPECT_EQ(played(3, 1), 0) << "0.6 s away";
  // The checks fall at 0.1, 0.7 and 1.1 s after the win. At 0.7 s the tile due at 0.6 s has played
  // and the one due at 1.0 s has not.
  w.tw.StepSeconds(0.6);
  EXPECT_EQ(played(3, 1), 1);
  EXPECT_EQ(played(1, 5), 0) << "1.0 s away";
  w.tw.StepSeconds(0.4);
  EXPECT_EQ(played(1, 5), 1);
}

TEST(DiscoVictory, TilesShowTheirMasksAndTheLightsFadeInsideThem) {
  PaintingWorld w;
  w.StartWith("disco");
  w.World()->WinGame();
  w.tw.Step();
  // A tile without a view or a mask adds nothing, so the total matches the tile count only if
  // every tile has an active mask.
  int masks = 0;
  for (const auto& t : w.Grid()->allTiles)
    if (TileView* v = t->GetComponent<TileView>(); v && v->spriteMask) masks += v->spriteMask->activeSelf() ? 1 : 0;
  EXPECT_EQ(masks, static_cast<int>(w.Grid()->allTiles.size()));
  DiscoLightSprite* light = engine::FindObjectOfType<DiscoLightSprite>();
  ASSERT_NE(light, nullptr);
  // Every light is drawn only inside the tiles' masks, so none spills off the board.
  engine::RenderFrame frame;
  frame.width = 540;
  frame.height = 960;
  engine::AddCameraPasses(frame);
  int lightsSeen = 0;
  for (const engine::CameraPass& pass : frame.cameras)
    for (size_t i = 0; i < pass.sprites.size(); ++i) {
      // Sprites and batches share their index within a pass, so batch i is the one that draws
      // sprite i.
      if (!pass.sprites[i]->GetComponent<DiscoLightSprite>()) continue;
      ++lightsSeen;
      const engine::DrawBatch& batch = pass.geometry.batches()[i];
      EXPECT_EQ(batch.masking, engine::BatchMasking::InsideMask);
      // Asserted because the next line uses this value as an index.
      ASSERT_LT(batch.maskSet, pass.maskSets.size());
      // One mask batch per tile: the light may show on the whole board and nowhere else.
      EXPECT_EQ(pass.maskSets[batch.maskSet].batchCount, w.Grid()->allTiles.size());
    }
  // Without this the loop would also pass if no light had been drawn at all.
  EXPECT_GT(lightsSeen, 0);
  const float startAlpha = light->spriteRenderer->color().a;
  EXPECT_GT(startAlpha, 0.5f);
  // Waits slightly longer than the fade, so that the alpha has reached zero and not just come
  // close.
  w.tw.StepSeconds(light->fadeTime + 0.1f);
  EXPECT_FLOAT_EQ(light->spriteRenderer->color().a, 0);
}

TEST(SlideComboAndPraise, PaintingSlidesBuildAComboAndABareSlidePerformsIt) {
  PaintingWorld w;
  w.Start();
  // The ring: three painting slides, then one back over painted tiles.
  w.Press(KeyCode::UpArrow);
  w.Press(KeyCode::RightArrow);
  w.Press(KeyCode::DownArrow);
  EXPECT_EQ(ComboManager::GetInstance()->ComboArrows(), 3);
  EXPECT_EQ(TextOf("Points"), std::to_string(w.Account().ActualGamePoints.Value()));
  // The third slide is the first to earn the combo's 2 points, which makes 1 + 1 + 2 = 4.
  EXPECT_EQ(w.Account().ActualGamePoints.Value(), 1 + 1 + 2) << "level 1: 1, 1, then the combo's 2";
  // The piece goes back up the side it has just painted. A slide that paints nothing ends the
  // combo, which resets the arrows and brings up the praise.
  w.Press(KeyCode::UpArrow);
  EXPECT_EQ(ComboManager::GetInstance()->ComboArrows(), 0);
  EXPECT_EQ(TextOf("Praise"), "COOL!");
  engine::Animator* animator = engine::GameObject::Find("Praise")->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->enabled());
  w.tw.StepSeconds(0.3);
  EXPECT_GT(animator->transform().localScale().x, 0.9f) << "the praise has popped up";
  const float flash = engine::GameObject::Find("Flash")->GetComponent<engine::CanvasGroup>()->alpha();
  EXPECT_GT(flash, 0) << "the combo flashes the screen";
  // Both effects have to be over by now; the same animator and flash are read again to show that
  // they went back down.
  w.tw.StepSeconds(1.2);
  EXPECT_LT(animator->transform().localScale().x, 0.05f) << "and gone";
  EXPECT_FLOAT_EQ(engine::GameObject::Find("Flash")->GetComponent<engine::CanvasGroup>()->alpha(), 0);
}

TEST(NativeAdPlace, ShowsOnTheVictoryScreenAndLeavesWhenTheRateDialogOpens) {
  // Level 0 wins without the rate dialog and level 9 wins with it, so one body checks both places
  // of the ad.
  for (const int level : {0, 9}) {
    PaintingWorld w;
    w.StartWith("ball", level);
    engine::GameObject* ad = engine::FindObjectOfType<URate>()->_nativeAds.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->activeSelf());
    w.World()->WinGame();
    w.tw.Step();
    EXPECT_TRUE(ad->activeSelf());
    EXPECT_EQ(MyRate::GetInstance()->shown(), level == 9);
    // The ad stays active under the dialog and is only moved sideways out of view, which is why
    // activeSelf is true in both cases.
    EXPECT_FLOAT_EQ(ad->transform().localPosition().x, level == 9 ? URate::kOutOfView : 0);
  }
}

// A game sound shows up as an additional audio source, so comparing two counts tells whether
// anything was played.
int AudioSources() { return static_cast<int>(engine::FindObjectsOfType<engine::AudioSource>().size()); }

TEST(SoundSwitch, TheGameIsSilentWhileTheSwitchIsOff) {
  for (const bool on : {false, true}) {
    PaintingWorld w;
    w.tw.LoadScene("ServicesOnly");
    // Set before the game scene loads, so the level starts with the switch already in place.
    PlayerAccount::GetOrCreateInstance()->IsSfxOn.SetValue(on);
    MainAll::_indexGame = kGameIndex;
    w.tw.LoadScene("_GameScene");
    w.tw.Step(2);
    EXPECT_EQ(GameSoundOn(), on);
    EXPECT_EQ(static_cast<bool>(PlayGameSound(UniAudio::GeneratedSounds::Pop())), on);
    // Counted after the sound played just above, so that one is not taken for a sound of the
    // level.
    const int before = AudioSources();
    w.Press(KeyCode::UpArrow);
    w.World()->WinGame();
    w.tw.Step();
    // Works in both directions: with the switch on the number must grow, with it off it must not.
    EXPECT_EQ(AudioSources() > before, on) << "moves, paint and victory sounds";
  }
}

}  // namespace
}  // namespace painting
