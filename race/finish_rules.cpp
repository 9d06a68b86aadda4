// The race manager's finish rules (fixed laps and elimination), the finish
// routine, and the player's choice after a race.
#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/services/services.h"
#include "engine/time/time.h"
#include "race/camera_follower.h"
#include "race/controller.h"
#include "race/race_screen_calls.h"
#include "race/ranking_manager.h"
#include "race/run_s2_game_manager.h"
#include "race/season_manager.h"
#include "race/settings_manager.h"
#include "shell/ads_all.h"
#include "shell/my_rate.h"

namespace race {

namespace {

void OfferInterstitial() {
  if (AdsAll* ads = AdsAll::Instance()) ads->ShowInterstitial();
}

// Null without a main camera or when it carries no CameraFollower, so callers must check.
CameraFollower* RaceCameraOf() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->GetComponent<CameraFollower>() : nullptr;
}

}  // namespace

void RunS2GameManager::OnPlayerFinished(Controller* player) {
  if (!player) return;
  if (gameMode == GameMode::fixedLap)
    FixedLapFinish(player);
  else
    BattleRoyaleFinish(player);
}

// Keeps each runner in the list once. FixedLapFinish() counts its entries to work out the player's
// rank, so a duplicate would push that rank down.
void RunS2GameManager::UpdateFinishedPlayers(Controller* finishedPlayer) {
  for (const auto& p : finishedPlayers)
    if (p.get() == finishedPlayer) return;
  finishedPlayers.emplace_back(finishedPlayer);
}

// Acts only on the lap that makes the count equal to lapCount; other laps fall through both tests.
// The player's rank is one more than the computer runners already listed, so two of them finished
// before makes it third, and only rank 1 counts as a win.
void RunS2GameManager::FixedLapFinish(Controller* r) {
  if (r->currentLapCount == lapCount) {
    UpdateFinishedPlayers(r);
    Call(ScreenCalls().FixedRaceFinish);
    if (MapRecordDebugBuild) Call(ScreenCalls().RecordEndTimer, currentMapIndex, true);
  }
  if (r->currentLapCount != lapCount) return;
  if (!r->isAIPlayer) {
    int rank = 1;
    for (const auto& p : finishedPlayers)
      if (p && p->isAIPlayer) ++rank;
    levelComplated = true;
    engine::Log::Info(std::string(GameModeName(gameMode)) + " " + std::to_string(rank));
    FinishGame(r, rank == 1, rank);
    if (TimerTovik* stopwatch = TimerTovik::instance()) stopwatch->EndTimer();
    Call(ScreenCalls().StopwatchStop);
    Call(ScreenCalls().RecordEndTimer, currentMapIndex, true);
    return;
  }
  // A computer runner wins only while nobody has completed the level. Setting the flag afterwards
  // makes later computer finishers lose, so the order of these two lines matters.
  r->FinishGame(!levelComplated);
  levelComplated = true;
}

// Each completed lap may put out the last runner. With four runners on the same lap, the first to
// finish leaves three behind and the second two, so nothing happens; the third leaves one, and
// that one is out.
void RunS2GameManager::BattleRoyaleFinish(Controller* r) {
  std::vector<Controller*> behind;
  for (const auto& ref : players) {
    Controller* c = ref.get();
    if (c && c != r && c->isGamePlaying && c->currentLapCount < r->currentLapCount) behind.push_back(c);
  }
  // One runner goes out per lap, so with activePlayerCount at 4, lap 3 decides the race. A player
  // who gets there first wins at once, and those with fewer laps are eliminated together.
  if (!r->isAIPlayer && r->currentLapCount == activePlayerCount - 1) {
    for (Controller* c : behind) {
      c->Die();
      UpdateFinishedPlayers(c);
    }
    UpdateFinishedPlayers(r);
    FinishGame(r, true, 1);
    Call(ScreenCalls().RecordEndTimer, currentMapIndex, true);
    return;
  }
  if (behind.size() > 1) return;
  // With nobody still racing on fewer laps, the runner that just crossed is itself the last and
  // goes out.
  Controller* victim = behind.empty() ? r : behind.front();
  victim->Die();
  UpdateFinishedPlayers(victim);
  // Read after Die(), so the victim is no longer counted: with two still running, it places n + 1
  // = 3.
  const int n = GetLivePlayerCount();
  RankingManager* ranking = RankingManager::Instance();
  if (ranking) ranking->EliminatePlayer();
  if (levelComplated) Call(ScreenCalls().BattleRoyaleFinished);
  if (victim->isAIPlayer) {
    victim->playerRank = n + 1;
    if (ranking) ranking->PlayerFinished(*victim, n + 1);
    // Above one live runner the race goes on. At one, the runner that crossed has won, unless it
    // was the victim itself.
    if (n != 1) return;
    if (!r->isAIPlayer) {
      engine::Log::Info(std::string(GameModeName(gameMode)) + " 1");
      UpdateFinishedPlayers(r);
      FinishGame(r, true, 1);
      Call(ScreenCalls().RecordEndTimer, currentMapIndex, true);
    } else if (r != victim) {
      r->FinishGame(true);
      UpdateFinishedPlayers(r);
      Call(ScreenCalls().BattleRoyaleFinished);
    }
    return;
  }
  const int rank = n + 1;
  engine::Log::Info(std::string(GameModeName(gameMode)) + " " + std::to_string(rank));
  // The player is out and one runner remains, so that runner gets its win before the player's
  // result is started.
  if (n == 1 && r != victim) {
    r->FinishGame(true);
    UpdateFinishedPlayers(r);
  }
  FinishGame(victim, false, rank);
  levelComplated = true;
  Call(ScreenCalls().RecordEndTimer, currentMapIndex, false);
}

