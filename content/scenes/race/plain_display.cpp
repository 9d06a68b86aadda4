// The race's plain display: a main menu with a play button, the in-race
// standings and lap, and a finish panel with the player's choices. The
// race's own screens replace it when they are built into the scene.
#include <string>

#include "content/scenes/race/race_scene.h"
#include "content/scenes/race/screens_kit.h"
#include "content/scenes/shell/ui_kit.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/object/game_object.h"
#include "race/controller.h"
#include "race/race_screen_calls.h"
#include "race/ranking_manager.h"
#include "race/run_s2_game_manager.h"
#include "race/season_manager.h"
#include "shell/main_all.h"

namespace race::content {

namespace {

namespace ui = shell::ui;
using engine::Color;

const Color kPanel(0.08f, 0.1f, 0.16f, 0.85f);
const Color kButton(0.2f, 0.45f, 0.8f, 1);
const Color kQuiet(0.3f, 0.32f, 0.4f, 1);

// Only 1, 2 and 3 have a suffix of their own; 4 gives "4th" and 11 gives "11th".
std::string Ordinal(int rank) {
  const char* suffix = rank == 1 ? "st" : rank == 2 ? "nd" : rank == 3 ? "rd" : "th";
  return std::to_string(rank) + suffix;
}

// Switches the three panels and fills in their texts. News comes in by two ways, the game
// manager's events and the functions placed in ScreenCalls(), and the player's choices go back
// through SetUserActionOnFinish. BuildPlainRaceDisplay fills the references after adding the
// component, and each is tested before it is used.
class PlainRaceDisplay final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> menu, hud, finish;
  engine::Ref<engine::Text> lap, result, season, choice;
  // What Choose will send. OnFinished sets it together with the button's caption; the starting
  // value agrees with the caption the button is built with.
  UserActionOnFinish next = UserActionOnFinish::NextLevel;

  // Listeners and screen calls are put in place before LoadingFinished, so whatever it sets off
  // already finds this display.
  void Start() override {
    RunS2GameManager::StartSearchingEvent.AddListener(this, &PlainRaceDisplay::OnSearch);
    RunS2GameManager::GameFinishedEvent.AddListener(this, &PlainRaceDisplay::OnFinished);
    RaceScreenCalls& calls = ScreenCalls();
    // The functions below stay in ScreenCalls() after this component is destroyed, so they hold a
    // reference they can test instead of a bare this.
    engine::Ref<PlainRaceDisplay> self(this);
    calls.ShowPanel = [self](RacePanel panel) {
      if (self) self->Show(panel);
    };
    calls.SetLapCount = [self](int done, int count) {
      if (!self || !self->lap) return;
      // The count passed in is of rounds done, while the label names the one being run: 0 of 3
      // shows "ROUND 1/3" and 2 of 3 shows "FINAL ROUND". With 3 of 3 done neither branch applies
      // and the label keeps its last text.
      const int next = done + 1;
      if (next == count)
        self->lap->SetText("FINAL ROUND");
      else if (next < count)
        self->lap->SetText("ROUND " + std::to_string(next) + "/" + std::to_string(count));
    };
    Show(RacePanel::MainMenu);
    if (RunS2GameManager* manager = RunS2GameManager::Instance()) {
      manager->LoadingFinished();
      // The first entry is the player's own runner, as BuildRaceScene adds it before the computer
      // runners.
      if (!manager->players.empty() && manager->players.front())
        manager->players.front()->SetPlayer(manager->GetPlayerName());
    }
  }

  // Takes back the two listeners added in Start, so that the events do not call a destroyed
  // component.
  void OnDestroy() override {
    RunS2GameManager::StartSearchingEvent.RemoveListener(this, &PlainRaceDisplay::OnSearch);
    RunS2GameManager::GameFinishedEvent.RemoveListener(this, &PlainRaceDisplay::OnFinished);
  }

