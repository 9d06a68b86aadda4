// The race's screens in the race scene: panels, the search, the in-race
// display, the finish board and the player's choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/log/log.h"
#include "race/screens/final_lap_text_anim.h"
#include "race/ranking_manager.h"
#include "race/records/world_record_data.h"
#include "race/season_manager.h"
#include "race/texts/languages.h"
#include "race/texts/number_format.h"
#include "screens_fixture.h"

namespace race::testing {
namespace {

using Panel = GameUI::UiManagerNew::UiPanelType;

TEST(RaceScreens, ShowPanelTellsEveryPanelAndTheSearchPlatform) {
  ScreensFixture f;
  GameUI::UiManagerNew& ui = f.ui();
  ASSERT_EQ(ui.panels().size(), 5u);
  // Runs one past the last panel index on purpose: type 5 matches none of the five panels, so that
  // pass expects all of them hidden.
  for (int type = 0; type <= 5; ++type) {
    ui.ShowPanel(static_cast<Panel>(type));
    for (int i = 0; i < 5; ++i) {
      GameUI::UiPanelBase* panel = ui.panels()[static_cast<size_t>(i)].get();
      ASSERT_NE(panel, nullptr);
      const bool shown = i == type;
      EXPECT_EQ(f.Alpha(panel), shown ? 1.0f : 0.0f) << type << " panel " << i;
      // Transparency alone is not enough, since a panel at alpha 0 that still blocked raycasts
      // would swallow clicks meant for the one shown.
      EXPECT_EQ(panel->canvasGroup().interactable(), shown) << type << " panel " << i;
      EXPECT_EQ(panel->canvasGroup().blocksRaycasts(), shown) << type << " panel " << i;
    }
    // The platform is a separate object outside the panel list, so its active state is checked
    // apart from the canvas groups.
    EXPECT_EQ(ui.searchPlatform->activeSelf(), type == static_cast<int>(Panel::Search)) << type;
  }
  // The panels' places are their types.
  EXPECT_EQ(ui.panels()[0].get(), ui.mainMenuUi.get());
  EXPECT_EQ(ui.panels()[2].get(), ui.searchUi.get());
  EXPECT_EQ(ui.panels()[4].get(), ui.worldRecordUi.get());
}

// Follows the overlay along its timeline: one dot at the start, one more after each of the first
// two seconds, and gone by 3.5 seconds, with the main menu showing.
TEST(RaceScreens, LoadingOverlayCountsDotsThenHandsOverToTheMenu) {
  ScreensFixture f;
  engine::GameObject* overlay = engine::GameObject::Find("RaceScreens/Loading");
  ASSERT_NE(overlay, nullptr);
  engine::Text* label = overlay->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(label->text(), "Loading.");
  f.race.tw.StepSeconds(1.0);
  EXPECT_EQ(label->text(), "Loading..");
  f.race.tw.StepSeconds(1.0);
  EXPECT_EQ(label->text(), "Loading...");
  bool loaded = false;
  RunS2GameManager::LoadingFinishedEvent.AddListener([&] { loaded = true; });
  f.race.tw.StepSeconds(1.5);
  EXPECT_TRUE(loaded);
  // Looks the overlay up again by its path, because the pointer fetched at the start may no longer
  // refer to a live object once the overlay is taken down.
  EXPECT_EQ(engine::GameObject::Find("RaceScreens/Loading"), nullptr);
  EXPECT_EQ(f.ui().currentPanel(), Panel::MainMenu);
  // The season bar shows the first season's one race.
  GameUI::ProgressBarScript* bar = f.ui().mainMenuUi->progressBarScript.get();
  EXPECT_EQ(bar->stageCountInSeason(), 1);
  EXPECT_EQ(bar->emptyPartCount(), 1);
  EXPECT_EQ(f.TextOf(f.ui().mainMenuUi->goldText), "350");
}

// A pause taken as the race opens (a full-screen break holds the game at time
// scale 0) never leaves the fading overlay over the menu.
TEST(RaceScreens, APauseAsTheOverlayFadesNeverLeavesItOverTheMenu) {
  ScreensFixture f;
  bool loaded = false;
  RunS2GameManager::LoadingFinishedEvent.AddListener([&] {
    loaded = true;
    engine::Time::SetTimeScale(0);
  });
  // The pause is set by the listener itself, so if this wait fails and the test returns here, the
  // time scale has not been touched.
  ASSERT_TRUE(f.race.tw.StepUntil([&] { return loaded; }, 4 * 60)) << "the overlay handed over to the menu";
  // Game time stands still during these steps, so the overlay can only go if its removal does not
  // depend on scaled time.
  f.race.tw.StepSeconds(0.5);
  const bool gone = engine::GameObject::Find("RaceScreens/Loading") == nullptr;
  // The result is stored before the scale goes back to 1; otherwise the check would no longer
  // describe the paused state.
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(gone) << "the overlay still lies over the menu";
}

// The longest name the field takes, in wide letters: the player's search slot,
// standings row and finish-board row show it drawn whole inside them.
TEST(RaceScreens, ALongNameStaysInsideTheSearchSlotTheStandingsAndTheBoard) {
  ScreensFixture f;
  f.FinishLoading();
  // Sixteen of the widest letter is the worst case for width, so a shorter or narrower name should
  // fit wherever this one does.
  const std::string name(16, 'W');
  f.ui().mainMenuUi->nicknameInputField->SetText(name);
  ScreensFixture::Click(*f.ui().mainMenuUi->playButton);
  f.race.tw.Step(2);
  const engine::Text& slot = *f.ui().searchUi->players.front()->playerName;
  // An empty label would pass the height check below without proving anything.
  EXPECT_FALSE(slot.text().empty());
  EXPECT_LE(slot.preferredHeight(), slot.rectTransform().rect().height + 0.5f) << slot.text();
  ASSERT_TRUE(f.race.tw.StepUntil([&] { return f.race.player().isGamePlaying; }, 600));
  f.race.tw.Step(10);
  ASSERT_EQ(f.race.player().playerName, name);
  const RankingManager& ranking = *RankingManager::Instance();
  int rows = 0;
  for (const auto& row : ranking.rankItems) {
    const engine::Text* label = row->playerName.get();
    // Searches for two neighbouring W's rather than the whole name, so the player's row is still
    // found if the label shows the name broken or shortened.
    if (!label || !label->gameObject().activeInHierarchy() || label->text().find("WW") == std::string::npos) continue;
    ++rows;
    const engine::Rect box = label->rectTransform().rect();
    EXPECT_LE(label->preferredWidth(), box.width + 0.5f) << label->text();
    EXPECT_LE(label->preferredHeight(), box.height + 0.5f) << label->text();
    // Searching backwards from position 0 is a starts-with test: a player ranked 2 must have a
    // label that begins with "2. ".
    EXPECT_EQ(label->text().rfind(std::to_string(f.race.player().playerRank) + ". ", 0), 0u) << label->text();
  }
  // Guards the loop above, which would also pass if it had found no row at all; more than one
  // would mean the name is listed twice.
  EXPECT_EQ(rows, 1);

  // And on the finish board's row.
  GameUI::LeaderboardItem& board = *f.ui().finishUi->leaderBoardPanel.leaderBoardItems.front();
  // Fills the row directly, so its layout can be checked without running the race to its end.
  board.SetItem(1, name, true);
  const engine::Text& boardName = *board.playerNameText;
  const engine::Rect boardBox = boardName.rectTransform().rect();
  EXPECT_LE(boardName.preferredWidth(), boardBox.width + 0.5f) << boardName.text();
  EXPECT_LE(boardName.preferredHeight(), boardBox.height + 0.5f) << boardName.text();
}

// Every label the race's screens are built with shows its whole text in every
// language the texts are written in: no line falls below its box, and no word
// runs out of it.
class RaceScreensByLanguage : public ::testing::TestWithParam<Languages> {};

TEST_P(RaceScreensByLanguage, EveryLabelFitsItsBox) {
  const Languages language = GetParam();
  // The language goes in through the fixture's callback rather than after loading as in the search
  // title test, because some texts, such as the search tips, are read when their panel starts and
  // would not follow a later change.
  RaceFixture f(1, RaceFixture::Loading::Done, [&](engine::Preferences&) { MultiLanguageControl::SetCurrentLanguage(language); });
  f.tw.Step(2);
  engine::GameObject* screens = engine::GameObject::Find("RaceScreens");
  ASSERT_NE(screens, nullptr);
  int labels = 0;
  for (const engine::Text* text : screens->GetComponentsInChildren<engine::Text>(true)) {
    if (text->text().empty()) continue;
    ++labels;
    const engine::Rect box = text->rectTransform().rect();
    // The preferred height is what the text needs once wrapped in its box, so an extra line in a
    // longer language shows up here; half a pixel is allowed for rounding.
    EXPECT_LE(text->preferredHeight(), box.height + 0.5f) << text->gameObject().name() << ": \"" << text->text() << "\"";
    // Width is checked only for texts without a space. A phrase can wrap onto a further line,
    // which the height check covers, but a single word has nowhere to break.
    if (text->text().find(' ') == std::string::npos) {
      EXPECT_LE(text->preferredWidth(), box.width + 0.5f) << text->gameObject().name() << ": \"" << text->text() << "\"";
    }
  }
  // Keeps the test from passing on a nearly empty scene, where the loop would have little to
  // check.
  EXPECT_GT(labels, 50);
}

// The last argument names the tests. GoogleTest accepts only unique names of ASCII letters, digits
// and underscores there, so a new language needs a LanguageName of that form as well as an entry
// in the list.
INSTANTIATE_TEST_SUITE_P(Languages, RaceScreensByLanguage,
                         ::testing::Values(Languages::EN, Languages::TR, Languages::RU, Languages::ZH, Languages::KO,
                                           Languages::JA, Languages::PT, Languages::DE, Languages::FR, Languages::ES,
                                           Languages::IT),
                         [](const ::testing::TestParamInfo<Languages>& info) { return std::string(LanguageName(info.param)); });

// Starts from the play button and follows the search to the race display. The player takes slot 0
// at once, and the remaining slots must end up with the names their runners carry.
TEST(RaceScreens, SearchLinesUpTheRunnersAndEndsWithAFullBar) {
  ScreensFixture f;
  f.FinishLoading();
  f.Click(*f.ui().mainMenuUi->playButton);
  GameUI::SearchUi& search = *f.ui().searchUi;
  EXPECT_EQ(f.ui().currentPanel(), Panel::Search);
  EXPECT_TRUE(search.searching());
  const int n = f.race.manager().activePlayerCount;
  ASSERT_EQ(n, 4);
  EXPECT_EQ(search.players[0]->shownName(), "Player1");
  int active = 0;
  // Adds booleans as 0 or 1, which counts the active slots; slots beyond the number of runners
  // have to be switched off.
  for (auto& slot : search.players) active += slot->gameObject().activeSelf();
  EXPECT_EQ(active, n);
  ASSERT_TRUE(f.race.tw.StepUntil([&] { return !search.searching(); }, 120));
  // The search reports its end while the bar may still be growing, so its full length can only be
  // compared after these extra steps.
  f.race.tw.Step(40);  // the last growth finishes
  EXPECT_FLOAT_EQ(search.loadingBar->rectTransform().sizeDelta().x, search.loadingBarFullLength());
  std::set<std::string> names;
  for (int i = 1; i < n; ++i) {
    EXPECT_FALSE(search.players[static_cast<size_t>(i)]->shownName().empty());
    EXPECT_EQ(search.players[static_cast<size_t>(i)]->shownName(), f.race.runner(i).GetPlayerName());
  }
  // The set drops repeats, so a race of four must leave three distinct entries, one for each
  // opponent.
  std::set<int> positions(search.nameIndexes.begin(), search.nameIndexes.end());
  EXPECT_EQ(positions.size(), static_cast<size_t>(n - 1));
  EXPECT_EQ(f.ui().currentPanel(), Panel::GamePlay);
  EXPECT_EQ(f.TextOf(f.ui().searchUi->tipText).empty(), false);
}

TEST(RaceScreens, TheLineUpIsCentredAndFitsThePlatform) {
  struct Case {
    int runners;
    float span;  // first slot to last
  };
  // Slots stand 125 apart until the line would pass 410, then share that span. Four runners take 3
  // * 125 = 375, while six would need 625 and so close up to 410 / 5 = 82 apart.
  const Case cases[] = {{1, 0}, {2, 125}, {4, 375}, {6, 410}, {8, 410}};
  for (const Case& c : cases) {
    ScreensFixture f;
    f.FinishLoading();
    // Has to be set before the search starts, since the start places as many slots as there are
    // active runners.
    f.race.manager().activePlayerCount = c.runners;
    GameUI::SearchUi& search = *f.ui().searchUi;
    f.ui().ShowPanel(Panel::Search);  // the platform shows with its panel
    search.StartForSearching(nullptr);
    std::vector<float> xs;
    for (auto& slot : search.players)
      if (slot->gameObject().activeSelf()) xs.push_back(slot->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x);
    ASSERT_EQ(xs.size(), static_cast<size_t>(c.runners));
    EXPECT_NEAR(xs.back() - xs.front(), c.span, 0.01f) << c.runners;
    // Centred means that the first and last places cancel out: four runners reach from -187.5 to
    // 187.5, which sum to 0.
    EXPECT_NEAR(xs.back() + xs.front(), 0, 0.01f) << c.runners << " runners stand centred";
    // A second search starts from the same line-up rather than drifting.
    search.StartForSearching(nullptr);
    EXPECT_NEAR(search.players[0]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x, xs.front(), 0.01f);
  }
}

// Plays a full race with a bot at the controls, so the finish screen is reached through the game's
// own events. The cases that follow raise the finish event by hand instead, which is quicker and
// lets them choose the rank.
TEST(RaceScreens, AWholeRaceEndsOnTheFinishBoardWithOneChoice) {
  ScreensFixture f;
  f.FinishLoading();
  f.Click(*f.ui().mainMenuUi->playButton);
  ASSERT_TRUE(f.race.tw.StepUntil([&] { return f.race.player().isGamePlaying; }, 600));
  GameUI::GamePlayUi& play = *f.ui().gamePlayUi;
  EXPECT_EQ(f.ui().currentPanel(), Panel::GamePlay);
  EXPECT_EQ(f.TextOf(play.lapText), "1/3");
  bool finished = false;
  RunS2GameManager::GameFinishedEvent.AddListener([&](GameMode, int) { finished = true; });
  ASSERT_TRUE(f.race.RunWithBot([&] { return finished; }, 60 * 180));
  EXPECT_EQ(f.ui().currentPanel(), Panel::Finish);
  GameUI::FinishUi& finish = *f.ui().finishUi;
  f.race.tw.Step(90);  // the season bar fills, then the buttons come
  int shown = 0;
  for (engine::Button* b : {finish.tryAgainWithoutVideoButton.get(), finish.tryAgainVideoButton.get(),
                            finish.seasonCompletedButton.get(), finish.nextMatchButton.get()})
    shown += b->gameObject().activeSelf();
  // The four action buttons exclude one another. Which one shows depends on the result the bot
  // achieved, so only their number is checked here.
  EXPECT_EQ(shown, 1);
  // The player's row is on the board under the player's name.
  bool playerRow = false;
  for (auto& row : finish.leaderBoardPanel.leaderBoardItems)
    if (row->gameObject().activeSelf() && row->playerNameText->text() == "Player1") playerRow = true;
  EXPECT_TRUE(playerRow);
  // The count moves from 0 to 1 for a normal race; a record attempt, tested further down, leaves
  // it at 0.
  EXPECT_EQ(Values::GameCount(), 1);
  // A time was kept for the map, and the record panel shows it.
  EXPECT_GT(MapRecordManager::Instance().MyRecords().GetTimeOfMap(0), 0.0f);
  // A dash is what a map without a kept time shows, so anything else means that the time reached
  // the panel.
  EXPECT_NE(f.TextOf(finish.personalRecordSec), "-");
  f.Click(*finish.returnToMainMenuButton);
  f.race.tw.Step(2);
  EXPECT_EQ(f.ui().currentPanel(), Panel::MainMenu);
}

// A finish raised by hand after a race has started, with the season as a case sets it.
struct ChoiceCase {
  // Used only in failure messages, to tell which case broke.
  const char* name;
  int season, stage, rank;
  // Also the name of the object under RaceScreens/Finish that the test looks up, so renaming a
  // button in the scene means changing it here.
  const char* button;  // which action button shows
  Panel after;         // the panel that follows its press
  const char* event;   // the analytics event of the choice, "" for none
};

TEST(RaceScreens, EachFinishChoiceLeadsOn) {
  // Season 1 has a single race, so a win at stage 0 completes it, while season 2 needs two wins
  // and goes on to the next match. A loss at stage 0 offers another try, and the last case leaves
  // by the menu button after the same loss.
  const ChoiceCase cases[] = {
      {"season done", 1, 0, 1, "CompleteSeason", Panel::MainMenu, "CompleteSeason"},
      {"stage won", 2, 0, 1, "NextMatch", Panel::Search, ""},
      {"lost at stage 0", 1, 0, 3, "TryAgain", Panel::Search, "TryAgain"},
      {"main menu", 1, 0, 3, "MainMenu", Panel::MainMenu, ""},
  };
  for (const ChoiceCase& c : cases) {
    ScreensFixture f;
    // Season and stage are set before loading ends, so the menu and the race that follow already
    // start from them.
    SeasonManager::Instance().SetCurrentSeason(c.season);
    SeasonManager::Instance().SetCurrentStage(c.stage);
    f.FinishLoading();
    ASSERT_TRUE(f.race.StartRace()) << c.name;
    RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, c.rank);
    // Gives the season bar time to fill, because the action button appears only after that.
    f.race.tw.Step(90);
    GameUI::FinishUi& finish = *f.ui().finishUi;
    engine::GameObject* button = engine::GameObject::Find(std::string("RaceScreens/Finish/") + c.button);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_TRUE(button->activeSelf()) << c.name;
    EXPECT_TRUE(finish.triangle->gameObject().activeSelf()) << c.name;
    f.Click(*button->GetComponent<engine::Button>());
    f.race.tw.Step(3);
    EXPECT_EQ(f.ui().currentPanel(), c.after) << c.name;
    int mavrix = 0;
    for (const auto& e : f.fakes.analytics.events()) mavrix += e.name == "Mavrix" && e.parameter == c.event;
    // The expected count is taken from the first character of the event: a case with no event must
    // record none, and the others exactly one, so a choice reported twice fails too.
    EXPECT_EQ(mavrix, *c.event ? 1 : 0) << c.name;
  }
}

TEST(RaceScreens, ALostSeasonWithoutAVideoOffersOnlyTheMenu) {
  ScreensFixture f;
  // Unlike the loss at stage 0 above, this one comes two stages into a season, where trying again
  // needs a video, and the fake services have none ready.
  SeasonManager::Instance().SetCurrentSeason(3);
  SeasonManager::Instance().SetCurrentStage(2);
  f.FinishLoading();
  ASSERT_TRUE(f.race.StartRace());
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 2);
  f.race.tw.Step(90);
  GameUI::FinishUi& finish = *f.ui().finishUi;
  EXPECT_EQ(SeasonManager::Instance().gameFinishState, GameFinishState::Failed);
  // The failure by itself leaves the stage at 2.
  EXPECT_EQ(SeasonManager::Instance().CurrentStage(), 2);
  for (engine::Button* b : {finish.tryAgainWithoutVideoButton.get(), finish.tryAgainVideoButton.get(),
                            finish.seasonCompletedButton.get(), finish.nextMatchButton.get()})
    EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name();
  EXPECT_FALSE(finish.triangle->gameObject().activeSelf());
  // With no other way on, the menu button takes the meaning of giving up, which the screen reports
  // as Exit.
  EXPECT_EQ(finish.mainMenuAction(), UserActionOnFinish::Exit);
}

