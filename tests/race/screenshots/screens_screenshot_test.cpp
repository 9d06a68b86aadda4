// The race screens drawn off-screen at 540 x 960: each main screen's pieces
// stand where they belong. The frames are also written as PNG files beside
// the test binary (race_*.png) for a look by eye.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/testing/text_contrast.h"
#include "engine/ui/canvas.h"
#include "race/records/world_record_ui.h"
#include "race/season_manager.h"
#include "race/theme_manager.h"
#include "shell/my_ads.h"
#include "tests/race/screenshots/screens_screenshot_fixture.h"

namespace race::testing {
namespace {

class RaceScreenshots : public ScreensScreenshot {
 protected:
  RaceScreenshots() : ScreensScreenshot("race_") {}

  void SetUp() override {
    ScreensScreenshot::SetUp();
    if (IsSkipped()) return;
    // The shell's promotion square and banner strip, as a promotion list fills them during play:
    // a plain card each, so the pictures show what they cover.
    MyAds& ads = *MyAds::instance();
    ads.ShowBanner();  // before slot 0: showing one slot hides the others but the banner
    ads.Show(0);
    for (size_t slot : {size_t{0}, size_t{3}})
      if (engine::GameObject* card = ads.WERE_APP_APPEAR[slot].get())
        if (auto* image = card->GetComponent<engine::Image>()) {
          image->SetEnabled(true);
          image->SetColor(engine::Color(0.85f, 0.2f, 0.75f, 1));
        }
  }

