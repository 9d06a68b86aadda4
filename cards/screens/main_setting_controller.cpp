/*
 * Drives the settings panel and the appearance choosers that open from it. The panel redraws its
 * sound and draw mode pictures each time it shows. An entry hides the panel and asks the scene
 * manager for the chooser of one kind; the chooser's back click hides it and has the manager bring
 * the settings back. The flag for having come from a game travels through each step, so the final
 * back click returns to the panel the player left. One chooser class serves cards, faces and
 * backgrounds because it calls the manager through member pointers.
 */
#include "cards/screens/main_setting_controller.h"

#include <algorithm>

#include "cards/screens/panel.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/audio_controller.h"
#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/object/game_object.h"

namespace cards {

namespace {
SoluteSceneManager* Manager() { return SoluteSceneManager::instance; }

void SetSprite(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::Image* i = image.get()) i->SetSprite(sprite);
}
}  // namespace

void MainSettingController::Awake() { Instance = this; }

void MainSettingController::OnDestroy() {
  core::ReleaseStaticInstance(Instance, *this);
}

// The flag is kept until the back click or a chooser entry passes it on to the manager.
void MainSettingController::ShowMainSetting(bool isplaygame) {
  IsPlayGame = isplaygame;
  solute_panel::Show(MainSetting.get());
  CheckSound();
  CheckUiModeKlondike();
}

void MainSettingController::HideMainSetting() { solute_panel::Hide(MainSetting.get(), {5000, 0, 0}); }

bool MainSettingController::IsShown() const { return solute_panel::IsShown(MainSetting.get()); }

void MainSettingController::CheckSound() {
  SetSprite(SoundBtn, SoluteSoundManager::IsOnAudio() ? SoundOn : SoundOff);
  if (engine::Text* label = SoundLabel.get()) label->SetText(SoluteSoundManager::IsOnAudio() ? "Sound: on" : "Sound: off");
  // Runs on every check, so showing the panel also brings the sound in line with the stored
  // switch.
  SoluteSoundManager::Apply();
}

void MainSettingController::CheckUiModeKlondike() {
  // Without a manager the panel shows draw one, the same fallback a new game uses.
  const bool one = !Manager() || Manager()->GetGameMode() == 1;
  SetSprite(OneDrawKlon, one ? Checked : Uncheck);
  SetSprite(ThreeDrawKlon, one ? Uncheck : Checked);
}

void MainSettingController::ApplyBackground(int index) {
  engine::Camera* camera = TableCamera.get();
  if (!camera || Backgrounds.empty()) return;
  // An index out of range takes the nearest end: with three colours, 7 becomes 2 and -1 becomes 0.
  // The empty list has returned above, since the upper bound would be -1.
  camera->SetBackgroundColor(Backgrounds[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(Backgrounds.size()) - 1))]);
}

void MainSettingController::OnSoundClick() {
  AudioController::Button();
  if (SoluteSoundManager* sound = SoluteSoundManager::instance) sound->OnOffSound();
  CheckSound();
}

void MainSettingController::ChangeDrawModeKlondike(int mode) {
  AudioController::Button();
  if (SoluteSceneManager* manager = Manager()) manager->SetGameMode(mode);
  CheckUiModeKlondike();
}

namespace {
// Leaves the settings for one chooser. The card back and background entries
// play the button sound before and after hiding; the face entry plays none.
void OpenChooser(MainSettingController& settings, ChooserKind kind, bool clicks) {
  if (clicks) AudioController::Button();
  settings.HideMainSetting();
  if (clicks) AudioController::Button();
  if (SoluteSceneManager* manager = Manager()) manager->OpenChooser(kind, settings.IsPlayGame);
}
}  // namespace

void MainSettingController::OnCardPackClick() { OpenChooser(*this, ChooserKind::CardBack, true); }

void MainSettingController::OnCardFaceClick() { OpenChooser(*this, ChooserKind::CardFace, false); }

void MainSettingController::OnBackGroundClick() { OpenChooser(*this, ChooserKind::Background, true); }

void MainSettingController::OnBackClick() {
  AudioController::Button();
  if (SoluteSceneManager* manager = Manager()) manager->CloseSettings(IsPlayGame);
  else HideMainSetting();
}

void CardBackValue::IsCheckedCard(bool on) {
  if (engine::GameObject* mark = BlockCard.get()) mark->SetActive(on);
}

void ChooserController::Start() {
  engine::RectTransform* parent = ParentItemCardBack.get();
  // Without a parent or a template no items are made; the list stays empty and the range test
  // below skips the mark.
  if (parent && TemplateCardBack)
    for (size_t i = 0; i < CardBack.size(); ++i) {
      CardBackValue& item = TemplateCardBack(*parent, static_cast<int>(i));
      // The index is the picture's place in the list. A click stores this number, and Start looks
      // the item up by it the next time.
      item.IndexCard = static_cast<int>(i);
      if (engine::Image* image = item.CardBack.get()) image->SetSprite(CardBack[i]);
      item.IsCheckedCard(false);
      CardBackItemController.push_back(&item);
    }
  PreCardBack = Stored();
  // A stored index beyond the pictures leaves every mark off.
  if (PreCardBack >= 0 && PreCardBack < static_cast<int>(CardBackItemController.size()))
    CardBackItemController[static_cast<size_t>(PreCardBack)]->IsCheckedCard(true);
}

void ChooserController::ShowChooser(bool isplaygame) {
  IsPlayGame = isplaygame;
  solute_panel::Show(CardBackController.get());
}

void ChooserController::HideChooser() { solute_panel::Hide(CardBackController.get()); }

bool ChooserController::IsShown() const { return solute_panel::IsShown(CardBackController.get()); }

void ChooserController::OnCardBackClick(CardBackValue* cardItem) {
  AudioController::Button();
  if (!cardItem) return;
  // The old mark goes off before the new one goes on, so a click on the item already chosen leaves
  // it marked.
  if (PreCardBack >= 0 && PreCardBack < static_cast<int>(CardBackItemController.size()))
    CardBackItemController[static_cast<size_t>(PreCardBack)]->IsCheckedCard(false);
  cardItem->IsCheckedCard(true);
  PreCardBack = cardItem->IndexCard;
  if (SoluteSceneManager* manager = Manager()) {
    (manager->*choice_.store)(PreCardBack);
    (manager->*choice_.apply)(PreCardBack);
  }
}

void ChooserController::OnBackClick() {
  AudioController::Button();
  HideChooser();
  if (SoluteSceneManager* manager = Manager()) manager->CloseChooser(IsPlayGame);
}

int ChooserController::Stored() const {
  // Without a manager the first picture counts as chosen, as it does when nothing is stored.
  return Manager() ? DataStorage().GetValue(choice_.storedKey, 0) : 0;
}

namespace {
using M = SoluteSceneManager;
// Each entry must pair the key with the setter that writes it, because Start reads the choice back
// under that key.
constexpr ChooserChoice kCardBack{ChooserKind::CardBack, M::CARD_BACK, &M::SetCardBack, &M::ApplyCardBack};
constexpr ChooserChoice kCardFace{ChooserKind::CardFace, M::CARD_FACE, &M::SetCardFace, &M::ApplyCardFace};
constexpr ChooserChoice kBackground{ChooserKind::Background, M::BACK_GROUND, &M::SetBackGround, &M::ApplyBackground};
}  // namespace

CardPackController::CardPackController() : ChooserController(kCardBack) {}
CardFaceController::CardFaceController() : ChooserController(kCardFace) {}
BackGroundController::BackGroundController() : ChooserController(kBackground) {}

}  // namespace cards
