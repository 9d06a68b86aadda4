// Block colours, the hit animation speed, the camera's fixed width and its
// follow, the overlapping sounds, the rate pop-up, the options panel and the
// shop button's idle.

#include <string>

#include "core/activation/activator.h"
#include "engine/ui/text.h"
#include "core/components/hsb_color.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "snake/ball_snake.h"
#include "shell/snake_rate_manager.h"
#include "snake/camera.h"
#include "snake/sound_snake.h"
#include "snake/menus.h"
#include "tests/snake/snake_world.h"

namespace {

using snake::testing::SnakeWorld;
namespace Rate = GameFramework::SimpleGame::Rate;

TEST(SnakeLooks, BlockColourRamp) {
  SnakeWorld w;
  w.Start();
  const auto& colors = *Vordle::BlockColorManager::Instance();
  struct Row {
    int value;
    float hueDegrees;
  };
  const Row rows[] = {{-3, 0}, {1, 0}, {25, 180.0f * 24 / 49}, {50, 180}, {90, 180}};
  for (const Row& r : rows) {
    const engine::Color c = colors.GetBlockColor(r.value);
    const engine::Color expected = HSBColor(r.hueDegrees / 360, 210.0f / 255, 210.0f / 255, 1).ToColor();
    EXPECT_NEAR(c.r, expected.r, 1e-5f) << r.value;
    EXPECT_NEAR(c.g, expected.g, 1e-5f) << r.value;
    EXPECT_NEAR(c.b, expected.b, 1e-5f) << r.value;
  }
  // A ramp over one value does not divide by zero.
  Vordle::BlockColorManager& m = *Vordle::BlockColorManager::Instance();
  m.blockValueEnd = m.blockValueBegin;
  const engine::Color flat = m.GetBlockColor(7);
  EXPECT_FALSE(std::isnan(flat.r));
}

TEST(SnakeLooks, HitAnimationSpeedNeverDividesByZero) {
  SnakeWorld w({.spawner = false});
  w.Start();
  auto& m = *Vordle::BallMovementManager::Instance();
  EXPECT_EQ(m.BlockHitAnimationSpeed(), 0);  // before any hit
  Vordle::Block& block = SnakeWorld::PlaceBlock(3);
  m.NotifyBallHitBlock(&block);
  EXPECT_FLOAT_EQ(m.BlockHitAnimationSpeed(), 1);  // the first hit plays at its own pace
  EXPECT_GT(snake::HitDelayCurve().Evaluate(1), 0);
  m.delayBetweenHitByHitCountCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  m.NotifyBallHitBlock(&block);
  EXPECT_FALSE(std::isinf(m.BlockHitAnimationSpeed()));
  m.delayBetweenHitByHitCountCurve = engine::AnimationCurve::Linear(0, 0, 0, 0);
  m.NotifyBallHitBlock(&block);
  EXPECT_EQ(m.BlockHitAnimationSpeed(), 0);
}

TEST(SnakeLooks, AHitPlaysTheBlocksHitStateAtTheHitDelaysSpeed) {
  SnakeWorld w({.spawner = false});
  w.Start();
  Vordle::Block& block = SnakeWorld::PlaceBlock(3);
  engine::Animator& animator = *block.animator;
  const engine::Transform& visual = animator.transform();
  EXPECT_FALSE(animator.enabled());
  SnakeWorld::Tap();
  ASSERT_TRUE(w.tw.StepUntil([&] { return block.Value() == 2; }, 600));
  // The first hit: the speed is the delay curve's first key over this hit's delay.
  const auto& m = *Vordle::BallMovementManager::Instance();
  const float speed = m.BlockHitAnimationSpeed();
  EXPECT_TRUE(animator.enabled());
  w.tw.Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  EXPECT_FLOAT_EQ(animator.GetFloat("speed"), speed);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).speedMultiplier, speed);
  // Squashed while it plays: wider and lower.
  w.tw.StepSeconds(0.08 / speed);
  EXPECT_GT(visual.localScale().x, 1.05f);
  EXPECT_LT(visual.localScale().y, 0.95f);
  // Back at rest once the clip has played, before the next hit.
  ASSERT_TRUE(w.tw.StepUntil([&] { return animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"); }, 60));
  w.tw.Step();
  EXPECT_FLOAT_EQ(visual.localScale().x, 1);
  EXPECT_FLOAT_EQ(visual.localScale().y, 1);
  EXPECT_EQ(block.Value(), 2);
  // The second hit on the same block has a shorter delay: its clip plays quicker.
  ASSERT_TRUE(w.tw.StepUntil([&] { return block.Value() == 1; }, 600));
  w.tw.Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  EXPECT_GT(animator.GetFloat("speed"), speed);
}

TEST(SnakeCamera, FixedWorldWidthOnEveryScreen) {
  struct Row {
    int w, h;
    float half;
  };
  const Row rows[] = {{1080, 1920, 9.6f}, {1080, 2340, 11.7f}, {1440, 1920, 7.2f}, {540, 960, 9.6f}};
  for (const Row& r : rows)
    EXPECT_NEAR(Vordle::CameraAdaptSizeToKeepSameWidth::HalfHeightFor(10.8f, r.w, r.h, 0), r.half, 1e-4f);
  EXPECT_EQ(Vordle::CameraAdaptSizeToKeepSameWidth::HalfHeightFor(10.8f, 0, 1920, 3.5f), 3.5f);
}

TEST(SnakeCamera, FollowsTheHeadStopsAtTheLastBallAndResumesAfterAContinue) {
  SnakeWorld w({.adPlacements = false, .spawner = false});
  w.Start();
  engine::Transform& cam = engine::Camera::main()->transform();
  auto& follow = *cam.gameObject().GetComponent<Vordle::CameraFollowController>();
  EXPECT_FLOAT_EQ(follow.Offset(), 5);
  SnakeWorld::Tap();
  w.tw.StepSeconds(3);
  // Climbing at 5 units a second, the smoothing (0.5 s) trails by speed x time.
  EXPECT_NEAR(cam.position().y - w.Head().transform().position().y, 5 - 5 * 0.5f, 0.3f);
  SnakeWorld::PlaceBlock(40);
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Game().IsGameOver(); }, 600));
  const float stopped = cam.position().y;
  w.tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(cam.position().y, stopped);
  w.Continue().AskForContinue();
  w.tw.StepSeconds(2);
  EXPECT_GT(cam.position().y, stopped);
}