  // (x, y) from the top-left corner, as the layout is written.
  Pixel At(int x, int yFromTop) const { return AtFromTop(x, yFromTop); }
  static bool Greenish(Pixel p) { return p.g > 140 && p.r < 110 && p.b < 130; }
  static bool Orange(Pixel p) { return p.r > 200 && p.g > 110 && p.g < 190 && p.b < 90; }
  static bool Light(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
  bool OrangeIn(int x0, int y0, int x1, int y1) const { return CountFromTop(x0, y0, x1, y1, Orange) > 0; }
  // Light text somewhere in the box: a label was drawn there.
  bool TextIn(int x0, int y0, int x1, int y1) const { return CountFromTop(x0, y0, x1, y1, Light) > 0; }
};

TEST_F(RaceScreenshots, MainMenuSearchAndRace) {
  Shoot("main_menu");
  EXPECT_TRUE(Greenish(At(180, 530))) << "the play button";
  EXPECT_TRUE(Light(At(150, 415))) << "the name field";
  EXPECT_TRUE(TextIn(430, 205, 520, 245)) << "the gold, under the promotion slot";
  EXPECT_TRUE(TextIn(30, 790, 170, 830)) << "the store button's label";

  f_->Click(*f_->ui().mainMenuUi->playButton);
  f_->race.tw.Step(20);
  Shoot("search");
  EXPECT_TRUE(Orange(At(60, 250))) << "the mode's title banner";
  EXPECT_TRUE(Greenish(At(70, 390))) << "the loading bar";
  EXPECT_TRUE(TextIn(40, 760, 500, 820)) << "the tip";

  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  f_->race.tw.Step(30);
  Shoot("race");
  EXPECT_TRUE(TextIn(240, 25, 380, 65)) << "the lap counter";
  EXPECT_TRUE(TextIn(20, 100, 210, 130)) << "the first standings row";

  // The last lap: its text in the counter and the banner grown in, with a runner's elimination notice.
  f_->ui().SetLapCount(2, 3);
  f_->ui().SetEliminatePlayer(2, "Milo", engine::Color(1, 0.8f, 0.2f, 1));
  f_->race.tw.StepSeconds(1.5);
  Shoot("final_lap");
  EXPECT_TRUE(OrangeIn(40, 400, 500, 480)) << "the final-lap banner";
  EXPECT_TRUE(TextIn(100, 300 + 30, 440, 380 + 20)) << "the elimination notice";
}

TEST_F(RaceScreenshots, FinishBoardAfterARace) {
  f_->Click(*f_->ui().mainMenuUi->playButton);
  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  ASSERT_TRUE(RunRaceToItsEnd(90));
  Shoot("finish");
  EXPECT_TRUE(OrangeIn(150, 50, 390, 95)) << "the title";
  EXPECT_TRUE(Light(At(70, 270))) << "the board's second row";
  EXPECT_TRUE(TextIn(40, 725, 240, 780)) << "the main-menu button's label";
  GameUI::FinishUi& finish = *f_->ui().finishUi;
  int shown = 0;
  for (engine::Button* b : {finish.tryAgainWithoutVideoButton.get(), finish.tryAgainVideoButton.get(),
                            finish.seasonCompletedButton.get(), finish.nextMatchButton.get()})
    shown += b->gameObject().activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(TextIn(300, 725, 500, 780)) << "the action button's label";
  EXPECT_TRUE(TextIn(60, 560, 480, 660)) << "the record panel";
}

TEST_F(RaceScreenshots, StoreAndWorldRecords) {
  f_->Click(*f_->ui().mainMenuUi->openStoreButton);
  Shoot("store");
  EXPECT_TRUE(Orange(At(407, 225))) << "the gold coin stays in sight";
  EXPECT_TRUE(TextIn(300, 780, 480, 820)) << "the free-gold button's label";
  EXPECT_TRUE(TextIn(40, 355, 170, 385)) << "the first tab's label";
  GameUI::StoreManager::Instance()->SelectTab(2);
  Shoot("store_runners");
  EXPECT_TRUE(TextIn(360, 355, 510, 385)) << "the runners tab's label";
  EXPECT_TRUE(Greenish(At(100, 800)) || TextIn(300, 780, 480, 820)) << "a buy or free-gold button";
  f_->Click(*f_->ui().mainMenuUi->closeStoreButton);

  f_->Click(*f_->ui().mainMenuUi->recordButton);
  Shoot("records");
  EXPECT_TRUE(OrangeIn(100, 50, 440, 95)) << "the title";
  EXPECT_FALSE(f_->ui().worldRecordUi->recordItemList.empty());
  EXPECT_TRUE(OrangeIn(170, 195, 330, 235)) << "the first card's map title";
  EXPECT_TRUE(TextIn(180, 265, 480, 305)) << "the first card's record";
}

TEST_F(RaceScreenshots, EachMapShowsItsCourse) {
  // Two seasons done: the cards of all three maps, and the pop-up of the newest.
  Values::SetCompletedMapIDs("_0_1");
  GameUI::WorldRecordUi& records = *f_->ui().worldRecordUi;
  records.GameManager_LoadingFinishedEvent();
  f_->Click(*f_->ui().mainMenuUi->recordButton);
  f_->race.tw.Step(2);
  Shoot("records_maps");
  ASSERT_EQ(records.recordItemList.size(), 3u);
  // Each card's picture: the course's sky and its green floors, different from card to card.
  std::vector<std::vector<int>> greens;
  for (const auto& card : records.recordItemList) {
    const auto corners = card->mapImage->rectTransform().GetWorldCorners();
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    const int cx = static_cast<int>(c.x), cy = kHeight - 1 - static_cast<int>(c.y);
    int sky = 0, green = 0;
    std::vector<int> columns;
    for (int x = cx - 50; x < cx + 50; x += 2) {
      int inColumn = 0;
      for (int y = cy - 50; y < cy + 50; y += 2) {
        const Pixel p = At(x, y);
        if (p.b > 200 && p.g > 160 && p.r > 110 && p.r < 170) ++sky;
        if (p.g > 150 && p.r < 120 && p.b < 140) ++green, ++inColumn;
      }
      columns.push_back(inColumn);
    }
    EXPECT_GT(sky, 300) << card->mapID;
    EXPECT_GT(green, 150) << card->mapID;
    greens.push_back(columns);
  }
  EXPECT_NE(greens[0], greens[1]);
  EXPECT_NE(greens[1], greens[2]);
  EXPECT_NE(greens[0], greens[2]);

  f_->Click(*records.backButton);
  f_->race.manager().showMapPopup = true;
  f_->ui().mainMenuUi->Show(true);
  Shoot("new_map");
  EXPECT_EQ(f_->ui().mainMenuUi->newMapPopupImage->sprite(), records.mapSprites[2]);
}

TEST_F(RaceScreenshots, DeveloperOptions) {
  for (engine::RectTransform* r : engine::FindObjectsOfType<engine::RectTransform>(true))
    if (r->gameObject().name() == "OptionsPanel") r->gameObject().SetActive(true);
  Shoot("options");
  EXPECT_TRUE(OrangeIn(150, 225, 390, 260)) << "the title";
  EXPECT_TRUE(TextIn(40, 295, 250, 335)) << "the first switch";
  EXPECT_TRUE(Greenish(At(270, 810))) << "the close button";
}

TEST_F(RaceScreenshots, RecordRaceAndItsResult) {
  f_->Click(*f_->ui().mainMenuUi->recordButton);
  GameUI::WorldRecordUi& records = *f_->ui().worldRecordUi;
  ASSERT_FALSE(records.recordItemList.empty());
  f_->Click(*records.recordItemList.front()->breakButton);
  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  f_->race.tw.Step(60);
  Shoot("record_race");
  EXPECT_TRUE(TextIn(20, 25, 175, 65)) << "the timer";
  EXPECT_TRUE(TextIn(190, 25, 350, 65)) << "the lap counter";
  ASSERT_TRUE(RunRaceToItsEnd(60));
  Shoot("record_result");
  EXPECT_TRUE(TextIn(100, 280, 440, 350)) << "the finish time";
}

// The records and the finish board cover the whole screen: nothing of the
// course, the player's figure or the runners' names shows through them.
TEST_F(RaceScreenshots, FullScreenPanelsHideTheCourse) {
  // The same frame with the scene's camera off: not one pixel differs.
  auto expectNothingBehind = [&](const std::string& what) {
    f_->race.tw.Step(30);  // the buttons' tints settled
    Shoot(what);
    std::vector<Pixel> withCourse;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) withCourse.push_back(At(x, y));
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr) << what;
    camera->SetEnabled(false);
    Shoot(what + "_without_course");
    camera->SetEnabled(true);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Pixel a = withCourse[static_cast<size_t>(y * kWidth + x)], b = At(x, y);
        differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 3;
      }
    EXPECT_EQ(differing, 0) << what << ": the course shows through";
  };
  f_->Click(*f_->ui().mainMenuUi->recordButton);
  expectNothingBehind("records_cover");
  f_->Click(*f_->ui().worldRecordUi->backButton);

