/*
 * Connects small interface components to the level's managers: each finds its manager in Start,
 * subscribes to events there and redraws when they fire. Managers are looked up through
 * HasInstance, so a scene that lacks one leaves the matching label or feature idle instead of
 * failing. Lambda listeners hold a Ref to their component and test it before use. The test menu
 * works the other way round: it copies its fields into the account and the configuration, then
 * loads the game scene.
 */
#include "painting/screens/level_screens.h"

#include <charconv>

#include "core/debug_helper.h"
#include "core/numeric.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/game_config.h"
#include "painting/flow/game_sound.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"
#include "painting/effects/victory_effects.h"
#include "painting/haptics/haptic_feedback.h"
#include "painting/play/player.h"
#include "painting/themes/theme_materials.h"

namespace painting {

namespace {
// Looked up afresh on each call and null when the scene has no manager, so callers test the result
// before using it.
WorldManager* World() { return WorldManager::HasInstance() ? WorldManager::GetInstance() : nullptr; }

// Accepts a whole decimal int with optional spaces around it: " 7 " gives 7 and "-3" gives -3,
// while "7a", "+7", an empty string and a number too large for int give nothing.
std::optional<int> ParseInt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops quietly at the first character it cannot use, so comparing end with the end
  // of the text is what rejects "7a".
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

void UCurrentLevel::Start() { DisplayScore(); }

void UCurrentLevel::DisplayScore() {
  if (WorldManager* w = World(); w && scoreText) scoreText->SetText("Level " + std::to_string(w->LevelInfo().NumHuman));
}

void UScore::Start() {
  WorldManager* w = World();
  if (!w) return;
  (void)w->LevelInfo();
  if (levelCurrent) levelCurrent->SetText(std::to_string(w->CurrentLevelNumHuman()));
  // The stored level counts from 0, so the next label needs 2 added: a stored 4 is played as level
  // 5, and the next is 6. The saturating add keeps the largest int from overflowing.
  if (levelNext) levelNext->SetText(std::to_string(core::SaturatingAdd(w->CurrentLevel(), 2)));
  w->scoreChangedEvent.AddListener([self = engine::Ref<UScore>(this)] {
    if (UScore* s = self.get()) s->DisplayScore();
  });
}

void UGamePoints::Start() {
  if (GamePointsManager::HasInstance())
    GamePointsManager::GetInstance()->OnGamePointsChangedEvent.AddListener(this, &UGamePoints::UpdateText);
  // The type None fills in the counter at the start without spawning a floating text.
  UpdateText(0, GamePointsManager::EGamePointsType::None);
}

// The counter shows the manager's total, while newScore is only the amount passed on for the
// floating "+N". Once the level is failed both stay as they were.
void UGamePoints::UpdateText(int newScore, GamePointsManager::EGamePointsType pointsType) {
  if (WorldManager* w = World(); w && w->IsGameFailure()) return;
  if (targetText && GamePointsManager::HasInstance())
    targetText->SetText(std::to_string(GamePointsManager::GetInstance()->ActualGamePoints()));
  if (pointsType != GamePointsManager::EGamePointsType::None) AnimateText(newScore, pointsType);
}

// Picks a template by the kind of points; None, an unknown kind or an unset template spawns
// nothing. The failure test is repeated because this method is public and can be called without
// UpdateText.
void UGamePoints::AnimateText(int newScore, GamePointsManager::EGamePointsType pointsType) {
  if (WorldManager* w = World(); w && w->IsGameFailure()) return;
  engine::PrefabPtr chosen;
  switch (pointsType) {
    case GamePointsManager::EGamePointsType::Simple:
      chosen = simpleAnimatedTextTemplate;
      break;
    case GamePointsManager::EGamePointsType::Combo:
      chosen = comboAnimatedTextTemplate;
      break;
    case GamePointsManager::EGamePointsType::Fever:
      chosen = feverAnimatedTextTemplate;
      break;
    default:
      return;
  }
  if (!chosen) return;
  engine::GameObject& floating = engine::Instantiate(chosen, pointsSpawnAnchor.get());
  floating.SetActive(true);
  // The original wrote the invalid all-zero quaternion here; the identity is what it meant.
  floating.transform().SetLocalPosition({0, 0, 0});
  floating.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  // A floating text that has a label says what was added.
  if (engine::Text* label = floating.GetComponentInChildren<engine::Text>(true)) label->SetText("+" + std::to_string(newScore));
  // The delayed destroy is the only cleanup of the spawned text, as no reference to it is kept.
  engine::Destroy(&floating, 10);
}

// Messages start at a combo of 3, so the index is n - 3. With six messages, 3 gives the first, 8
// gives the last, and 9 gives "x10 " followed by outOfRange, since the printed number is n + 1.
std::string UPerfect::MessageFor(int n, const std::vector<std::string>& messages, const std::string& outOfRange) {
  // This test must come before the cast: a smaller n would give a negative difference, which turns
  // into a huge size_t.
  if (n < 3) return {};
  const size_t i = static_cast<size_t>(n - 3);
  if (i < messages.size()) return messages[i];
  return "x" + std::to_string(core::SaturatingAdd(n, 1)) + " " + outOfRange;
}

void UPerfect::OnPerfect(int arrowCount) {
  const std::string message = MessageFor(arrowCount, Messages, OutOfRangeMessage);
  // An empty message means no praise is due, so animation and sound are skipped along with the
  // text.
  if (message.empty()) return;
  if (_animator) {
    _animator->SetEnabled(true);
    _animator->Play("Perfect", -1, 0);
  }
  if (messageText) messageText->SetText(message);
  if (comboPerformedSound) PlayGameSound(comboPerformedSound);
}

// The hint is shown on a tutorial level only, and goes at the first score change or the first
// movement, whichever comes first. Hide may run again on later events, which just sets the same
// inactive state.
void UTutorial::Start() {
  WorldManager* w = World();
  const bool tutorial = w && w->IsTutorialLevel();
  if (tutorialRoot) tutorialRoot->SetActive(tutorial);
  if (tutorial)
    w->scoreChangedEvent.AddListener([self = engine::Ref<UTutorial>(this)] {
      if (UTutorial* t = self.get()) t->Hide();
    });
  if (Player::HasInstance())
    if (PlintraPlayerController* c = Player::GetInstance()->GetComponent<PlintraPlayerController>())
      c->onPlayerMovementStartedEvent.AddListener(this, &UTutorial::OnMovementStarted);
}

void UTutorial::Hide() {
  if (tutorialRoot) tutorialRoot->SetActive(false);
}

void UTutorial::OnMovementStarted(Tile*, Tile*, EDirection) { Hide(); }

// Colours are refreshed from several sides: the game launch through Init, a change of dark mode,
// the level's end and the end of the vignette's fade. Each path ends in UpdateColors, which works
// out the colour from current state, so their order does not matter.
void UColorizer::Start() {
  // A graphic assigned beforehand is kept; the component's own object is searched only when none
  // is set.
  if (!_graphic) _graphic = GetComponent<engine::Graphic>();
  if (WorldManager* w = World()) {
    w->FireOnGameLaunch([self = engine::Ref<UColorizer>(this)] {
      if (UColorizer* c = self.get()) c->Init();
    });
    w->OnLevelEndEvent.AddListener(this, &UColorizer::OnLevelEnd);
  }
  vignette_ = engine::FindObjectOfType<VignetteCanvas>();
  if (vignette_)
    vignette_->onFadeEnded.AddListener([self = engine::Ref<UColorizer>(this)] {
      if (UColorizer* c = self.get()) c->UpdateColors();
    });
}

// Without a vignette there is nothing to wait for, so the victory colour may apply at the level's
// end.
bool UColorizer::VictoryBackdropReady() const { return !vignette_ || vignette_->fadeEnded(); }

// Call this once per component: listener_ holds a single id, and OnDestroy can remove only the
// subscription it names.
void UColorizer::Init() {
  PlayerAccount* account = PlayerAccount::GetOrCreateInstance();
  subscribed_ = true;
  listener_ = account->IsDarkModeOn.OnValueChangedEvent.AddListener([self = engine::Ref<UColorizer>(this)] {
    if (UColorizer* c = self.get()) c->UpdateColors();
  });
  UpdateColors();
}

bool UColorizer::IsVictory() const {
  WorldManager* w = World();
  return w && w->IsGameWin();
}

// The level's end recolours as a change of mode does.
void UColorizer::OnLevelEnd(bool) { UpdateColors(); }

// Uses the victory colour only if the level is won, the theme asks for it and the backdrop is
// ready; otherwise the normal one. With a vignette still fading, the call at the level's end keeps
// the normal colour and the call from onFadeEnded makes the switch, which needs fadeEnded() to be
// true by then.
void UColorizer::UpdateColors() {
  if (!_graphic || !ThemeMaterials::HasInstance()) return;
  const ThemeMaterials* m = ThemeMaterials::GetInstance();
  bool victoryColours = false;
  if (IsVictory() && DataManager::HasInstance())
    if (const auto& theme = DataManager::GetInstance()->CurrentTheme())
      victoryColours = theme->VictoryColorAnimation && VictoryBackdropReady();
  _graphic->SetColor(victoryColours ? m->uiColorDark : m->uiColorLight);
}

// Tests HasInstance rather than using GetOrCreateInstance, so that tearing down a scene does not
// create an account just to unsubscribe from it.
void UColorizer::OnDestroy() {
  if (subscribed_ && PlayerAccount::HasInstance())
    PlayerAccount::GetInstance()->IsDarkModeOn.OnValueChangedEvent.RemoveListener(listener_);
}

void UHapticOnClick::Awake() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("Missing Button script on " + gameObject().name());
    return;
  }
  button->onClick.AddListener([self = engine::Ref<UHapticOnClick>(this)] {
    if (UHapticOnClick* h = self.get()) h->OnClickAction();
  });
}

