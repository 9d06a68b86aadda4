// Nothing a player reads or presses on a race screen lies under the shell's
// slots: the cross-promotion square at the top right and the banner strip at
// the bottom, both shown as they are during play, on a phone, a tall phone and a tablet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "race/matchmaking/search_ui.h"
#include "race/records/world_record_ui.h"
#include "race/run_s2_remote_settings.h"
#include "race/screens/game_play_ui.h"
#include "screens_fixture.h"
#include "shell/my_ads.h"

namespace race::testing {
namespace {

using Panel = GameUI::UiManagerNew::UiPanelType;

// An upright rectangle given by its lowest and highest corner. The comparisons are strict, so
// boxes that merely share an edge do not overlap.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Starts from the first corner and widens over all of them, so the result does not depend on
// corner order and a turned rectangle gets the upright box around it.
Box BoxOf(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const auto& c : corners) {
    b.x0 = std::min(b.x0, c.x);
    b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x);
    b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

struct Shape {
  int width, height;
};
// Lets the test framework print the shape readably in failure messages instead of as raw bytes.
void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << " x " << s.height; }

class SlotClearance : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    // The size change is queued for the next frame, before loading is finished, so the screens are
    // loaded and laid out at the tested shape.
    f_.race.tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{GetParam().width, GetParam().height, 96});
    f_.FinishLoading();
    if (engine::GameObject* popup = engine::GameObject::Find("PopupPrivacyPolicy")) popup->SetActive(false);
    MyAds& ads = *MyAds::instance();
    ads.ShowBanner();  // before slot 0: showing one slot hides the others but the banner
    ads.Show(0);
    f_.race.tw.Step(2);
    for (const char* name : {"PromoTopRight", "PromoBanner"}) {
      // The first pass finds slots_ empty and takes slot 0; the second finds one entry and takes
      // slot 3, the banner. The name check below catches a changed slot order.
      const int index = slots_.empty() ? 0 : 3;
      engine::GameObject* slot = ads.WERE_APP_APPEAR[static_cast<size_t>(index)].get();
      ASSERT_NE(slot, nullptr) << name;
      ASSERT_EQ(slot->name(), name);
      ASSERT_TRUE(slot->activeSelf()) << name;
      // The slot boxes are measured once here and reused for every screen, so the test relies on
      // the slots staying where they are.
      slots_.push_back({name, BoxOf(*slot->GetComponent<engine::RectTransform>())});
    }
  }

  // Every text with something to read, every button and every input field
  // of the race's screens now seen stays clear of both slots.
  void ExpectClear(const std::string& screen) {
    f_.race.tw.Step(2);
    engine::GameObject* screens = engine::GameObject::Find("RaceScreens");
    // A failed ASSERT here leaves only this helper; the test body goes on to the next screen.
    ASSERT_NE(screens, nullptr);
    int checked = 0;
    // Counts and compares one component. Unseen ones are passed over, so panels that are closed
    // cannot fail the check. It uses EXPECT, so one run reports each overlap and not just the
    // first.
    auto check = [&](const engine::Component& c, const std::string& what) {
      if (!ScreensFixture::Seen(c)) return;
      ++checked;
      const Box box = BoxOf(*c.gameObject().GetComponent<engine::RectTransform>());
      for (const auto& [name, slot] : slots_)
        EXPECT_FALSE(box.Overlaps(slot)) << screen << ": " << what << " \"" << c.gameObject().name() << "\" ("
                                         << box.x0 << "," << box.y0 << ")-(" << box.x1 << "," << box.y1
                                         << ") lies under " << name;
    };
    for (engine::Text* t : screens->GetComponentsInChildren<engine::Text>())
      if (!t->text().empty()) check(*t, "text " + t->text());
    for (engine::Button* b : screens->GetComponentsInChildren<engine::Button>()) check(*b, "button");
    for (engine::InputField* i : screens->GetComponentsInChildren<engine::InputField>()) check(*i, "field");
    // Without this, a screen that failed to open would pass simply because nothing was there to
    // compare.
    EXPECT_GT(checked, 3) << screen;
  }

  ScreensFixture f_;
  std::vector<std::pair<std::string, Box>> slots_;
};