  // The panels are switched together, so one call is enough to change screens. The in-race display
  // stays up behind the finish panel; a panel value that matches none of the tests hides all
  // three.
  void Show(RacePanel panel) {
    if (menu) menu->SetActive(panel == RacePanel::MainMenu);
    if (hud) hud->SetActive(panel == RacePanel::GamePlay || panel == RacePanel::Finish);
    if (finish) finish->SetActive(panel == RacePanel::Finish);
  }

  // Stands in for the opponent search: the race starts at the end of the frame.
  void OnSearch() {
    Show(RacePanel::GamePlay);
    // Stands until SetLapCount brings the level's real count.
    if (lap) lap->SetText("ROUND 1/3");
    // Waiting lets the other listeners of StartSearchingEvent run before the race starts. The
    // manager is looked up again when the wait ends, as it may be gone by then.
    BasicRoutineHandler::Instance().WaitForEndOfFrame(
        [] {
          if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->StartGame(0, false);
        },
        this);
  }

  // Reads the season's state when the event arrives, so SeasonManager must be up to date before
  // the event is raised. The headline follows the rank, but the button follows that state.
  void OnFinished(GameMode, int rank) {
    SeasonManager& seasons = SeasonManager::Instance();
    const GameFinishState state = seasons.gameFinishState;
    if (result) result->SetText(rank == 1 ? "YOU WIN!" : "You finished " + Ordinal(rank));
    if (season)
      season->SetText(state == GameFinishState::SeasonCompleted
                          ? "Season complete!"
                          : "Season " + std::to_string(seasons.CurrentSeason()) + ": " +
                                std::to_string(seasons.CurrentStage()) + "/" +
                                std::to_string(seasons.StageCountInCurrentSeason()) + " wins");
    // Any state other than a completed season or level becomes a retry.
    next = state == GameFinishState::SeasonCompleted ? UserActionOnFinish::CompleteSeason
           : state == GameFinishState::LevelCompleted ? UserActionOnFinish::NextLevel
                                                      : UserActionOnFinish::TryAgain;
    if (choice)
      choice->SetText(next == UserActionOnFinish::CompleteSeason ? "NEXT SEASON"
                      : next == UserActionOnFinish::NextLevel    ? "NEXT MATCH"
                                                                 : "TRY AGAIN");
    Show(RacePanel::Finish);
  }

  // Only a completed season goes to the main menu from here. After the other two choices the
  // finish panel stays until something else calls Show, such as ShowPanel.
  void Choose() {
    if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->SetUserActionOnFinish(next);
    if (next == UserActionOnFinish::CompleteSeason) Show(RacePanel::MainMenu);
  }
  // Changes no panel itself; what follows is left to the manager.
  void Exit() {
    if (RunS2GameManager* manager = RunS2GameManager::Instance())
      manager->SetUserActionOnFinish(UserActionOnFinish::Exit);
  }
};

// For components on interface objects only: the RectTransform is dereferenced without a test.
engine::RectTransform& Rect(engine::Component& c) { return *c.gameObject().GetComponent<engine::RectTransform>(); }

}  // namespace

