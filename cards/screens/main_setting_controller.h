#pragma once
// The settings panel (sound switch, draw one or three, entries to the three
// appearance choosers) and the choosers for the card back, the face set and
// the table background: a list of pictures with a check mark on the chosen one.

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace cards {

class MainSettingController final : public engine::Component {
 public:
  static inline engine::Ref<MainSettingController> Instance;
  engine::Ref<engine::CanvasGroup> MainSetting;
  engine::Ref<engine::Image> SoundBtn;
  // Says which way the switch stands, beside its picture.
  engine::Ref<engine::Text> SoundLabel;
  std::shared_ptr<engine::Sprite> SoundOn, SoundOff, Checked, Uncheck;
  engine::Ref<engine::Image> OneDrawKlon, ThreeDrawKlon;
  bool IsPlayGame = false;
  // The table backgrounds the background chooser applies (camera colours).
  std::vector<engine::Color> Backgrounds;
  engine::Ref<engine::Camera> TableCamera;

  void Awake() override;
  void OnDestroy() override;
  void ShowMainSetting(bool isplaygame);
  void HideMainSetting();
  bool IsShown() const;
  void CheckSound();
  void CheckUiModeKlondike();
  void ApplyBackground(int index);

  void OnSoundClick();
  void ChangeDrawModeKlondike(int mode);
  void OnCardPackClick();
  void OnCardFaceClick();
  void OnBackGroundClick();
  void OnBackClick();
};

// One item of a chooser: its picture's index and its check mark.
class CardBackValue final : public engine::Component {
 public:
  int IndexCard = 0;
  engine::Ref<engine::GameObject> BlockCard;
  engine::Ref<engine::Image> CardBack;
  void IsCheckedCard(bool on);
};

class SoluteSceneManager;
enum class ChooserKind;

// What sets one chooser apart: which it is, the stored key of its choice,
// and the manager's setter that stores it and route that shows it.
struct ChooserChoice {
  ChooserKind kind;
  const char* storedKey;
  void (SoluteSceneManager::*store)(int index);
  void (SoluteSceneManager::*apply)(int index);
};

// What the three choosers share; each stores and applies its choice as its
// ChooserChoice says.
class ChooserController : public engine::Component {
 public:
  explicit ChooserController(const ChooserChoice& choice) : choice_(choice) {}

  std::vector<std::shared_ptr<engine::Sprite>> CardBack;
  engine::Ref<engine::RectTransform> ParentItemCardBack;
  // Makes one item under the parent; the scene's template.
  std::function<CardBackValue&(engine::RectTransform& parent, int index)> TemplateCardBack;
  std::vector<CardBackValue*> CardBackItemController;
  engine::Ref<engine::CanvasGroup> CardBackController;
  int PreCardBack = 0;
  bool IsPlayGame = false;

  void Start() override;
  ChooserKind kind() const { return choice_.kind; }
  void ShowChooser(bool isplaygame);
  void HideChooser();
  bool IsShown() const;
  void OnCardBackClick(CardBackValue* cardItem);
  void OnBackClick();

 private:
  int Stored() const;
  ChooserChoice choice_;
};

class CardPackController final : public ChooserController {
 public:
  CardPackController();
  void ShowCardPack(bool isplaygame) { ShowChooser(isplaygame); }
  void HideCardPack() { HideChooser(); }
};

class CardFaceController final : public ChooserController {
 public:
  CardFaceController();
  void ShowCardPack(bool isplaygame) { ShowChooser(isplaygame); }
  void HideCardPack() { HideChooser(); }
};

class BackGroundController final : public ChooserController {
 public:
  BackGroundController();
  void ShowBG(bool isplaygame) { ShowChooser(isplaygame); }
  void HideBG() { HideChooser(); }
};

}  // namespace cards
