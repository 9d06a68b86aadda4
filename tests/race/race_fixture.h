#pragma once
// A race scene with the race's own screens in a headless world at 60 frames a
// second, with fresh settings and stored values, and helpers to drive a race.
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/race/race_layers.h"
#include "content/scenes/race/race_scene.h"
#include "content/scenes/race/screens.h"
#include "engine/input/input_events.h"
#include "engine/random/random.h"
#include "engine/services/fake_services.h"
#include "engine/time/time.h"
#include "engine/testing/test_world.h"
#include "engine/object/world.h"
#include "engine/physics3d/collider.h"
#include "engine/prefs/preferences.h"
#include "race/ai_player_new.h"
#include "race/controller.h"
#include "race/race_hooks.h"
#include "race/records/map_record_manager.h"
#include "race/run_in_house_level.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/texts/multi_language_control.h"

namespace race::testing {

class RaceFixture {
 public:
  // Whether the fixture steps past the race's loading overlay (three seconds and its fade)
  // before the test takes over.
  enum class Loading { Done, Showing };

  engine::testing::TestWorld tw{1.0 / 60.0};
  engine::FakeServices fakes{tw.world()};

  // `stored`, when given, fills the preferences store before the scene is built.
  explicit RaceFixture(int seed = 1, Loading loading = Loading::Done,
                       const std::function<void(engine::Preferences&)>& stored = nullptr) {
    ClearRaceState();
    ClearScreenState();
    content::SetRaceScreensBuilder(BuildRaceScreens);
    RunS2RemoteSettings::ResetToDefaults();
    if (stored) stored(tw.prefs());
    engine::Random::InitState(seed);
    tw.AddScene("Game", content::BuildRaceScene);
    tw.LoadScene("Game");
    tw.Step(2);
    if (loading == Loading::Done) tw.StepSeconds(3.6);
  }
  ~RaceFixture() {
    ClearRaceState();
    ClearScreenState();
    content::ApplyRaceLayerMatrix(false);
  }

  // What the race's screens keep between runs.
  static void ClearScreenState() {
    MapRecordManager::ResetInstance();
    MultiLanguageControl::ClearStatics();
  }

  RunS2GameManager& manager() { return *RunS2GameManager::Instance(); }
  Controller& player() { return *manager().players.front(); }
  Controller& runner(int i) { return *manager().players[static_cast<size_t>(i)]; }

  // Starts a search and steps until the race runs (the countdown done).
  bool StartRace() {
    manager().StartSearching();
    return tw.StepUntil([this] { return player().isGamePlaying; }, 400);
  }

  // Presses and releases Space (the jump key) over the next two frames.
  void Tap() {
    const int frame = engine::Time::frameCount() + 1;
    tw.input().Queue(frame, engine::KeyEvent{engine::KeyCode::Space, true});
    tw.input().Queue(frame + 1, engine::KeyEvent{engine::KeyCode::Space, false});
  }

  // A player who taps as a quick computer runner would: at a marker's entry (twice for a
  // double jump), and at every wall inside a climbing marker.
  void TapBot() {
    Controller& p = player();
    if (!p.isGamePlaying) return;
    const Vector3 at = p.transform().position();
    // Looked up once a course, not every frame: a search of the whole scene
    // would cost more than the race's own frame that the benchmark measures.
    // A handle to the course reads null once it is gone, so a new one is never
    // taken for the old even at the same address.
    if (!markersLevel_ || markersLevel_.get() != manager().currentLevel.get()) {
      markersLevel_ = manager().currentLevel.get();
      markers_.clear();
      for (TriggerInfo* info : engine::FindObjectsOfType<TriggerInfo>(/*includeInactive=*/true))
        markers_.push_back({engine::Ref<TriggerInfo>(info), engine::Ref<engine::Collider>(info->GetComponent<engine::Collider>())});
    }
    const TriggerInfo* inside = nullptr;
    for (const Marker& marker : markers_) {
      const TriggerInfo* info = marker.info.get();
      const engine::Collider* box = marker.box.get();
      if (info && box && info->gameObject().activeInHierarchy() && box->bounds().Contains(at)) inside = info;
    }
    const float now = engine::Time::time();
    if (inside != botMarker_) {
      botMarker_ = inside;
      if (inside && !inside->isClimbingUp) {
        Tap();
        botSecondTap_ = inside->isDoubleJump ? now + 0.45f : -1;
      }
    }
    if (botSecondTap_ > 0 && now >= botSecondTap_) {
      Tap();
      botSecondTap_ = -1;
    }
    const PlayerState s = p.GetState();
    if (inside && inside->isClimbingUp && now - lastBotTap_ > 0.25f &&
        (s == PlayerState::ClimbingDown || s == PlayerState::ClimbingUp || s == PlayerState::OnGround)) {
      Tap();
      lastBotTap_ = now;
    }
  }

  // Steps with the tap-bot until `done`, at most `maxFrames`.
  bool RunWithBot(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      TapBot();
      tw.Step();
    }
    return done();
  }


 private:
  struct Marker {
    engine::Ref<TriggerInfo> info;
    engine::Ref<engine::Collider> box;
  };
  std::vector<Marker> markers_;
  engine::Ref<RunInHouseLevel> markersLevel_;
  const TriggerInfo* botMarker_ = nullptr;
  float botSecondTap_ = -1;
  float lastBotTap_ = -10;
};

}  // namespace race::testing
