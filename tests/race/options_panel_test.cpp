// The developer options panel in the race scene: its key opens and closes it,
// and each switch and button reaches its operation.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/race/screens_parts.h"
#include "engine/input/input_events.h"
#include "engine/render/camera.h"
#include "race/camera_follower.h"
#include "race/settings_manager.h"
#include "race/theme_manager.h"
#include "screens_fixture.h"

namespace race::testing {
namespace {

class OptionsPanel : public ::testing::Test {
 protected:
  OptionsPanel() { f.FinishLoading(); }

  // The press lands in the next frame, the release in the one after, and the third step runs a
  // frame beyond both. Each call toggles the panel, so a test has to keep count of its calls.
  void PressKey() {
    const int frame = engine::Time::frameCount() + 1;
    f.race.tw.input().Queue(frame, engine::KeyEvent{screens::kOptionsPanelKey, true});
    f.race.tw.input().Queue(frame + 1, engine::KeyEvent{screens::kOptionsPanelKey, false});
    f.race.tw.Step(3);
  }
  // The search takes in inactive objects, because a closed panel is inactive and would not be
  // found otherwise. Returns null when the scene has no panel.
  engine::GameObject* Panel() {
    for (engine::RectTransform* r : engine::FindObjectsOfType<engine::RectTransform>(true))
      if (r->gameObject().name() == "OptionsPanel") return &r->gameObject();
    return nullptr;
  }
  // Looks only below the panel, which must exist, and takes in inactive buttons. An unknown name
  // records a failure and returns a shared empty button, so the caller still gets a valid
  // reference and the test runs on.
  engine::Button& Control(const std::string& name) {
    engine::GameObject* panel = Panel();
    for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>(true))
      if (b->gameObject().name() == name) return *b;
    ADD_FAILURE() << "no control " << name;
    static engine::Button none;
    return none;
  }
  std::string LabelOf(const std::string& name) {
    return Control(name).gameObject().GetComponentInChildren<engine::Text>(true)->text();
  }