TEST(RaceScreens, RepeatedShowsAddTheTimerListenerOnce) {
  ScreensFixture f;
  f.FinishLoading();
  f.race.manager().isRecordMode = true;
  // Taken as a baseline, because other objects may already listen to the timer and only the growth
  // matters.
  const size_t before = MapRecordManager::Instance().OnTimeChanged.listenerCount();
  for (int i = 0; i < 5; ++i) {
    f.ui().ShowPanel(Panel::GamePlay);
    f.ui().ShowPanel(Panel::Finish);
  }
  // Also covers leaving record mode and coming back: one show without the timer and one with it
  // must still end at a single extra listener, not none and not two.
  f.race.manager().isRecordMode = false;
  f.ui().ShowPanel(Panel::GamePlay);
  f.race.manager().isRecordMode = true;
  f.ui().ShowPanel(Panel::GamePlay);
  EXPECT_EQ(MapRecordManager::Instance().OnTimeChanged.listenerCount(), before + 1);
  MapRecordManager::Instance().StartTimer();
  // The timer has to be started first; an update of 1.25 seconds then reaches the label through
  // the listener counted above, padded to two digits before the point.
  MapRecordManager::Instance().MyUpdate(1.25f);
  EXPECT_EQ(f.TextOf(f.ui().gamePlayUi->timeText), "01.25");
  f.race.manager().isRecordMode = false;
}