// The fixed width leaves a landscape or near-square screen a short view: the
// head must stay in it there, on the cover and climbing, and keep the first
// load's distance where the view is tall enough to hold it.
TEST(SnakeCamera, TheHeadStaysInTheViewOnEveryScreenShape) {
  struct Row {
    int w, h;
    bool keepsFirstDistance;
  };
  const Row rows[] = {{540, 960, true}, {1080, 2400, true}, {768, 1024, false}, {1280, 720, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    SnakeWorld w({.adPlacements = false, .spawner = false});
    w.Send(engine::ScreenEvent{r.w, r.h, 96});
    w.Start();
    const engine::Camera& camera = *engine::Camera::main();
    auto expectHeadInView = [&](const char* when) {
      const engine::Rect view = camera.pixelRect();
      const engine::Vector3 head = camera.WorldToScreenPoint(w.Head().transform().position());
      // A ball's radius (0.3 of 10.8 units across) inside every edge.
      const float margin = view.width * 0.3f / 10.8f;
      EXPECT_GT(head.y, view.y + margin) << when;
      EXPECT_LT(head.y, view.y + view.height - margin) << when;
      EXPECT_GT(head.x, view.x + margin) << when;
      EXPECT_LT(head.x, view.x + view.width - margin) << when;
    };
    w.tw.StepSeconds(2);
    expectHeadInView("on the cover");
    // Nor do the head's ball count and the cover's lowest text overlap.
    const engine::TextMesh& count = *engine::FindObjectOfType<Vordle::BallSnake_BallCounter>()
                                         ->gameObject()
                                         .GetComponentInChildren<engine::TextMesh>();
    const float lineHeight = count.characterSize() * 0.1f * static_cast<float>(count.fontSize());
    const float countTop =
        camera.WorldToScreenPoint(count.transform().position() + engine::Vector3(0, lineHeight, 0)).y;
    const float coverTextBottom =
        engine::GameObject::Find("Controls")->GetComponent<engine::RectTransform>()->GetWorldCorners()[0].y;
    EXPECT_LT(countTop, coverTextBottom) << "the ball count runs into the cover's text";
    const float below = camera.transform().position().y - w.Head().transform().position().y;
    if (r.keepsFirstDistance) {
      EXPECT_NEAR(below, 5, 0.01f);
    } else {
      EXPECT_LT(below, 5);
    }
    SnakeWorld::Tap();
    for (int i = 0; i < 6; ++i) {
      w.tw.StepSeconds(0.5);
      expectHeadInView("climbing");
      // On a short view the head keeps below the centre, with the most of the view ahead of it.
      const float climbingBelow = camera.transform().position().y - w.Head().transform().position().y;
      if (!r.keepsFirstDistance) {
        EXPECT_GE(climbingBelow, 0.5f * camera.orthographicSize() - 0.01f) << "after " << (i + 1) * 0.5f << " s";
      }
    }
  }
}

TEST(SnakeSound, AtMostThreeOverlappingCopiesAndSwitchesMute) {
  SnakeWorld w;
  w.Start();
  SoundSnake& sound = *SoundSnake::Instance();
  ASSERT_EQ(sound.SourceFXLoop.size(), 6u);
  auto playing = [&](int effect) {
    int n = 0;
    for (int k = 0; k < 3; ++k) n += sound.SourceFXLoop[static_cast<size_t>(effect * 3 + k)]->isPlaying();
    return n;
  };
  for (int i = 0; i < 4; ++i) sound.PlaySoundFXLoop(0);
  EXPECT_EQ(playing(0), 3);
  EXPECT_EQ(playing(1), 0);
  sound.PlaySoundFXLoop(7);   // no such effect
  sound.PlaySoundFX(3);       // no such single effect
  sound.PlaySoundBG(0);       // no music in this scene
  w.tw.StepSeconds(1);
  sound.SoundSfx = false;
  sound.PlaySoundFXLoop(1);
  EXPECT_EQ(playing(1), 0);
}

struct RateFixture {
  RateFixture() : w() {
    w.Start();
    popUp = engine::GameObject::Find("RatePopUpController")->GetComponent<Rate::RatePopUp>();
    stars = engine::GameObject::Find("Interface")->GetComponentInChildren<Rate::Stars>(true);
  }
  void Open() {
    UniRate::SnakeRateManager::onAskToRate.Invoke();
    w.tw.Step();
  }
  void Tap(int star) {
    engine::Toggle* t = stars->stars[static_cast<size_t>(star - 1)]->selectStarButton->Button();
    t->SetIsOn(true);
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (const auto& s : stars->stars) lit.push_back(s->Selected());
    return lit;
  }
  SnakeWorld w;
  Rate::RatePopUp* popUp;
  Rate::Stars* stars;
};

TEST(RatePopUp, StarsTable) {
  struct Row {
    int star;
    bool storeOpened;
  };
  for (const Row& row : {Row{3, false}, Row{4, true}, Row{5, true}}) {
    SCOPED_TRACE(row.star);
    RateFixture f;
    int ended = 0;
    const auto id = UniRate::SnakeRateManager::afterRateOpportunity.AddListener([&] { ++ended; });
    f.Open();
    ASSERT_TRUE(f.popUp->IsOpen());
    f.Tap(row.star);
    std::vector<bool> expected(5, false);
    for (int i = 0; i < row.star; ++i) expected[static_cast<size_t>(i)] = true;
    EXPECT_EQ(f.Lit(), expected);
    f.Tap(1);  // a second tap is ignored
    EXPECT_EQ(f.Lit(), expected);
    f.w.tw.StepSeconds(0.4);
    EXPECT_TRUE(f.popUp->IsOpen());
    f.w.tw.StepSeconds(0.2);
    EXPECT_FALSE(f.popUp->IsOpen());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(f.w.fakes.urls.opened().size(), row.storeOpened ? 1u : 0u);
    EXPECT_EQ(UniRate::SnakeRateManager::AlreadyRated(), row.storeOpened);
    UniRate::SnakeRateManager::afterRateOpportunity.RemoveListener(id);
  }
}

TEST(RatePopUp, CloseButtonWaitsTwoSeconds) {
  RateFixture f;
  f.Open();
  auto* closer = engine::GameObject::Find("Interface")->GetComponentInChildren<Rate::CloseRatePopUp>(true);
  engine::Button* button = closer->GetComponent<engine::Button>();
  f.w.tw.StepSeconds(1.5);
  button->onClick.Invoke();
  EXPECT_TRUE(f.popUp->IsOpen());
  f.w.tw.StepSeconds(0.6);
  button->onClick.Invoke();
  EXPECT_FALSE(f.popUp->IsOpen());
}

TEST(RatePopUp, AsksAfterTenConfirmedGameOvers) {
  SnakeWorld w({.adPlacements = false, .spawner = false});
  w.Start();
  int asked = 0;
  const auto id = UniRate::SnakeRateManager::onAskToRate.AddListener([&] { ++asked; });
  for (int i = 0; i < 10; ++i) GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.Invoke();
  EXPECT_EQ(asked, 1);
  UniRate::SnakeRateManager::onAskToRate.RemoveListener(id);
}

TEST(OptionsMenu, ToggledByItsButtonAndClosedWhenEnabled) {
  SnakeWorld w;
  w.Start();
  auto* menu = engine::GameObject::Find("OptionsMenu")->GetComponent<GameFramework::SimpleGame::OptionsMenu>();
  engine::Button* open = engine::GameObject::Find("Interface/TopBar/Options")->GetComponent<engine::Button>();
  EXPECT_FALSE(menu->open);
  EXPECT_EQ(engine::GameObject::Find("Interface/OptionsPanel"), nullptr);
  open->onClick.Invoke();
  EXPECT_TRUE(menu->open);
  EXPECT_NE(engine::GameObject::Find("Interface/OptionsPanel"), nullptr);
  open->onClick.Invoke();
  EXPECT_FALSE(menu->open);
  menu->Open();
  menu->SetEnabled(false);
  menu->SetEnabled(true);
  EXPECT_FALSE(menu->open);
}

TEST(OptionsMenu, HoldsTheFieldsInputWhileOpen) {
  SnakeWorld w({.adPlacements = false, .spawner = false});
  w.Send(engine::ScreenEvent{540, 960, 96});
  w.Start();
  auto* menu = engine::GameObject::Find("OptionsMenu")->GetComponent<GameFramework::SimpleGame::OptionsMenu>();
  // On the cover: a tap beside the open panel's box starts no play.
  menu->Open();
  w.tw.Step();
  w.MouseDown(270, 150);
  w.tw.Step();
  w.MouseUp(270, 150);
  w.tw.Step(2);
  EXPECT_EQ(w.Game().State(), GameFramework::EGameState::Cover);

  // In play: neither keys nor a drag steer the head while it is open.
  menu->Close();
  SnakeWorld::Tap();
  w.tw.Step();
  menu->Open();
  w.tw.Step();
  const float x = w.Head().transform().position().x;
  w.Key(engine::KeyCode::RightArrow, true);
  w.tw.StepSeconds(0.3);
  w.Key(engine::KeyCode::RightArrow, false);
  w.MouseDown(270, 300);
  w.tw.Step();
  for (float mx = 270; mx < 400; mx += 4) {
    w.MouseMove(mx, 300);
    w.tw.Step();
  }
  w.MouseUp(400, 300);
  w.tw.Step();
  EXPECT_NEAR(w.Head().transform().position().x, x, 1e-4f);
  // Closed, the keys steer again.
  menu->Close();
  w.tw.Step();
  w.Key(engine::KeyCode::RightArrow, true);
  w.tw.StepSeconds(0.3);
  w.Key(engine::KeyCode::RightArrow, false);
  w.tw.Step();
  EXPECT_GT(w.Head().transform().position().x, x + 1);
}

TEST(ShopIdle, FirstAfterOneSecondThenThree) {
  GameFramework::SimpleGame::ShopButton_IdleState idle;
  for (float expected : {1.0f, 3.0f, 3.0f}) {
    idle.OnStateEnter();
    EXPECT_EQ(idle.RemainingTime(), expected);
    EXPECT_FALSE(idle.OnStateUpdate(expected - 0.25f));
    EXPECT_TRUE(idle.OnStateUpdate(0.25f));
    EXPECT_TRUE(idle.OnStateUpdate(0.25f));  // every update until the state is left
  }
}

}  // namespace

