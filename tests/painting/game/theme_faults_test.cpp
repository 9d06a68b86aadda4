// What a player saw go wrong on some themes: the level label turning light
// before the screen behind it darkens, and the worm's start tile keeping
// white waves.

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "painting/effects/piece_theme_views.h"
#include "painting/themes/theme_materials.h"
#include "painting/themes/tile_view.h"
#include "tests/painting/painting_world.h"

namespace painting {
namespace {

using engine::KeyCode;
using testing::PaintingWorld;


// Plays whole levels and reads the colours and materials that end up on screen. ColourOf finds a
// label by name and returns its current text colour, so the object must exist and be active when
// it is called. In these tests uiColorLight is the colour worn before the vignette stands and
// uiColorDark the one worn after it, whatever tint the names suggest.
engine::Color ColourOf(const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Text>()->color(); }

TEST(VictoryColours, TheLevelLabelTurnsLightOnlyOnceTheVignetteStands) {
  PaintingWorld w;
  w.StartWith("ball");  // a theme with the victory colour animation
  const ThemeMaterials* materials = ThemeMaterials::GetInstance();
  EXPECT_EQ(ColourOf("CurrentLevel"), materials->uiColorLight);
  w.World()->WinGame();
  // Each pass steps before it checks, so the nine checks fall at about 0.1 to 0.9 seconds after
  // the win.
  for (float t = 0; t < 0.9f; t += 0.1f) {
    w.tw.StepSeconds(0.1);
    EXPECT_EQ(ColourOf("CurrentLevel"), materials->uiColorLight) << "while the vignette fades in, at " << t;
  }
  // This brings the total to about 1.2 seconds, by when the change must have happened.
  w.tw.StepSeconds(0.3);
  EXPECT_EQ(ColourOf("CurrentLevel"), materials->uiColorDark);
  EXPECT_EQ(ColourOf("VictoryText"), materials->uiColorDark);
}

TEST(VictoryColours, WithoutTheVignetteTheVictoryTextStaysDark) {
  PaintingWorld w;
  w.StartWith("worm");
  w.World()->WinGame();
  w.tw.StepSeconds(2);
  // This theme doesn't run the colour animation, so both labels keep the colour they had during
  // play.
  EXPECT_EQ(ColourOf("VictoryText"), ThemeMaterials::GetInstance()->uiColorLight);
  EXPECT_EQ(ColourOf("CurrentLevel"), ThemeMaterials::GetInstance()->uiColorLight);
}

TEST(WormWaves, TheStartTileWavesWearItsPaintWhenTheWormComesBack) {
  PaintingWorld w;
  w.StartWith("worm");
  Tile* start = w.Piece()->CurrentTile();
  ASSERT_NE(start, nullptr);
  w.Press(KeyCode::UpArrow);
  w.Press(KeyCode::DownArrow);
  // The test only means something if the second slide ends where the first began, so it stops here
  // otherwise.
  ASSERT_EQ(w.Piece()->CurrentTile(), start);
  TileView* view = start->GetComponent<TileView>();
  TileWaveManager* waves = start->GetComponent<TileWaveManager>();
  ASSERT_TRUE(view && waves && view->paintedMaterial());
  // The waves must share the very material the tile was painted with, not merely one of the same
  // colour.
  for (const auto& r : waves->waveRenderers) {
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_EQ(r->sharedMaterial(), view->paintedMaterial());
  }
}

}  // namespace
}  // namespace painting