TEST(RaceScreens, TheMapPopupIsBoundedByTheMapPictures) {
  ScreensFixture f;
  f.FinishLoading();
  GameUI::WorldRecordUi& records = *f.ui().worldRecordUi;
  records.mapSprites.resize(1);  // fewer pictures than maps
  // Marks map 0 as completed, which makes map 1 the newly unlocked one. With a single picture
  // left, index 1 lies just past the end of the list.
  Values::SetCompletedMapIDs("_0");
  f.race.manager().showMapPopup = true;
  f.ui().ShowPanel(Panel::MainMenu);
  GameUI::MainMenuUi& menu = *f.ui().mainMenuUi;
  EXPECT_EQ(menu.GetUnlockedMapID(), 1);
  EXPECT_TRUE(menu.popupPanel->activeSelf());
  // The popup still opens, but with no picture, instead of reading past the end.
  EXPECT_EQ(menu.newMapPopupImage->sprite(), nullptr);
  // Showing the popup uses up the request, so the next visit to the menu does not open it again.
  EXPECT_FALSE(f.race.manager().showMapPopup);
}

TEST(RaceScreens, MoreRunnersThanBoardRowsStayOnTheRows) {
  ScreensFixture f;
  f.FinishLoading();
  ASSERT_TRUE(f.race.StartRace());
  GameUI::FinishUi& finish = *f.ui().finishUi;
  // Cuts the board to two rows, then enters all the runners as finished, so both ways of filling
  // the board are given more runners than rows.
  finish.leaderBoardPanel.leaderBoardItems.resize(2);
  for (auto& runner : f.race.manager().players) f.race.manager().finishedPlayers.push_back(runner);
  // Must exist before the two calls, as it collects only what is logged during its lifetime.
  engine::ScopedLogCapture log;
  finish.leaderBoardPanel.FixedRaceFinish();
  finish.leaderBoardPanel.BattleRoyaleFinished();
  EXPECT_TRUE(log.ContainsWarning("rows"));
  EXPECT_EQ(finish.leaderBoardPanel.GetActiveLeaderBoardsCount(), 2);
}

