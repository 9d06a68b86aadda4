#pragma once
// Small screens of a level: the level labels, the points counter, the praise
// for long combos, the tutorial hint, theme colouring of interface graphics,
// a haptic pulse on clicks, and the developer controls.

#include <optional>
#include <string>
#include <vector>

#include "core/layout/direction.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "painting/gems/points.h"

namespace painting {

class Tile;

class UCurrentLevel : public engine::Component {
 public:
  engine::Ref<engine::Text> scoreText;
  void DisplayScore();
  void Start() override;
};

class UScore : public engine::Component {
 public:
  engine::Ref<engine::Text> levelCurrent;
  engine::Ref<engine::Text> levelNext;
  void DisplayScore() {}
  void Start() override;
};

class UGamePoints : public engine::Component {
 public:
  engine::PrefabPtr feverAnimatedTextTemplate;
  engine::PrefabPtr comboAnimatedTextTemplate;
  engine::PrefabPtr simpleAnimatedTextTemplate;
  engine::Ref<engine::Transform> pointsSpawnAnchor;
  engine::Ref<engine::Text> targetText;

  void UpdateText(int newScore, GamePointsManager::EGamePointsType pointsType);
  void AnimateText(int newScore, GamePointsManager::EGamePointsType pointsType);
  void Start() override;
};

class UPerfect : public engine::Component {
 public:
  // Its state "Perfect" pops the message up and away.
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Text> messageText;
  std::shared_ptr<engine::AudioClip> comboPerformedSound;
  std::vector<std::string> Messages{"COOL!", "GREAT!", "WOW!", "NICE!", "AMAZING!", "FANTASTIC!"};
  std::string OutOfRangeMessage = "OMG!";

  // The praise for a combo of n; empty below 3.
  static std::string MessageFor(int n, const std::vector<std::string>& messages, const std::string& outOfRange);
  void OnArrowEvent(int arrowNum) { OnPerfect(arrowNum); }
  void OnPerfect(int arrowCount);
};

class UTutorial : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tutorialRoot;
  void Hide();
  void OnMovementStarted(Tile* from, Tile* to, EDirection direction);
  void Start() override;
};

class VignetteCanvas;

// Tints its graphic with the theme's interface colour. The victory colour
// (light, for the darkened screen) waits for the vignette to stand: switched
// at the level's end, a light label would sit on the still light background.
class UColorizer : public engine::Component {
 public:
  engine::Ref<engine::Graphic> _graphic;
  void Init();
  void UpdateColors();
  void OnLevelEnd(bool victory);
  bool IsVictory() const;
  void Start() override;
  void OnDestroy() override;

 private:
  bool VictoryBackdropReady() const;

  bool subscribed_ = false;
  uint64_t listener_ = 0;
  engine::Ref<VignetteCanvas> vignette_;
};

class UHapticOnClick : public engine::Component {
 public:
  void OnClickAction();
  void Awake() override;
};

// Development builds only: the test menu's opener and a debug win.
class UTestMenuButton : public engine::Component {
 public:
  std::string testMenuSceneName = "_TestMenuScene";
  void OnButtonClick();
  void Start() override;
};

class UDebugNextLevel : public engine::Component {
 public:
  void OnButtonClick();
  void Start() override;
};

class UTestMenu : public engine::Component {
 public:
  std::string gameSceneName = "_GameScene";
  std::string vibroTestSceneName = "_VibroTestScene";
  std::string tapticNewTestSceneName = "Sample UI";
  engine::Ref<engine::InputField> targetLevelInputField;
  engine::Ref<engine::InputField> paintTileHapticPowerInputField;
  engine::Ref<engine::InputField> collisionHapticPowerInputField;
  bool paintTileAnimation = false;
  // The toggle's caption, which names its state.
  engine::Ref<engine::Text> paintTileAnimationLabel;

  // The stored level (0-based) for a typed 1-based level: none when it is
  // not a number; clamped to the first level for 0 or less.
  static std::optional<int> StoredLevelFor(std::string_view typed);
  void UpdateUI();
  void ResetProgress();
  void OnStartButtonClick();
  void TogglePaintTileAnimation();
  void TestVibro();
  void TestTapticNew();
  void Start() override;

 private:
  void ShowPaintTileAnimation();
};

class UBackButtonHandler : public engine::Component {
 public:
  void HandleButtonClick() {}
};

}  // namespace painting