void RunS2GameManager::FinishGame(Controller* player, bool winState, int rank) {
  if (!player) return;
  StartCoroutine(FinishRoutine(player, winState, rank));
}

// Holds the result until the runner lands, stops playing or 5 seconds pass. The runner may be gone
// after a wait, so it is tested again before use.
engine::Routine RunS2GameManager::FinishRoutine(engine::Ref<Controller> player, bool winState, int rank) {
  if (player) player->canInteraction = false;
  // Bounded: a runner that never touches ground again still gets its result.
  const float giveUpAt = engine::Time::time() + 5.0f;
  auto landed = [player, giveUpAt] {
    return !player || !player->isGamePlaying || player->GetState() == PlayerState::OnGround ||
           engine::Time::time() >= giveUpAt;
  };
  co_await engine::WaitUntil(landed);
  // A win celebrates first and announces the result 2.5 seconds later; a loss announces it at
  // once, before the runner's own finish.
  if (winState) {
    if (player) player->FinishRace(true);
    if (finishFx && player) {
      // Moving the parent, where there is one, carries the effect along with its local offset
      // intact.
      engine::Transform* fx = finishFx->transform().parent() ? finishFx->transform().parent() : &finishFx->transform();
      fx->SetPosition(player->transform().position() + Vector3(0, 0.5f, 0));
      finishFx->Play();
    }
    if (CameraFollower* cam = RaceCameraOf(); cam && player) cam->WinCam(*player);
    co_await engine::WaitForSeconds(2.5f);
    GameFinishedEvent.Invoke(gameMode, rank);
  } else {
    GameFinishedEvent.Invoke(gameMode, rank);
    if (player) player->FinishRace(false);
  }
}

void RunS2GameManager::SetUserActionOnFinish(UserActionOnFinish userAction) {
  if (NativeAds) NativeAds->SetActive(false);
  userActionOnFinish_ = userAction;
  SeasonManager& seasons = SeasonManager::Instance();
  const std::string season = std::to_string(seasons.CurrentSeason());
  switch (userAction) {
    case UserActionOnFinish::TryAgain:
      engine::Services::analytics().LogEvent("Mavrix", "TryAgain", season);
      // On the rewarded path only the video is requested here; the search is started directly only
      // on the other path.
      if (seasons.CurrentStage() > 0 && RunS2RemoteSettings::SeasonRewardedStatus) {
        if (AdsAll* ads = AdsAll::Instance()) ads->ShowVideo();
      } else {
        OfferInterstitial();
        StartSearching();
      }
      break;
    case UserActionOnFinish::NextLevel:
      StartSearching();
      OfferInterstitial();
      break;
    case UserActionOnFinish::Exit:
      OfferInterstitial();
      Call(ScreenCalls().ShowPanel, RacePanel::MainMenu);
      break;
    case UserActionOnFinish::CompleteSeason: {
      const int current = seasons.CurrentSeason();
      showMapPopup = RunS2RemoteSettings::RandomMap ? false : current < static_cast<int>(mapList.size());
      engine::Services::analytics().LogEvent("Mavrix", "CompleteSeason", season);
      // With a frequency of 3, seasons 1, 4 and 7 are bonus ones, as current - 1 is then 0, 3 and
      // 6. A bonus season cancels the map popup chosen above.
      const int frequency = RunS2RemoteSettings::BonusModeFrequency;
      // A frequency of 0 or less never makes a season a bonus one.
      const bool bonus = frequency > 0 && (current - 1) % frequency == 0;
      engine::Log::Info("complete season: " + season + " --- " + (bonus ? "True" : "False"));
      if (bonus) showMapPopup = false;
      MyRate* rate = MyRate::GetInstance();
      // The rating prompt takes the place of the interstitial, so the two are not requested
      // together.
      if (current >= 3 && MyRate::_isRate() == 0 && rate)
        rate->Show();
      else
        OfferInterstitial();
      Call(ScreenCalls().ShowPanel, RacePanel::MainMenu);
      break;
    }
    case UserActionOnFinish::Nothing:
      break;
  }
  // Nobody waits for this choice (a record race, or a second tap): it must not settle a later race.
  if (!seasons.IsWaiting()) userActionOnFinish_ = UserActionOnFinish::Nothing;
}

}  // namespace race