// Walks one purchase through its stages, with the gold as the thread: 350 at the start, too little
// for the 500 shirt, then topped up to 500 and spent down to 0.
TEST(RaceScreens, TheStoreSellsWithGoldAndDressesFromItsCards) {
  ScreensFixture f;
  f.FinishLoading();
  GameUI::StoreManager& store = *GameUI::StoreManager::Instance();
  f.Click(*f.ui().mainMenuUi->openStoreButton);
  EXPECT_TRUE(f.ui().mainMenuUi->storeOpen());
  // The shirt in use is the default card before anything is bought.
  EXPECT_EQ(GameUI::StoreManager::ItemIdInUse(GameUI::StoreItemType::Tshirt), 2);
  EXPECT_NE(GameUI::StoreManager::TshirtInUse(), nullptr);
  GameUI::StoreItemScript* sky = store.GetItemWithData(GameUI::StoreItemType::Tshirt, 1);  // 150 gold
  GameUI::StoreItemScript* night = store.GetItemWithData(GameUI::StoreItemType::Tshirt, 6);  // 500 gold
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(night, nullptr);
  store.OnItemClicked(night);
  EXPECT_FALSE(store.buyButton->interactable());  // 350 gold
  // The click is refused while the button is not interactable, so nothing may be written to the
  // saved purchases.
  f.Click(*store.buyButton);
  EXPECT_EQ(f.race.tw.prefs().GetString("PurchasedStoreItems_Tshirt"), "");
  f.Click(*store.coinRewardButton);
  f.Click(*store.coinRewardButton);
  EXPECT_EQ(f.race.manager().GoldCount(), 500);
  EXPECT_TRUE(store.buyButton->interactable());  // refreshed by the new gold
  f.Click(*store.buyButton);
  EXPECT_EQ(f.race.manager().GoldCount(), 0);
  // Purchases are kept as one string per item type, with the id set between underscores.
  EXPECT_EQ(f.race.tw.prefs().GetString("PurchasedStoreItems_Tshirt"), "_6_");
  // Buying also puts the shirt on, without a separate choice by the player.
  EXPECT_EQ(GameUI::StoreManager::ItemIdInUse(GameUI::StoreItemType::Tshirt), 6);
  store.OnItemClicked(sky);
  // Choosing a card that has not been bought brings the buy button back with that card's price.
  EXPECT_TRUE(store.buyButton->gameObject().activeSelf());
  EXPECT_EQ(f.TextOf(store.buyButtonPriceText), "150");
  store.SelectTab(2);
  EXPECT_EQ(store.selectedStoreItem()->itemType, GameUI::StoreItemType::Character);
  f.Click(*f.ui().mainMenuUi->closeStoreButton);
  EXPECT_FALSE(f.ui().mainMenuUi->storeOpen());
}