namespace {

TEST(SnakeDisplays, BestScoreGroupHiddenOnAFreshInstallAndZeroScoreHidden) {
  snake::testing::SnakeWorld w;
  w.Start();
  EXPECT_EQ(engine::GameObject::Find("Interface/Cover/BestScore"), nullptr);
  auto* score = engine::GameObject::Find("Interface/Play/Score");
  EXPECT_EQ(score, nullptr);  // the play panel is hidden on the cover
  snake::testing::SnakeWorld::Tap();
  w.tw.Step();
  score = engine::GameObject::Find("Interface/Play/Score");
  ASSERT_NE(score, nullptr);
  auto* counter = score->GetComponent<GameFramework::SimpleGame::ScoreCounter>();
  counter->hideZeroScore = true;
  counter->Refresh();
  EXPECT_FALSE(score->GetComponent<engine::Text>()->enabled());
  w.Score().AddScore(3);
  EXPECT_TRUE(score->GetComponent<engine::Text>()->enabled());
  EXPECT_EQ(score->GetComponent<engine::Text>()->text(), "3");
}

TEST(SnakeDisplays, BestScoreGroupShownOnceThereIsOne) {
  snake::testing::SnakeWorld w;
  w.tw.prefs().SetInt("BestScore", 12);
  w.Start();
  engine::GameObject* best = engine::GameObject::Find("Interface/Cover/BestScore");
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->GetComponent<engine::Text>()->text(), "BEST 12");
}

// A behaviour inactive at a load gets it when next enabled; once it knew a load, later ones reach it inactive.
std::vector<std::string>* g_loads = nullptr;
struct LoadCounter : GameFramework::GameBehaviour {
  void OnLoadGame() override {
    if (g_loads) g_loads->push_back("load");
  }
};

TEST(SnakeGameCycle, InactiveBehaviourCatchesTheLoadWhenEnabled) {
  snake::testing::SnakeWorld w({.spawner = false, .interface = false});
  w.Start();
  std::vector<std::string> loads;
  engine::GameObject& host = engine::GameObject::Create("Late");
  host.SetActive(false);
  host.AddComponent<LoadCounter>();
  g_loads = &loads;
  host.SetActive(true);  // created inactive after the first load: it catches up now
  EXPECT_EQ(loads.size(), 1u);
  host.SetActive(false);
  w.Game().restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  w.Game().LoadGame();  // it knew a load already: this one reaches it while inactive
  EXPECT_EQ(loads.size(), 2u);
  g_loads = nullptr;
}

}  // namespace