void UHapticOnClick::OnClickAction() { HapticFeedbackHelper::DoLight(); }

void UTestMenuButton::Start() {
  // Outside debug builds the whole object is switched off, so the button is neither seen nor
  // clicked.
  if (!DebugHelper::isDebugBuild()) gameObject().SetActive(false);
}

void UTestMenuButton::OnButtonClick() { engine::SceneManager::LoadScene(testMenuSceneName); }

void UDebugNextLevel::Start() {
  if (!DebugHelper::isDebugBuild()) gameObject().SetActive(false);
}

void UDebugNextLevel::OnButtonClick() {
  if (WorldManager* w = World()) w->WinGame();
}

// "12" gives 11, while "1", "0" and "-3" all give 0. Clamping before the subtraction also keeps
// the smallest int from overflowing.
std::optional<int> UTestMenu::StoredLevelFor(std::string_view typed) {
  const std::optional<int> level = ParseInt(typed);
  if (!level) return std::nullopt;
  return std::max(1, *level) - 1;
}

void UTestMenu::Start() { UpdateUI(); }

// Overwrites whatever was typed with the stored values. Without a configuration the haptic fields
// and the animation flag keep what they had.
void UTestMenu::UpdateUI() {
  PlayerAccount* account = PlayerAccount::GetOrCreateInstance();
  if (targetLevelInputField) targetLevelInputField->SetText(std::to_string(account->CurrentLevelNumHuman()));
  if (GameConfig::HasInstance()) {
    const GameConfig* config = GameConfig::GetInstance();
    paintTileAnimation = config->PaintTileAnimationEnabled;
    if (paintTileHapticPowerInputField) paintTileHapticPowerInputField->SetText(std::to_string(config->PaintTileHapticPower));
    if (collisionHapticPowerInputField) collisionHapticPowerInputField->SetText(std::to_string(config->CollisionHapticPower));
  }
  ShowPaintTileAnimation();
}