TEST(RaceScreens, TheFinalLapShowsItsTextAndBannerThenTakesTheBannerDown) {
  ScreensFixture f;
  f.FinishLoading();
  f.ui().ShowPanel(Panel::GamePlay);
  GameUI::GamePlayUi& play = *f.ui().gamePlayUi;
  GameUI::FinalLapTextAnim& banner = *play.finalLapTextAnim;
  ASSERT_FALSE(banner.letters.empty());
  // Letters wait at scale 0, so the banner is invisible before its animation starts.
  EXPECT_EQ(banner.letters.front()->localScale().x, 0.0f);
  // Laps are passed as laps done, so 1 of 3 reads 2/3 and does not start the banner; 2 of 3 is the
  // final lap.
  f.ui().SetLapCount(1, 3);
  EXPECT_EQ(f.TextOf(play.lapText), "2/3");
  EXPECT_FALSE(banner.animationScript()->started());
  f.ui().SetLapCount(2, 3);
  EXPECT_EQ(f.TextOf(play.lapText), "FINAL LAP");
  EXPECT_TRUE(banner.animationScript()->started());
  // Stops 0.2 seconds before the banner's end, when its letters are still up; the 0.4 seconds
  // stepped later carry it 0.2 past the end, by which time the letters are back at 0.
  f.race.tw.StepSeconds(banner.ShowSeconds() - 0.2);
  EXPECT_GT(banner.letters.front()->localScale().x, 0.9f);
  EXPECT_GT(banner.letters.back()->localScale().x, 0.0f);
  f.race.tw.StepSeconds(0.4);
  EXPECT_EQ(banner.letters.back()->localScale().x, 0.0f);
  EXPECT_FALSE(banner.animationScript()->started());
}