  f_->Click(*f_->ui().mainMenuUi->playButton);
  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  ASSERT_TRUE(RunRaceToItsEnd(90));
  expectNothingBehind("finish_cover");
}

// The new-map pop-up stands over the whole menu, the gold too, and its card
// hides the menu's controls behind it: beside its own pieces the card is one
// plain colour.
TEST_F(RaceScreenshots, TheNewMapPopupHidesTheMenuBehindIt) {
  f_->race.manager().showMapPopup = true;
  f_->ui().mainMenuUi->Show(true);
  f_->race.tw.Step(30);  // the buttons' tints settled
  Shoot("new_map_cover");
  engine::GameObject& popup = *f_->ui().mainMenuUi->popupPanel;
  ASSERT_TRUE(popup.activeInHierarchy());
  // The gold's label reads dimmed: no pixel of it as light as it is drawn on the open menu.
  const engine::Text& gold = *f_->ui().mainMenuUi->goldText;
  const auto goldCorners = gold.rectTransform().GetWorldCorners();
  int lightGold = 0;
  for (int x = static_cast<int>(goldCorners[0].x); x < static_cast<int>(goldCorners[2].x); ++x)
    for (int y = static_cast<int>(goldCorners[0].y); y < static_cast<int>(goldCorners[2].y); ++y)
      lightGold += Light(frame().At(x, y));
  EXPECT_EQ(lightGold, 0) << "the gold shows over the pop-up's cover";

  engine::Transform* card = popup.transform().Find("Card");
  ASSERT_NE(card, nullptr);
  auto box = [](const engine::Transform& t) {
    const auto c = t.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::array<int, 4>{static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x),
                              static_cast<int>(c[2].y)};
  };
  const auto cardBox = box(*card);
  std::vector<std::array<int, 4>> pieces;
  for (int i = 0; i < card->childCount(); ++i) pieces.push_back(box(*card->GetChild(i)));
  std::map<std::tuple<int, int, int>, int> counts;
  std::vector<Pixel> plain;
  for (int x = cardBox[0] + 2; x < cardBox[2] - 2; ++x)
    for (int y = cardBox[1] + 2; y < cardBox[3] - 2; ++y) {
      bool inPiece = false;
      for (const auto& p : pieces) inPiece = inPiece || (x >= p[0] - 2 && x < p[2] + 2 && y >= p[1] - 2 && y < p[3] + 2);
      if (inPiece) continue;
      const Pixel p = frame().At(x, y);
      plain.push_back(p);
      ++counts[{p.r, p.g, p.b}];
    }
  ASSERT_FALSE(counts.empty());
  auto commonest = counts.begin();
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it->second > commonest->second) commonest = it;
  int differing = 0;
  for (const Pixel& p : plain)
    differing += std::abs(p.r - std::get<0>(commonest->first)) + std::abs(p.g - std::get<1>(commonest->first)) +
                     std::abs(p.b - std::get<2>(commonest->first)) > 3;
  EXPECT_EQ(differing, 0) << "the menu shows through the pop-up's card";
}