void UTestMenu::TogglePaintTileAnimation() {
  // Changes only the menu's own copy; the configuration receives it in OnStartButtonClick.
  paintTileAnimation = !paintTileAnimation;
  ShowPaintTileAnimation();
}

void UTestMenu::ShowPaintTileAnimation() {
  if (engine::Text* label = paintTileAnimationLabel.get())
    label->SetText(std::string("Paint animation: ") + (paintTileAnimation ? "ON" : "OFF"));
}

void UTestMenu::ResetProgress() {
  PlayerAccount::GetOrCreateInstance()->Reset();
  // Reloads the fields so that the level shown is the one left after the reset.
  UpdateUI();
}

void UTestMenu::OnStartButtonClick() {
  // Fields are read before the load is asked for, so a field that is not a number changes nothing.
  if (targetLevelInputField) {
    // A bad level is logged and the stored one stays, but the scene is still loaded below. Bad
    // haptic values are skipped without a message.
    if (const std::optional<int> stored = StoredLevelFor(targetLevelInputField->text()))
      PlayerAccount::GetOrCreateInstance()->CurrentLevel.SetValue(*stored);
    else
      engine::Log::Error("Test menu: \"" + targetLevelInputField->text() + "\" is not a level number");
  }
  if (GameConfig::HasInstance()) {
    // Edits the shared instance in place, and before LoadScene, so the game scene can start with
    // the new values.
    GameConfig* config = GameConfig::GetInstance();
    config->PaintTileAnimationEnabled = paintTileAnimation;
    if (paintTileHapticPowerInputField)
      if (auto v = ParseInt(paintTileHapticPowerInputField->text())) config->PaintTileHapticPower = *v;
    if (collisionHapticPowerInputField)
      if (auto v = ParseInt(collisionHapticPowerInputField->text())) config->CollisionHapticPower = *v;
  }
  engine::SceneManager::LoadScene(gameSceneName);
}

void UTestMenu::TestVibro() { engine::SceneManager::LoadScene(vibroTestSceneName); }
void UTestMenu::TestTapticNew() { engine::SceneManager::LoadScene(tapticNewTestSceneName); }

}  // namespace painting