TEST(RaceScreens, TheEliminationNoticeNamesTheRunnerInItsColour) {
  ScreensFixture f;
  f.FinishLoading();
  f.ui().ShowPanel(Panel::GamePlay);
  GameUI::GamePlayUi& play = *f.ui().gamePlayUi;
  EXPECT_FALSE(play.eliminateGo->activeSelf());
  f.ui().SetEliminatePlayer(3, "Milo", engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(play.eliminateGo->activeSelf());
  EXPECT_EQ(play.lastPlayerID, 3);
  EXPECT_EQ(f.TextOf(play.eliminateText), "<color=#FF0000>Milo</color> is out!");
  // The plain text leaves out the colour tags, which is what the player reads on screen.
  EXPECT_EQ(play.eliminateText->plainText(), "Milo is out!");
  f.ui().ShowPanel(Panel::GamePlay);  // a new display starts without the notice
  EXPECT_FALSE(play.eliminateGo->activeSelf());
  // -1 stands for no runner, so a notice from an earlier race is not taken for a current one.
  EXPECT_EQ(play.lastPlayerID, -1);
}

// Takes a record attempt all the way round: from the menu to the map's card, through a race in
// record mode, and back to the record screen. There the result replaces the list of maps until the
// player leaves.
TEST(RaceScreens, ARecordAttemptFromItsCardEndsOnTheResult) {
  ScreensFixture f;
  f.FinishLoading();
  f.Click(*f.ui().mainMenuUi->recordButton);
  EXPECT_EQ(f.ui().currentPanel(), Panel::WorldRecord);
  GameUI::WorldRecordUi& records = *f.ui().worldRecordUi;
  ASSERT_EQ(records.recordItemList.size(), 1u);  // only the map being played so far
  GameUI::RecordMapItem& card = *records.recordItemList[0];
  EXPECT_EQ(f.TextOf(card.mapTitle), "Map 1");
  // No time has been kept for the map yet, so the first attempt is bound to be a new best further
  // down.
  EXPECT_EQ(f.TextOf(card.personalRecordSecond), "-");
  f.Click(*card.breakButton);
  f.race.tw.Step(2);
  EXPECT_TRUE(f.race.manager().IsInRecordMode());
  EXPECT_EQ(f.ui().currentPanel(), Panel::GamePlay);
  EXPECT_TRUE(f.ui().gamePlayUi->timePanel->activeSelf());
  bool finished = false;
  RunS2GameManager::GameFinishedEvent.AddListener([&](GameMode, int) { finished = true; });
  ASSERT_TRUE(f.race.tw.StepUntil([&] { return f.race.player().isGamePlaying; }, 600));
  ASSERT_TRUE(f.race.RunWithBot([&] { return finished; }, 60 * 180));
  f.race.tw.Step(2);
  EXPECT_EQ(f.ui().currentPanel(), Panel::WorldRecord);
  EXPECT_TRUE(records.endPanel->activeSelf());
  EXPECT_FALSE(records.scrollPanel->activeSelf());
  const float time = MapRecordManager::Instance().GetLastTimeOfMap();
  // The label is compared with the kept time put through the same format, so the test does not
  // depend on how fast the bot drives.
  EXPECT_EQ(f.TextOf(records.finishTime), FormatNumber(time, "00.00"));
  EXPECT_TRUE(records.newBestObject->activeSelf());  // the first time on a map is its best
  EXPECT_EQ(Values::GameCount(), 0);                 // record attempts are not counted as races
  f.Click(*records.endBackButton);
  EXPECT_EQ(f.ui().currentPanel(), Panel::MainMenu);
}

TEST(RaceScreens, SearchTitleAndTipFollowTheModeAndTheLanguage) {
  struct Case {
    GameMode mode;
    Languages language;
    const char* titleKey;
    bool imageShown;
  };
  // The title picture is used in English only. In German the text and its underlay take its place,
  // and the two switch together.
  const Case cases[] = {
      {GameMode::fixedLap, Languages::EN, "classicMode", true},
      {GameMode::battleRoyale, Languages::EN, "lastManStanding", true},
      {GameMode::battleRoyale, Languages::DE, "lastManStanding", false},
  };
  for (const Case& c : cases) {
    ScreensFixture f;
    f.FinishLoading();
    // Changed after loading, so the title, set on each show, follows the new language while the
    // tips stay as they were read.
    MultiLanguageControl::SetCurrentLanguage(c.language);
    f.race.manager().gameMode = c.mode;
    GameUI::SearchUi& search = *f.ui().searchUi;
    search.Show(true);
    const std::string title = MultiLanguageControl::GetText(c.titleKey);
    // The text is filled in even when the picture hides it, so this holds in all three cases.
    EXPECT_EQ(f.TextOf(search.titleText), title);
    EXPECT_EQ(search.titleImage->gameObject().activeSelf(), c.imageShown);
    EXPECT_EQ(search.titleText->gameObject().activeSelf(), !c.imageShown);
    EXPECT_EQ(search.titleTextUnderlay->gameObject().activeSelf(), !c.imageShown);
    // The tip is one of the mode's, read when the panel started (in English).
    const auto& tips = c.mode == GameMode::battleRoyale ? search.tipsForBattleRoyalMode() : search.tipsForFixedLapMode();
    EXPECT_NE(std::find(tips.begin(), tips.end(), search.tipText->text()), tips.end());
  }
  // A new fixture after the German case must read its tips in English again, which the literal
  // text below confirms.
  ScreensFixture f;
  EXPECT_EQ(f.ui().searchUi->tipsForFixedLapMode()[0], "Finish 3 laps before the others to win.");
  EXPECT_EQ(f.ui().searchUi->tipsForBattleRoyalMode()[0], MultiLanguageControl::GetText("lastManTip1"));
}

TEST(RaceScreens, TheActionButtonWaitsForTheSeasonBarToFill) {
  ScreensFixture f;
  SeasonManager::Instance().SetCurrentSeason(2);  // two wins needed
  f.FinishLoading();
  ASSERT_TRUE(f.race.StartRace());
  GameUI::ProgressBarScript& bar = *f.ui().finishUi->progressBarScript;
  EXPECT_EQ(bar.stageCountInSeason(), 2);
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 1);
  // Long enough for the fill to begin but not to end, so the missing button and marker are seen
  // during the animation.
  f.race.tw.Step(3);
  GameUI::FinishUi& finish = *f.ui().finishUi;
  EXPECT_TRUE(bar.FillAnimRunning());
  EXPECT_FALSE(finish.nextMatchButton->gameObject().activeSelf());
  EXPECT_FALSE(finish.triangle->gameObject().activeSelf());
  f.race.tw.StepSeconds(1.1);
  EXPECT_FALSE(bar.FillAnimRunning());
  EXPECT_TRUE(finish.nextMatchButton->gameObject().activeSelf());
  // Stops the test if no part is filled, since the next line reads the first one.
  ASSERT_EQ(bar.filledPartCount(), 1);
  EXPECT_FLOAT_EQ(bar.filledParts()[0]->fillAmount(), 1.0f);
  // The marker stands just right of the filled part: half a gap past its end.
  const GameUI::BarGeometry& g = bar.geometry();
  // -150 is the bar's left edge measured from its centre. By the proportions of the geometry test,
  // a bar 300 wide with two stages has padding 18, bars of 120 and a gap of 22.5, so the marker
  // stands at -150 + 18 + 120 + 11.25 = -0.75.
  EXPECT_FLOAT_EQ(finish.triangle->anchoredPosition().x, -150.0f + g.leftPadding + g.barWidth + g.gap / 2);
  EXPECT_EQ(f.TextOf(bar.currentLevelText), "2");
  EXPECT_EQ(f.TextOf(bar.nextLevelText), "3");
}

