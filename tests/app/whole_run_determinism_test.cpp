// A whole run twice: the same input script and seed give the same state, frame
// by frame, from the start-up through the hub, into an entry and back.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/input/scripted_input_source.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/fake_services.h"
#include "engine/testing/state_hash.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_settings.h"

namespace {

constexpr int kSeed = 2024;

// One run of the collection as the executable plays it headless: fixed 1/60 s
// frames, fake platform services, a seed, and input from a script.
class WholeRun {
 public:
  explicit WholeRun(const std::string* script) {
    MainAll::ResetRunState();
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    shell::Settings() = {};
    tw_ = std::make_unique<engine::testing::TestWorld>(1.0 / 60.0);
    fakes_ = std::make_unique<engine::FakeServices>(tw_->world());
    engine::Random::InitState(kSeed);
    app::RegisterScenes();
    if (script) {
      auto parsed = engine::ScriptedInputSource::Parse(*script);
      EXPECT_TRUE(parsed.source) << parsed.error;
      if (parsed.source) tw_->input() = std::move(*parsed.source);
    }
    engine::SceneManager::LoadScene(0);
  }
  ~WholeRun() {
    fakes_.reset();
    tw_.reset();
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    MainAll::ResetRunState();
    shell::Settings() = {};
  }

  void Frame() {
    tw_->Step();
    hashes.push_back(engine::testing::StateHash(tw_->world()));
    scenes.insert(Scene());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  bool FramesUntilScene(const std::string& name, int most = 2000) {
    for (int i = 0; i < most && Scene() != name; ++i) Frame();
    return Scene() == name;
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

  // A tap on the middle of the named control, pressed next frame and let go the one after;
  // written down as a script line too.
  bool Tap(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return false;
    const engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const auto c = rect->GetWorldCorners();
    const int x = static_cast<int>((c[0].x + c[2].x) * 0.5f), y = static_cast<int>((c[0].y + c[2].y) * 0.5f);
    const int frame = engine::Time::frameCount();
    script += std::to_string(frame + 1) + " touch down 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script += std::to_string(frame + 2) + " touch up 1\n";
    tw_->input().Queue(frame + 1, engine::TouchEvent{engine::TouchEvent::Kind::Down, 1, engine::Vector2(x, y)});
    tw_->input().Queue(frame + 2, engine::TouchEvent{engine::TouchEvent::Kind::Up, 1, std::nullopt});
    Frames(3);
    return true;
  }

  std::vector<uint64_t> hashes;
  std::set<std::string> scenes;
  std::string script;

 private:
  std::unique_ptr<engine::testing::TestWorld> tw_;
  std::unique_ptr<engine::FakeServices> fakes_;
};

TEST(WholeRunDeterminism, TheSameScriptAndSeedGiveTheSameStateEveryFrame) {
  engine::ScopedLogCapture quiet;
  // The road, found on screen: start-up (with the first launch's privacy pop-up), the hub,
  // an entry, its way back and the hub again.
  std::string script;
  std::vector<uint64_t> first;
  {
    WholeRun run(nullptr);
    for (int i = 0; i < 600 && WholeRun::Scene() != "MainMenuGame"; ++i) {
      if (engine::GameObject::Find("OKPricacy")) {
        ASSERT_TRUE(run.Tap("OKPricacy"));
      }
      run.Frame();
    }
    ASSERT_EQ(WholeRun::Scene(), "MainMenuGame");
    run.Frames(30);
    ASSERT_TRUE(run.Tap("PlayBootle"));
    ASSERT_TRUE(run.FramesUntilScene("SampleScene", 10));
    run.Frames(60);
    ASSERT_TRUE(run.Tap("Back"));
    ASSERT_TRUE(run.FramesUntilScene("LoadingBackMM", 10));
    run.Frames(200);  // past the three seconds the screen waits
    ASSERT_TRUE(run.Tap("TapToContinue"));
    ASSERT_TRUE(run.FramesUntilScene("MainMenuGame", 10));
    run.Frames(30);
    script = run.script;
    first = run.hashes;
  }
  // The same script twice more, each from a fresh start.
  std::vector<std::vector<uint64_t>> replays;
  for (int pass = 0; pass < 2; ++pass) {
    WholeRun run(&script);
    run.Frames(static_cast<int>(first.size()));
    EXPECT_TRUE(run.scenes.count("MainMenuGame") && run.scenes.count("SampleScene") &&
                run.scenes.count("LoadingBackMM"))
        << "the replay took the same road";
    replays.push_back(run.hashes);
  }
  ASSERT_EQ(replays[0].size(), replays[1].size());
  for (size_t i = 0; i < replays[0].size(); ++i) ASSERT_EQ(replays[0][i], replays[1][i]) << "frame " << i;
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], replays[0][i]) << "frame " << i;
}

}  // namespace
