#pragma once
// The card scene's manager: the stored keys, the arcade progress and the
// best classic times, the resume of a saved board, and the one owner of the
// panels: a panel asks the manager to go elsewhere and knows no other panel.
// The home panel and the sound switch live beside it.

#include <array>
#include <string>
#include <vector>

#include "cards/core/progress.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/canvas.h"

class MainAll;

namespace cards {

class ChooserController;
class LoadingController;
class MainSettingController;
class MapController;
class PlayGameController;
class PopUpRateController;
class SoluteHomeController;

enum class ChooserKind { CardBack, CardFace, Background };

enum class GameMode { None = 0, Arcade = 1, Classis = 2 };

class SoluteSceneManager final : public engine::Component {
 public:
  static inline engine::Ref<SoluteSceneManager> instance;
  static constexpr const char* DATA_GAME = "DATA_GAME_KLONDIKE";
  static constexpr const char* CARD_FACE = "CARD_FACE";
  static constexpr const char* BACK_GROUND = "BACK_GROUND";
  static constexpr const char* GAME_MODE = "GAME_MODE";
  static constexpr const char* CARD_BACK = "CARD_BACKKLONDIKE";
  static constexpr const char* USER_DATA = "USER_DATAKLONDIKE";
  static constexpr const char* TOP_SCORE = "TOP_SCOREKLONDIKE";
  static constexpr const char* LEVEL_MAX = "LevelMax";
  static constexpr int NumberTopScore = 3;

  static constexpr int kMapNumber = 15;
  static constexpr int kLevelPerMap = 20;
  int MapNumber = kMapNumber;
  int LevelPerMap = kLevelPerMap;
  // -1 until an arcade level is chosen or resumed, so the first level of a fresh install is dealt.
  int CurrentLevel = -1;
  int NumberLevelShowPopUp = 20;
  std::string RateURL;
  AllMaps AllMapData;
  int CurrentMap = 1;
  MapData CurrentMapData;
  GameMode m_GameMode = GameMode::None;
  // How many pictures each chooser has, to keep stored indexes in range.
  int cardBackCount = 1, cardFaceCount = 1, backgroundCount = 1;
  engine::Ref<MainAll> m_MainAll;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  int GetCardBack() const;
  int GetCardFace() const;
  int GetBackGround() const;
  int GetGameMode() const;
  void SetCardBack(int value);
  void SetCardFace(int value);
  void SetBackGround(int value);
  void SetGameMode(int value);

  void SaveTopScore(int time);
  std::array<int, 3> GetTopScore() const;
  void SavePoint();
  void SaveData();
  void LoadUserData();
  void CreateNewDataUser();
  void LoadDataGame();
  void ClearData();
  void ClearDataGame();
  int GetCurrentLevel() const;
  // The record of the level now current, after a win moved it on.
  void NextLevel();

  void OnButtonBackNativeClick();
  void HideChoosers();
  // Back to the hub (the game's Home and Back).
  void BackToHub();

  // --- the routes between the panels ---
  void ShowHome(bool isPlayGame);
  void OpenMap();
  void PlayClassic();
  // An arcade level chosen on the map: the mode becomes arcade only now.
  void StartLevel(const MapData& record, int level);
  void OpenSettings(bool fromPlay);
  void CloseSettings(bool fromPlay);
  void OpenChooser(ChooserKind kind, bool fromPlay);
  void CloseChooser(bool fromPlay);
  void LeavePlay();
  void ShowRate();
  void ApplyCardBack(int index);
  void ApplyCardFace(int index);
  void ApplyBackground(int index);

 private:
  // The panels of the scene, found when the manager wakes (it is made after them).
  engine::Ref<SoluteHomeController> home_;
  engine::Ref<LoadingController> loading_;
  engine::Ref<MapController> map_;
  engine::Ref<MainSettingController> settings_;
  engine::Ref<PlayGameController> play_;
  engine::Ref<PopUpRateController> rate_;
  std::vector<engine::Ref<ChooserController>> choosers_;
  ChooserController* Chooser(ChooserKind kind) const;
};

class SoluteHomeController final : public engine::Component {
 public:
  static inline engine::Ref<SoluteHomeController> instance;
  engine::Ref<engine::CanvasGroup> Alpha;
  bool isPlayGame = false;

  void Awake() override;
  void OnDestroy() override;
  void ShowHome(bool isplay);
  void HideHome();
  bool IsShown() const;

  void OnArcadeClick();
  void OnClassicClick();
  void OnSettingClick();
  void OnMoreClick();
  void OnHomeClick();
  void OnBackClick();
};

// The sound switch: "TRUE" under IS_OFF_MUSIC means off. The listener
// volume it sets is given back when the scene goes, so it does not reach other games.
class SoluteSoundManager final : public engine::Component {
 public:
  static inline engine::Ref<SoluteSoundManager> instance;
  static constexpr const char* IS_OFF_MUSIC = "IS_OFF_MUSIC";

  void Awake() override;
  void OnDestroy() override;
  static bool IsOnAudio();
  void PlayBgMusic();
  void PauseBgMusic();
  void OnOffSound();
  // The listener volume follows the switch.
  static void Apply();

 private:
  float volumeBefore_ = 1;
};

}  // namespace cards