TEST(RaceScreens, TheRecordResultNamesANewBest) {
  // The shipped table's world record of map 1 is 49.43 s.
  struct Case {
    float best, timer;
    bool notice;
    const char* key;
  };
  // An attempt equal to the stored best is the one that set it. 30 is also under 49.43 and so
  // names the world record, while 52 is only a personal one. 41 beats the world record too, but
  // gets no notice because the best is 40.
  const Case cases[] = {
      {30.0f, 30.0f, true, "newWorldRecord"},  // the attempt set the best and beat the world record
      {52.0f, 52.0f, true, "newPersonelRecord"},
      {40.0f, 41.0f, false, ""},  // slower than the best
  };
  for (const Case& c : cases) {
    ScreensFixture f;
    f.FinishLoading();
    ASSERT_FLOAT_EQ(RaceWorldRecords().GetWorldRecordDataOfMap(0), 49.43f);
    LevelRecordData records;
    // The best is stored before the panel is filled, as it would be after a real attempt, because
    // the panel compares the timer with it.
    records.SaveTimeOfMap(0, c.best);
    MapRecordManager::Instance().SetMyRecords(records);
    MapRecordManager::Instance().timer = c.timer;
    GameUI::WorldRecordUi& screen = *f.ui().worldRecordUi;
    screen.mapID = 0;
    screen.SetEndPanel();
    EXPECT_EQ(screen.newBestObject->activeSelf(), c.notice) << c.timer;
    // The text matters only while the notice is showing, and the case without a notice has no key
    // to look up.
    if (c.notice) {
      EXPECT_EQ(f.TextOf(screen.newBestText), MultiLanguageControl::GetText(c.key)) << c.timer;
    }
    // Shows the time of this attempt and not the best one: the last case reads 41.00 although 40
    // is stored.
    EXPECT_EQ(f.TextOf(screen.finishTime), FormatNumber(c.timer, "00.00"));
    EXPECT_EQ(f.TextOf(screen.endWorldRecord), "49.43");
  }
}

}  // namespace
}  // namespace race::testing