// Every text a player sees on the race's screens reads at 3:1 at least
// against what lies behind it: the menu, the store's tabs, the records, the
// new-map pop-up, the developer options, a record attempt and its result,
// the search, the race and the finish board.
TEST_F(RaceScreenshots, EveryTextOnTheScreensReads) {
  // Every seen text of the race's screens, or those under `root` alone (what lies under a pop-up's dim cover is meant to fade).
  auto expectTextsRead = [&](const std::string& what, const char* root = "RaceScreens") {
    Shoot("reads_" + what);
    engine::GameObject* object = engine::GameObject::Find(root);
    ASSERT_NE(object, nullptr) << what;
    int seen = 0;
    for (engine::Text* text : object->GetComponentsInChildren<engine::Text>()) {
      if (text->text().empty() || text->color().a <= 0 || !ScreensFixture::Seen(*text)) continue;
      // A letter of the final-lap banner before it grows in, scaled to nothing.
      const auto corners = text->rectTransform().GetWorldCorners();
      if (corners[2].x - corners[0].x < 1 || corners[2].y - corners[0].y < 1) continue;
      ++seen;
      EXPECT_GE(engine::testing::TextContrast(frame(), text->gameObject()), 3.0)
          << what << ": \"" << text->text() << "\" (" << text->gameObject().name() << ")";
    }
    EXPECT_GT(seen, 0) << what;
  };
  // The menu and the race stand over the course: each colour theme, on each kind of background.
  auto expectTextsReadOnEveryTheme = [&](const std::string& what) {
    ThemeManager& themes = *ThemeManager::instance();
    for (int theme = 0; theme < static_cast<int>(themes.newThemes.size()); ++theme)
      for (int background = 0; background < 3; ++background) {
        themes.themeIndex = theme;
        themes.ChangeNewTheme();
        themes.ChangeBackgroundType(background);
        expectTextsRead(what + "_theme" + std::to_string(theme) + "_bg" + std::to_string(background));
      }
  };
  GameUI::MainMenuUi& menu = *f_->ui().mainMenuUi;
  expectTextsReadOnEveryTheme("menu");

  f_->Click(*menu.openStoreButton);
  GameUI::StoreManager& store = *GameUI::StoreManager::Instance();
  for (int tab = 0; tab < 3; ++tab) {
    store.SelectTab(tab);
    expectTextsRead("store_tab" + std::to_string(tab));
    // The dearest card chosen: its price on the buy button, which the gold does not reach.
    GameUI::StoreItemScript* dearest = store.typeDatas[static_cast<size_t>(tab)].Items.back().get();
    ASSERT_NE(dearest, nullptr);
    store.OnItemClicked(dearest);
    f_->race.tw.Step(30);  // the buy button's tint settled
    ASSERT_TRUE(store.buyButton->gameObject().activeInHierarchy());
    expectTextsRead("store_buy" + std::to_string(tab));
  }
  f_->Click(*menu.closeStoreButton);

  f_->Click(*menu.recordButton);
  expectTextsRead("records");
  GameUI::WorldRecordUi& records = *f_->ui().worldRecordUi;
  ASSERT_FALSE(records.recordItemList.empty());
  records.SetSearchPanel(records.recordItemList.front()->mapID);
  expectTextsRead("records_map");
  f_->Click(*records.searchBackButton);
  ASSERT_TRUE(records.scrollPanel->activeSelf());
  f_->Click(*records.backButton);
  ASSERT_EQ(f_->ui().currentPanel(), GameUI::UiManagerNew::UiPanelType::MainMenu);

  f_->race.manager().showMapPopup = true;
  menu.Show(true);
  expectTextsRead("new_map", "RaceScreens/MainMenu/NewMapPopup");
  menu.popupPanel->SetActive(false);

  for (engine::RectTransform* r : engine::FindObjectsOfType<engine::RectTransform>(true))
    if (r->gameObject().name() == "OptionsPanel") {
      r->gameObject().SetActive(true);
      expectTextsRead("options", "RaceScreens/OptionsPanel");
      r->gameObject().SetActive(false);
    }

  // A record attempt: its timer in the race, then its result.
  f_->Click(*menu.recordButton);
  f_->Click(*records.recordItemList.front()->breakButton);
  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  f_->race.tw.Step(30);
  expectTextsRead("record_race");
  // Each race to its end, the tap-bot playing.
  ASSERT_TRUE(RunRaceToItsEnd(60));
  expectTextsRead("record_result");
  f_->Click(*records.endBackButton);

  f_->Click(*menu.playButton);
  f_->race.tw.Step(20);
  expectTextsRead("search");
  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  f_->race.tw.Step(30);
  expectTextsReadOnEveryTheme("race");
  f_->ui().SetLapCount(2, 3);
  f_->ui().SetEliminatePlayer(2, "Milo", engine::Color(1, 0.8f, 0.2f, 1));
  f_->race.tw.StepSeconds(1.5);
  expectTextsReadOnEveryTheme("final_lap");
  ASSERT_TRUE(RunRaceToItsEnd(90));
  expectTextsRead("finish");
}