// Builds the whole tree in code, then hands the display its parts. The in-race display, the finish
// panel, the menu and the back button are made in that order, which lets the later ones lie over
// the earlier ones. Each panel is built active, and the display's Start then leaves only the menu
// showing.
void BuildPlainRaceDisplay(RaceSceneParts& parts) {
  engine::GameObject& root = engine::GameObject::Create("RaceDisplay");
  ui::MakeCanvas(root, 10);
  engine::RectTransform& canvas = *root.GetComponent<engine::RectTransform>();
  // Added before the buttons, since their callbacks need the component to bind to.
  PlainRaceDisplay& display = root.AddComponent<PlainRaceDisplay>();

  // In-race display: back, lap, standings, the jump hint.
  engine::GameObject& hud = engine::GameObject::Create("GamePlay", canvas.transform());
  engine::RectTransform& hudRect = hud.AddComponent<engine::RectTransform>();
  ui::Stretch(hudRect);
  engine::Text& lap = ui::Label(hudRect, "Lap", "ROUND 1/3", 30);
  ui::Place(lap.rectTransform(), {0.5f, 1}, {20, -60}, {240, 50});
  // Sits on the in-race object itself, so it is switched on and off with that panel.
  RankingManager& ranking = hud.AddComponent<RankingManager>();
  screens::StandingsRows(hudRect, ranking, {Color(0, 0, 0, 0.35f), {110, -130}, 40, {200, 36}, Color(1, 0.6f, 0.1f, 1), 16, 22});
  engine::Text& hint = ui::Label(hudRect, "Hint", "Tap, click or Space to jump", 22, Color(1, 1, 1, 0.8f));
  ui::Place(hint.rectTransform(), {0.5f, 0}, {0, 150}, {500, 40});

  // Finish panel.
  engine::Image& finish = ui::Panel(canvas, "Finish", kPanel);
  ui::Place(finish.rectTransform(), {0.5f, 0.5f}, {0, 0}, {440, 360});
  engine::Text& result = ui::Label(finish.rectTransform(), "Result", "", 44);
  ui::Place(result.rectTransform(), {0.5f, 1}, {0, -60}, {420, 60});
  engine::Text& season = ui::Label(finish.rectTransform(), "Season", "", 24);
  ui::Place(season.rectTransform(), {0.5f, 1}, {0, -120}, {420, 40});
  // The caption is only a first value; OnFinished writes the one that fits the result.
  engine::Button& again = ui::MakeButton(finish.rectTransform(), "Choice", "NEXT MATCH", kButton,
                                         ui::Call(display, &PlainRaceDisplay::Choose));
  ui::Place(Rect(again), {0.5f, 0}, {0, 130}, {300, 70});
  engine::Button& exit =
      ui::MakeButton(finish.rectTransform(), "Menu", "MENU", kQuiet, ui::Call(display, &PlainRaceDisplay::Exit));
  ui::Place(Rect(exit), {0.5f, 0}, {0, 45}, {300, 60});

  // Main menu.
  engine::Image& menu = ui::Panel(canvas, "MainMenu", kPanel);
  ui::Stretch(menu.rectTransform());
  engine::Text& title = ui::Label(menu.rectTransform(), "Title", "PARKOUR RACE", 52);
  ui::Place(title.rectTransform(), {0.5f, 0.5f}, {0, 220}, {500, 80});
  engine::Text& tip = ui::Label(menu.rectTransform(), "Tip", "Race three rounds. Tap, click or Space to jump,\n"
                                "again in the air to jump twice, at a wall to jump off it.", 20);
  ui::Place(tip.rectTransform(), {0.5f, 0.5f}, {0, 120}, {500, 80});
  // Only asks the manager to search. The panels change when OnSearch hears StartSearchingEvent.
  engine::Button& play = ui::MakeButton(menu.rectTransform(), "Play", "PLAY", kButton, [] {
    if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->StartSearching();
  });
  ui::Place(Rect(play), {0.5f, 0.5f}, {0, -40}, {300, 90});

  // The way back to the hub, above everything.
  engine::Button& back = ui::MakeButton(canvas, "Back", "Back", kQuiet, nullptr);
  MainAll& main = back.gameObject().AddComponent<MainAll>();
  back.onClick.AddListener(ui::Call(main, &MainAll::BackMM));
  ui::Place(Rect(back), {0, 1}, {80, -50}, {130, 56});

  display.menu = &menu.gameObject();
  display.hud = &hud;
  display.finish = &finish.gameObject();
  display.lap = &lap;
  display.result = &result;
  display.season = &season;
  // The button's caption is a child object that MakeButton made, so it is looked up; true also
  // finds it on an inactive object.
  display.choice = again.gameObject().GetComponentInChildren<engine::Text>(true);
  (void)parts;
}

}  // namespace race::content