// Walks through the screens in one continuous session, so each part starts from the state the part
// before it left behind. A step moved or removed here can leave a later click without its button.
TEST_P(SlotClearance, EveryRaceScreen) {
  // The in-race gold shows too, as the settings may ask.
  RunS2RemoteSettings::InGameGold = true;
  ExpectClear("main menu");
  for (engine::RectTransform* r : engine::FindObjectsOfType<engine::RectTransform>(true))
    if (r->gameObject().name() == "OptionsPanel") {
      r->gameObject().SetActive(true);
      ExpectClear("developer options");
      // Closed again, so its widgets are not counted as part of the store screen.
      r->gameObject().SetActive(false);
    }
  f_.Click(*f_.ui().mainMenuUi->openStoreButton);
  ExpectClear("store");
  for (int tab = 1; tab < 3; ++tab) {
    GameUI::StoreManager::Instance()->SelectTab(tab);
    ExpectClear("store tab " + std::to_string(tab));
  }
  f_.Click(*f_.ui().mainMenuUi->closeStoreButton);

  f_.Click(*f_.ui().mainMenuUi->recordButton);
  ExpectClear("world records");
  GameUI::WorldRecordUi& records = *f_.ui().worldRecordUi;
  ASSERT_FALSE(records.recordItemList.empty());
  // Breaking a listed record starts a record race. The wait is limited to 600 steps, so a race
  // that never starts fails the test instead of hanging it.
  f_.Click(*records.recordItemList.front()->breakButton);
  ASSERT_TRUE(f_.race.tw.StepUntil([&] { return f_.race.player().isGamePlaying; }, 600));
  f_.race.tw.Step(30);
  ExpectClear("record race");
  // The record timer and the lap counter both show, side by side.
  GameUI::GamePlayUi& play = *f_.ui().gamePlayUi;
  ASSERT_TRUE(ScreensFixture::Seen(*play.timePanel->GetComponent<engine::RectTransform>()));
  ASSERT_TRUE(ScreensFixture::Seen(*play.lapGo->GetComponent<engine::RectTransform>()));
  EXPECT_FALSE(BoxOf(*play.timePanel->GetComponent<engine::RectTransform>())
                   .Overlaps(BoxOf(*play.lapGo->GetComponent<engine::RectTransform>())));
  // One flag and one listener serve both races, which is why the flag is cleared again before the
  // second one.
  bool ended = false;
  RunS2GameManager::GameFinishedEvent.AddListener([&](GameMode, int) { ended = true; });
  // The bot drives until the end event arrives, with a limit of 60 * 180 = 10800 steps.
  ASSERT_TRUE(f_.race.RunWithBot([&] { return ended; }, 60 * 180));
  f_.race.tw.Step(60);
  ExpectClear("record result");
  f_.Click(*records.endBackButton);
  f_.ui().ShowPanel(Panel::MainMenu);

  // Left at true from the record race, the flag would end the second bot run at once, and the
  // finish board would be checked in mid-race.
  ended = false;
  f_.Click(*f_.ui().mainMenuUi->playButton);
  f_.race.tw.Step(10);
  ExpectClear("search");
  ASSERT_TRUE(f_.race.tw.StepUntil([&] { return f_.race.player().isGamePlaying; }, 600));
  f_.race.tw.Step(30);
  ExpectClear("race");
  // Puts up the lap count and the elimination notice by hand, since the moment they appear in a
  // real race depends on how it goes.
  f_.ui().SetLapCount(2, 3);
  f_.ui().SetEliminatePlayer(2, "Milo", engine::Color(1, 0.8f, 0.2f, 1));
  f_.race.tw.StepSeconds(1.5);
  ExpectClear("final lap");
  ASSERT_TRUE(f_.race.RunWithBot([&] { return ended; }, 60 * 180));
  f_.race.tw.Step(90);
  ExpectClear("finish board");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SlotClearance,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2400}, Shape{768, 1024}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // Test names may hold only letters, digits and underscores, so this
                           // gives "540x960" rather than the spaced form used for printing.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace race::testing
