// The cross-promotion slots as a player meets them, with the shipped
// promotion list: each slot shows where and when the shell shows it (the
// middle-main slot on the hub after the start-up and on into entry 11, the
// middle-right one in entries 1 and 4, the top-right one in entries 3, 7 and
// 8 and in the race's opponent search, the own banner while the ad service
// has no banner), drawn
// whole on the screen with its icon and a readable name, clear of the
// screen's own controls, and a tap on it opens the app's address through the
// URL opener. At 540 x 960, 1080 x 2400 and 768 x 1024.
//
// SHELL_SCREENSHOTS=<dir> keeps every drawn frame as a PNG there.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "app/scenes.h"
#include "engine/input/input_events.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/screenshot_test.h"
#include "engine/testing/text_contrast.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "race/screens/loading_panel.h"
#include "race/screens/ui_manager_new.h"
#include "shell/my_ads.h"
#include "shell/shell_settings.h"
#include "tests/shell/shell_world.h"

namespace app {
namespace {


struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  engine::Vector2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

Box BoxOf(const engine::GameObject& object) {
  const auto c = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Where a player meets a slot: how to get there from the hub, and the slot.
struct Situation {
  const char* name;
  const char* hubButton;  // empty: the hub itself
  int slot;
};

const Situation kSituations[] = {
    {"Hub", "", MyAds::SHOW_MIDLE_MAIN},
    {"HubBanner", "", MyAds::SHOW_Banner},
    {"Entry1", "PlayHoplex", MyAds::SHOW_MIDLE_RIGHT},
    {"Entry4", "PlayPembrel", MyAds::SHOW_MIDLE_RIGHT},
    {"Entry3", "PlayBallMorvid", MyAds::SHOW_TOP_RIGHT},
    {"Entry7", "PlayBootle", MyAds::SHOW_TOP_RIGHT},
    {"Entry8", "PlaySTACK", MyAds::SHOW_TOP_RIGHT},
    // Entry 11 leaves the slots as the hub had them.
    {"Entry11", "PlaySolvane3d", MyAds::SHOW_MIDLE_MAIN},
    {"RaceSearch", "PlayRunInHouse", MyAds::SHOW_TOP_RIGHT},
};

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{540, 960}, {1080, 2400}, {768, 1024}};

using Param = std::tuple<int, int>;  // situation, shape

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  const Shape& shape = kShapes[std::get<1>(info.param)];
  return std::string(kSituations[std::get<0>(info.param)].name) + "_" + std::to_string(shape.width) + "x" +
         std::to_string(shape.height);
}

// The top-most canvas above `t`, if any.
const engine::Canvas* RootCanvas(const engine::Transform& t) {
  const engine::Canvas* found = nullptr;
  for (const engine::Transform* at = &t; at; at = at->parent())
    if (const auto* canvas = at->gameObject().GetComponent<engine::Canvas>()) found = canvas;
  return found;
}

const engine::GameObject& RootObject(const engine::Transform& t) {
  const engine::Transform* at = &t;
  while (at->parent()) at = at->parent();
  return at->gameObject();
}

// Seen when active, on a screen-space canvas, and no canvas group above it is faded out.
bool Seen(const engine::Component& c) {
  if (!c.gameObject().activeInHierarchy()) return false;
  const engine::Canvas* canvas = RootCanvas(c.transform());
  if (!canvas || canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay) return false;
  for (const engine::Transform* t = &c.transform(); t; t = t->parent())
    if (const auto* group = t->gameObject().GetComponent<engine::CanvasGroup>())
      if (group->alpha() <= 0) return false;
  return true;
}

class PromotionSlots : public engine::testing::ScreenshotTest<::testing::TestWithParam<Param>> {
 protected:
  const Situation& situation() const { return kSituations[std::get<0>(GetParam())]; }
  const Shape& shape() const { return kShapes[std::get<1>(GetParam())]; }

  void SetUp() override {
    OpenFrame(shape().width, shape().height);
    if (IsSkipped()) return;
    w_ = std::make_unique<shell::testing::ShellWorld>();
    w_->tw.input().Queue(0, engine::ScreenEvent{shape().width, shape().height, 96});
    shell::Settings().promotionListUrl = "promotions/list.txt";
    // The games' scenes too: the race's search is one of the places.
    RegisterScenes();
  }
  void TearDown() override {
    w_.reset();
    ScreenshotTest::TearDown();
  }

  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }

  void Draw(const std::string& suffix = "") {
    Capture();
    SaveIfAsked("SHELL_SCREENSHOTS", "slot_" + ParamName({GetParam(), 0}) + suffix + ".png");
  }

  // From the splash to the hub of a first launch, the privacy question answered.
  void ReachHub() {
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(w_->tw.StepUntil([&] { return Scene() == "MainMenuGame"; }, 64 * 12));
    w_->tw.Step(2);
    ASSERT_TRUE(shell::testing::ShellWorld::Click("OKPricacy"));
    w_->tw.Step(2);
  }

  // Every control and every text with something to read on the screen's own
  // canvases (not the kept services', not the ad layer's).
  void ExpectClearOfTheScreensControls(const Box& slot) {
    int checked = 0;
    auto check = [&](const engine::Component& c, const std::string& what) {
      if (!Seen(c)) return;
      const std::string& root = RootObject(c.transform()).name();
      if (root == "AppServices" || root == "DesktopAdOverlay") return;
      ++checked;
      const Box box = BoxOf(c.gameObject());
      EXPECT_FALSE(box.Overlaps(slot)) << what << " \"" << c.gameObject().name() << "\" (" << box.x0 << "," << box.y0
                                       << ")-(" << box.x1 << "," << box.y1 << ") lies under the slot";
    };
    for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>()) check(*s, "control");
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
      if (!t->text().empty()) check(*t, "text \"" + t->text() + "\"");
    EXPECT_GT(checked, 0) << "the screen has controls of its own";
  }

  std::unique_ptr<shell::testing::ShellWorld> w_;
};