  ScreensFixture f;
};

TEST_F(OptionsPanel, ItsKeyOpensAndClosesIt) {
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->activeSelf());
  PressKey();
  EXPECT_TRUE(Panel()->activeSelf());
  ASSERT_NE(SettingsManager::instance(), nullptr);
  EXPECT_EQ(SettingsManager::instance()->aiLevelText->text(), "AI Level: 10");
  // The label counts from one while marketingMapID counts from zero.
  EXPECT_EQ(SettingsManager::instance()->marketingMapText->text(), "Map 1");
  PressKey();
  EXPECT_FALSE(Panel()->activeSelf());
  PressKey();
  f.Click(Control("Close"));
  EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(OptionsPanel, EverySwitchReachesItsOperation) {
  PressKey();
  SettingsManager& o = *SettingsManager::instance();
  const struct {
    const char* name;
    const char* label;
    // A pointer to member lets one loop read a different flag for each row.
    bool SettingsManager::*flag;
  } switches[] = {
      {"CustomMap", "Custom map", &SettingsManager::useCustomMap},
      {"MarketingMaps", "Marketing maps", &SettingsManager::useMarketingMaps},
      {"CustomTheme", "Custom theme", &SettingsManager::useCustomTheme},
      {"CustomBG", "Custom background", &SettingsManager::useCustomBG},
      {"Props", "Props", &SettingsManager::useProps},
      {"EliminatePlayer", "Eliminated runner", &SettingsManager::showEliminatePlayer},
      {"Shadow", "Shadow", &SettingsManager::showShadow},
      {"Indicator", "Indicator", &SettingsManager::showIndicator},
      {"OnePlayer", "One runner", &SettingsManager::isOnePlayer},
  };
  // Each row expects its switch to start OFF, and one click leaves it ON. The flags stay on after
  // the loop, and the checks that follow build on that.
  for (const auto& s : switches) {
    EXPECT_EQ(LabelOf(s.name), std::string(s.label) + ": OFF");
    f.Click(Control(s.name));
    EXPECT_TRUE(o.*s.flag) << s.name;
    EXPECT_EQ(LabelOf(s.name), std::string(s.label) + ": ON");
  }
  // One runner was switched on by the table's last row, and the manager's count followed at once.
  EXPECT_EQ(f.race.manager().activePlayerCount, 1);
  f.Click(Control("OnePlayer"));
  EXPECT_FALSE(o.isOnePlayer);
  // Marketing maps on clears the custom background.
  f.Click(Control("CustomBG"));
  EXPECT_FALSE(o.useCustomBG);
  // The loop left marketing maps on, so the first click turns them off and the second on again.
  f.Click(Control("MarketingMaps"));
  f.Click(Control("MarketingMaps"));
  EXPECT_FALSE(o.useCustomBG);

  f.Click(Control("GameMode"));
  // The button changes the default mode along with the current one.
  EXPECT_EQ(f.race.manager().gameMode, GameMode::battleRoyale);
  EXPECT_EQ(f.race.manager().defaultGameMode, GameMode::battleRoyale);
  EXPECT_EQ(LabelOf("GameMode"), "Elimination: ON");
  f.Click(Control("OldTheme"));
  EXPECT_FALSE(RunS2RemoteSettings::NewTheme);
}

TEST_F(OptionsPanel, EveryButtonReachesItsOperation) {
  PressKey();
  SettingsManager& o = *SettingsManager::instance();
  CameraFollower& camera = *engine::Camera::main()->GetComponent<CameraFollower>();
  f.Click(Control("FartherCamera"));
  EXPECT_FLOAT_EQ(camera.zDistance, RunS2RemoteSettings::CameraDistance + 1);
  EXPECT_EQ(o.distanceText->text(), "Camera distance: 26");
  // From one above the setting, two clicks of one unit each end one below it.
  f.Click(Control("CloserCamera"));
  f.Click(Control("CloserCamera"));
  EXPECT_FLOAT_EQ(camera.zDistance, RunS2RemoteSettings::CameraDistance - 1);

  ThemeManager& themes = *ThemeManager::instance();
  // The clicks walk through the three backgrounds in a fixed order, with one plane active at a
  // time. The index counts the clicks and reads 3 after the last, not 0.
  for (int i = 0; i < 3; ++i) {
    f.Click(Control("ChangeBG"));
    EXPECT_EQ(themes.bgPlaneTileTexture->activeSelf(), i == 0);
    EXPECT_EQ(themes.bgPlaneOneColor->activeSelf(), i == 1);
    EXPECT_EQ(themes.bgPlaneGradinet->activeSelf(), i == 2);
  }
  EXPECT_EQ(o.bgIndex, 3);
  // Going back from the first map stays on it, so the next click leads to ID 1, shown as Map 2.
  f.Click(Control("PrevMarketingMap"));
  EXPECT_EQ(o.marketingMapText->text(), "Map 1");
  f.Click(Control("NextMarketingMap"));
  EXPECT_EQ(o.marketingMapID, 1);
  EXPECT_EQ(o.marketingMapText->text(), "Map 2");
  f.Click(Control("ChangeTheme"));
}

// Open over a race, the panel takes the clicks and keys meant for it: the
// player's runner jumps only once it is closed.
TEST_F(OptionsPanel, OpenOverARaceItHoldsBackTheJump) {
  ASSERT_TRUE(f.race.StartRace());
  f.race.tw.Step(30);
  PressKey();
  ASSERT_TRUE(Panel()->activeInHierarchy());
  const float before = f.race.player().GetLastJumpTime();
  const int frame = engine::Time::frameCount() + 1;
  f.race.tw.input().Queue(frame, engine::MouseButtonEvent{0, true, engine::Vector2{270, 480}});
  f.race.tw.input().Queue(frame + 1, engine::MouseButtonEvent{0, false, engine::Vector2{270, 480}});
  // No step has run since the click was queued, so Tap picks the same two frames: the mouse button
  // and Space arrive together, and the four steps below cover both.
  f.race.Tap();
  f.race.tw.Step(4);
  EXPECT_EQ(f.race.player().GetLastJumpTime(), before) << "the runner jumped under the panel";
  PressKey();
  ASSERT_FALSE(Panel()->activeInHierarchy());
  // The same tap now has to change the jump time, which shows that the panel held the jump back
  // and not the runner's own state.
  f.race.Tap();
  f.race.tw.Step(4);
  EXPECT_NE(f.race.player().GetLastJumpTime(), before) << "the tap jumps once the panel is closed";
}

}  // namespace
}  // namespace race::testing