// Chinese, Korean and Japanese screens: the menu, the store and the records,
// with every label's glyphs drawn (the texts test checks no glyph is missing).
class RaceScreenshotsByLanguage : public engine::testing::ScreenshotTest<::testing::TestWithParam<Languages>> {};

TEST_P(RaceScreenshotsByLanguage, MenuStoreAndRecords) {
  const Languages language = GetParam();
  RaceFixture f(1, RaceFixture::Loading::Done, [&](engine::Preferences&) { MultiLanguageControl::SetCurrentLanguage(language); });
  f.tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{kWidth, kHeight, 96});
  f.tw.Step(2);
  if (engine::GameObject* popup = engine::GameObject::Find("PopupPrivacyPolicy")) popup->SetActive(false);
  GameUI::UiManagerNew& ui = *GameUI::UiManagerNew::Instance();
  const std::string name(LanguageName(language));
  auto shoot = [&](const std::string& screen) {
    f.tw.Step(1);
    Capture();
    Save("race_" + screen + "_" + name + ".png");
  };
  auto lightIn = [&](int x0, int y0, int x1, int y1) {
    return CountFromTop(x0, y0, x1, y1, [](Pixel p) { return p.r > 180 && p.g > 180 && p.b > 180; }) > 0;
  };
  // Built in the language set before the scene (the text table itself goes back to English on its first frame).
  EXPECT_NE(ui.mainMenuUi->playButton->gameObject().GetComponentInChildren<engine::Text>()->text(), "PLAY");
  shoot("main_menu");
  EXPECT_TRUE(lightIn(150, 460, 390, 530)) << "the play button's label";
  EXPECT_TRUE(lightIn(30, 790, 170, 830)) << "the store button's label";
  ScreensFixture::Click(*ui.mainMenuUi->openStoreButton);
  shoot("store");
  EXPECT_TRUE(lightIn(40, 355, 170, 385)) << "the first tab's label";
  ScreensFixture::Click(*ui.mainMenuUi->closeStoreButton);
  ScreensFixture::Click(*ui.mainMenuUi->recordButton);
  shoot("records");
  EXPECT_TRUE(lightIn(60, 355, 480, 385)) << "the hint under the cards";
}

INSTANTIATE_TEST_SUITE_P(Languages, RaceScreenshotsByLanguage,
                         ::testing::Values(Languages::ZH, Languages::KO, Languages::JA),
                         [](const ::testing::TestParamInfo<Languages>& info) { return std::string(LanguageName(info.param)); });

}  // namespace
}  // namespace race::testing