TEST_P(PromotionSlots, ShownWholeReadableClearAndTappable) {
  ReachHub();
  const Situation& where = situation();
  if (*where.hubButton) {
    ASSERT_TRUE(shell::testing::ShellWorld::Click(where.hubButton));
    ASSERT_TRUE(w_->tw.StepUntil([&] { return Scene() != "MainMenuGame"; }, 64));
    w_->tw.Step(3);
    if (std::string_view(where.name) == "RaceSearch") {
      // The race's main menu once its loading overlay is gone, then its play
      // button starts the opponent search.
      ASSERT_TRUE(w_->tw.StepUntil([] { return engine::FindObjectOfType<race::LoadingPanel>() == nullptr; }, 64 * 10));
      w_->tw.Step(2);
      ASSERT_TRUE(shell::testing::ShellWorld::Click("Play"));
      w_->tw.Step(3);
    }
  }
  MyAds& ads = *MyAds::instance();
  ASSERT_EQ(ads._numberAds(), 3) << "the shipped list";
  ASSERT_EQ(ads._numAdsLoaded, 3) << "its icons";

  const auto at = static_cast<size_t>(where.slot);
  engine::GameObject* slot = ads.WERE_APP_APPEAR[at].get();
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(slot->activeInHierarchy()) << "slot " << where.slot << " is not shown in " << Scene();
  for (int other = 0; other < MyAds::SHOW_Banner; ++other) {
    if (other != where.slot && where.slot != MyAds::SHOW_Banner) {
      EXPECT_FALSE(ads.IsSlotShown(other)) << other;
    }
  }
  Draw();

  // Whole on the screen.
  const Box box = BoxOf(*slot);
  EXPECT_GE(box.x0, -0.5f);
  EXPECT_GE(box.y0, -0.5f);
  EXPECT_LE(box.x1, shape().width + 0.5f);
  EXPECT_LE(box.y1, shape().height + 0.5f);

  // The icon is drawn: its pixels are not all of one colour.
  const engine::Image* icon = ads.APP_APPEAR_Image[at].get();
  ASSERT_TRUE(icon && icon->isActiveAndEnabled() && icon->sprite());
  const Box iconBox = BoxOf(icon->gameObject());
  std::set<std::tuple<int, int, int>> colours;
  for (int y = static_cast<int>(iconBox.y0) + 2; y < static_cast<int>(iconBox.y1) - 2; y += 2)
    for (int x = static_cast<int>(iconBox.x0) + 2; x < static_cast<int>(iconBox.x1) - 2; x += 2) {
      const Pixel p = At(x, y);
      colours.insert({p.r / 16, p.g / 16, p.b / 16});
    }
  EXPECT_GE(colours.size(), 3u) << "no icon drawn in slot " << where.slot;

  // The name of the app a tap opens, whole and readable.
  const int app = where.slot == MyAds::SHOW_Banner ? ads.idadsbanner : ads._indexAds;
  const engine::Text* name = ads.APP_APPEAR_Text[at].get();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), ads.catalog().app(app).Name);
  EXPECT_GE(engine::testing::TextContrast(frame(), name->gameObject()), 3.0) << name->text();
  EXPECT_LE(name->preferredWidth(), name->GetComponent<engine::RectTransform>()->rect().width + 0.5f)
      << "\"" << name->text() << "\" is cut off";

  ExpectClearOfTheScreensControls(box);
  if (std::string_view(where.name) == "RaceSearch") {
    // The slot stays up for the rest of the race scene: every race screen keeps clear of it.
    using Panel = race::GameUI::UiManagerNew::UiPanelType;
    race::GameUI::UiManagerNew* screens = race::GameUI::UiManagerNew::Instance();
    ASSERT_NE(screens, nullptr);
    for (Panel panel : {Panel::GamePlay, Panel::Finish, Panel::WorldRecord, Panel::MainMenu}) {
      SCOPED_TRACE("race panel " + std::to_string(static_cast<int>(panel)));
      screens->ShowPanel(panel);
      w_->tw.Step(3);
      ASSERT_TRUE(slot->activeInHierarchy());
      Draw("_panel" + std::to_string(static_cast<int>(panel)));
      ExpectClearOfTheScreensControls(box);
    }
  }

  // A tap in the middle of the slot opens the app's store address.
  w_->fakes.urls.Clear();
  const engine::Vector2 tap = BoxOf(icon->gameObject()).Centre();
  w_->tw.input().Queue(engine::Time::frameCount() + 1, engine::MouseButtonEvent{0, true, tap});
  w_->tw.input().Queue(engine::Time::frameCount() + 2, engine::MouseButtonEvent{0, false, tap});
  w_->tw.Step(3);
  EXPECT_EQ(w_->fakes.urls.opened(), std::vector<std::string>{ads.catalog().app(app)._link});
}

INSTANTIATE_TEST_SUITE_P(Situations, PromotionSlots,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kSituations))),
                                            ::testing::Range(0, static_cast<int>(std::size(kShapes)))),
                         ParamName);

}  // namespace
}  // namespace app
