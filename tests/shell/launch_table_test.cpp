// The hub's fourteen launches, through the hub's own buttons.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/launch_table.h"
#include "shell/my_ads.h"
#include "shell/physics_defaults.h"
#include "tests/shell/shell_world.h"

namespace {

// Which of slots 0 to 2 are on after a launch that began with every slot on. Untouched therefore
// means all three still show, and Slot0 or Slot1 means that one alone. The banner slot is checked
// apart.
enum class Promo { Untouched, HideAll, Slot0, Slot1 };

// What one launch is expected to do, written out here independently of shell::LaunchTable, so a
// slip in that table shows up as a difference.
struct Row {
  int index;
  const char* button;
  const char* scene;
  const char* eventParameter;  // nullptr: no event
  bool heavyGravity3D;         // fixed step 0.005 s, 3D gravity (0, -98.1, 0)
  bool ignoreLayer0In2D;
  Promo promo;
};

// `index` is also the position in shell::LaunchTable. Entries 0 and 9 open the same scene, so the
// scene name alone does not tell which was launched; MainAll::_indexGame does. The event parameter
// need not match the button: PlaySTZavomi sends "Zavomi".
const Row kRows[] = {
    {0, "PlayFrindle", "Grap1Scene", nullptr, false, false, Promo::HideAll},
    {1, "PlayHoplex", "Scene", nullptr, false, false, Promo::Slot1},
    {2, "PlayBallMaze", "BallMaze", nullptr, false, false, Promo::HideAll},
    {3, "PlayBallMorvid", "GameMain", nullptr, true, false, Promo::Slot0},
    {4, "PlayPembrel", "PembrelGame", nullptr, false, false, Promo::Slot1},
    {5, "PlayPlintrBallp", "_GameScene", "PlayPlintrBallp", false, false, Promo::HideAll},
    {6, "PlaySnake", "scene_Vordle", "PlaySnake", false, false, Promo::HideAll},
    {7, "PlayBootle", "SampleScene", "PlayBootle", false, false, Promo::Slot0},
    {8, "PlaySTACK", "MainStack", nullptr, false, false, Promo::Slot0},
    {9, "PlaySTQuell", "Grap1Scene", nullptr, false, false, Promo::HideAll},
    {10, "PlaySTZavomi", "PreloaderScene", "Zavomi", false, true, Promo::HideAll},
    {11, "PlaySolvane3d", "GamePlayScene", "PlaySolvane3d", false, false, Promo::Untouched},
    {12, "PlaySolite", "OneSceneOnly", "PlaySolite", false, false, Promo::HideAll},
    {13, "PlayRunInHouse", "Game", "PlayRunInHouse", false, false, Promo::HideAll},
};

class LaunchTable : public ::testing::TestWithParam<Row> {};

// The order of the checks matters. Index, physics and analytics are read straight after the click,
// before a frame runs; the scene is read one step later, and slots 0 to 2 a step after that.
TEST_P(LaunchTable, LaunchDoesWhatItsRowSays) {
  const Row& row = GetParam();
  shell::testing::ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  MyAds& ads = *MyAds::instance();
  // Every slot on, so that what the launch hides and shows can be seen.
  for (int s = 0; s < MyAds::kSlots; ++s) ads.WERE_APP_APPEAR[static_cast<size_t>(s)]->SetActive(true);

  ASSERT_TRUE(w.Click(row.button));
  EXPECT_EQ(MainAll::_indexGame, row.index);

  // Read before the next step, so the settings must already be in place when the entry's scene
  // starts.
  const shell::PhysicsSettings physics = shell::CurrentPhysicsSettings();
  EXPECT_FLOAT_EQ(physics.fixedDeltaTime, row.heavyGravity3D ? 0.005f : 0.02f);
  EXPECT_EQ(physics.gravity3D, row.heavyGravity3D ? engine::Vector3(0, -98.1f, 0) : engine::Vector3(0, -9.81f, 0));
  EXPECT_EQ(physics.gravity2D, engine::Vector2(0, -9.81f)) << "no entry changes 2D gravity";
  EXPECT_EQ(physics.layer0IgnoresLayer0In2D, row.ignoreLayer0In2D);
  EXPECT_TRUE(physics.multiTouchEnabled);

  // The whole event list is compared, so a second event fails as much as a missing one, and an
  // entry without a parameter must send none.
  if (row.eventParameter)
    EXPECT_EQ(w.fakes.analytics.events(),
              (std::vector<engine::FakeAnalytics::Event>{{"Game", row.eventParameter, "Click"}}));
  else
    EXPECT_TRUE(w.fakes.analytics.events().empty());

  w.tw.Step();
  EXPECT_EQ(w.Scene(), row.scene);
  EXPECT_TRUE(ads.IsSlotShown(MyAds::SHOW_Banner)) << "the banner slot keeps its state";
  w.tw.Step();
  const bool top = ads.IsSlotShown(0), right = ads.IsSlotShown(1), main = ads.IsSlotShown(2);
  // Slot0 and Slot1 also require the other two slots to be off, so a launch that shows its slot
  // without hiding the rest fails.
  switch (row.promo) {
    case Promo::Untouched:
      EXPECT_TRUE(top && right && main);
      break;
    case Promo::HideAll:
      EXPECT_FALSE(top || right || main);
      break;
    case Promo::Slot0:
      EXPECT_TRUE(top && !right && !main);
      break;
    case Promo::Slot1:
      EXPECT_TRUE(!top && right && !main);
      break;
  }

  // The entry scene (a plain one here) names the entry and leads back.
  ASSERT_TRUE(w.Active("EntryName"));
  // Dropping the four letters of "Play" gives the shown name: "PlaySnake" becomes "Snake".
  EXPECT_EQ(w.Find("EntryName")->GetComponent<engine::Text>()->text(), std::string(row.button).substr(4));
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.StepUntilScene("LoadingBackMM", 3));
  // PlayBallMorvid and PlaySTZavomi are the rows that change physics, so they are the ones that
  // would catch a setting carried over into the next game.
  EXPECT_EQ(shell::CurrentPhysicsSettings(), shell::PhysicsSettings{}) << "defaults restored after entry " << row.index;
}

INSTANTIATE_TEST_SUITE_P(Hub, LaunchTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.button); });

// Compares the data itself, without a world, so a wrong row is told apart from a launch that
// misbehaves.
TEST(LaunchTableData, MatchesTheHubRows) {
  // Fatal, because the indices below run up to the last row and would read past a shorter table.
  ASSERT_EQ(shell::LaunchTable().size(), std::size(kRows));
  for (const Row& row : kRows) {
    const shell::LaunchEntry& entry = shell::LaunchTable()[static_cast<size_t>(row.index)];
    EXPECT_EQ(entry.index, row.index);
    EXPECT_EQ(entry.operation, row.button);
    EXPECT_EQ(entry.scene, row.scene);
    // The table holds empty text where a row here has nullptr.
    EXPECT_EQ(entry.eventParameter, row.eventParameter ? row.eventParameter : "");
  }
}

}  // namespace
