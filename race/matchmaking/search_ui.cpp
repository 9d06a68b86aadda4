/*
 * Runs the search screen: StartForSearching pairs slots with runners, lines them up, shows the
 * local player in slot 0 and starts a coroutine that names the other slots one by one. Each named
 * slot also moves the loading bar's target, and Update carries the bar there frame by frame. When
 * the last slot is named, the stored callback is called once. A run number ties each coroutine to
 * its search, so starting a new search makes an older one stop at its next check.
 */
#include "race/matchmaking/search_ui.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "race/controller.h"
#include "race/matchmaking/name_table.h"
#include "race/run_s2_game_manager.h"
#include "race/screens/main_menu_ui.h"
#include "race/screens/ui_manager_new.h"
#include "race/texts/multi_language_control.h"
#include "race/texts/race_text_keys.h"
#include "core/layout/text_fit.h"

namespace race::GameUI {

void SearchingPlayer::SetPlayer(const std::string& pName) {
  shownName_ = pName;
  Controller* runner = playerMotor.get();
  const bool computer = runner && runner->isAIPlayer;
  if (engine::Text* t = playerName.get()) {
    if (nameSize > 0)
      core::FitTextToLabel(*t, pName, nameSize, core::TextFit::Wrapped);
    else
      t->SetText(pName);
    t->SetColor(computer ? opponentNameColor : playerNameColor);
  }
  // The runner takes the name too, and its own active character decides which model the slot
  // shows. A slot without a runner falls back to the first character in its list.
  if (runner) {
    runner->SetPlayer(pName);
    SetActiveCharacter(runner->GetActiveCharacterId());
  } else if (!characters.empty()) {
    SetActiveCharacter(characters.front().id);
  }
}

void SearchingPlayer::ResetPlayer() {
  for (Character& c : characters)
    if (engine::GameObject* m = c.model.get()) m->SetActive(false);
  shownName_.clear();
  if (engine::Text* t = playerName.get()) t->SetText("");
}

// Exactly the models with this id are switched on, so an id that is not in the list leaves the
// slot without a visible model.
void SearchingPlayer::SetActiveCharacter(int charId) {
  for (Character& c : characters)
    if (engine::GameObject* m = c.model.get()) m->SetActive(c.id == charId);
}

void SearchUi::Awake() {
  if (engine::Image* bar = loadingBar.get()) {
    _loadingBarFullLength = bar->rectTransform().sizeDelta().x;
    SetBarWidth(0);
  }
}

void SearchUi::Start() {
  // Awake has normally measured the bar and then set its width to 0, so measuring again here would
  // lose the full length. The bar is read only if no length is known yet.
  if (_loadingBarFullLength <= 0)
    if (engine::Image* bar = loadingBar.get()) _loadingBarFullLength = bar->rectTransform().sizeDelta().x;
  _tipsForBattleRoyalMode = {MultiLanguageControl::GetText("lastManTip1"), MultiLanguageControl::GetText("genericTip1"),
                             MultiLanguageControl::GetText("genericTip2")};
  _tipsForFixedLapMode = {ReplaceAll(MultiLanguageControl::GetText("classicModeTip1"), "*", "3"),
                          MultiLanguageControl::GetText("genericTip1"), MultiLanguageControl::GetText("genericTip2")};
  SetBarWidth(0);
}

void SearchUi::SetBarWidth(float width) {
  if (engine::Image* bar = loadingBar.get()) {
    engine::RectTransform& rect = bar->rectTransform();
    rect.SetSizeDelta({width, rect.sizeDelta().y});
  }
}

void SearchUi::Update() {
  // The check comes before Advance, so the frame that completes a growth still writes the final
  // width; after that the bar is left alone.
  if (growth_.running()) SetBarWidth(growth_.Advance(engine::Time::deltaTime()));
}

void SearchUi::Show(bool value) {
  UiPanelBase::Show(value);
  if (!value) return;
  RunS2GameManager* manager = RunS2GameManager::Instance();
  const bool royale = manager && manager->GetCurrentGameMode() == GameMode::battleRoyale;
  const std::string title = MultiLanguageControl::GetText(royale ? "lastManStanding" : "classicMode");
  if (engine::Text* t = titleText.get()) t->SetText(title);
  if (engine::Text* t = titleTextUnderlay.get()) t->SetText(title);
  if (engine::Text* t = titleImageText.get()) t->SetText(title);
  if (engine::Image* image = titleImage.get()) image->SetSprite(royale ? battleRoyaleTitle : classicModeTitle);
  const std::vector<std::string>& tips = royale ? _tipsForBattleRoyalMode : _tipsForFixedLapMode;
  if (engine::Text* t = tipText.get(); t && !tips.empty())
    t->SetText(tips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))]);
  // English shows the title as an image, other languages as text. The texts are filled in above
  // either way.
  const bool english = MultiLanguageControl::CurrentLanguage() == Languages::EN;
  if (engine::Text* t = titleText.get()) t->gameObject().SetActive(!english);
  if (engine::Text* t = titleTextUnderlay.get()) t->gameObject().SetActive(!english);
  if (engine::Image* image = titleImage.get()) image->gameObject().SetActive(english);
}

// The result is at least 1, even without a manager or slots, so callers can divide by it. It is
// also capped at the number of slots when there are some.
int SearchUi::PlayerCount() const {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  const int n = manager ? manager->activePlayerCount : 1;
  return std::clamp(n, 1, std::max(static_cast<int>(players.size()), 1));
}

void SearchUi::SetSearchingPlayerCount() {
  const int n = PlayerCount();
  for (size_t i = 0; i < players.size(); ++i)
    if (SearchingPlayer* slot = players[i].get()) slot->gameObject().SetActive(static_cast<int>(i) < n);
}

// Only slots active in the hierarchy are placed, so SetSearchingPlayerCount has to run first.
// Three slots 2.5 apart are put at 0, 2.5 and 5, then shifted by -2.5 to stand at -2.5, 0 and 2.5.
// With maxLineUpSpan at 4 the spacing would shrink to 2.
void SearchUi::SetActivePlayerPositions() {
  std::vector<engine::RectTransform*> active;
  for (const auto& p : players)
    if (SearchingPlayer* slot = p.get(); slot && slot->gameObject().activeInHierarchy())
      if (auto* rect = slot->gameObject().GetComponent<engine::RectTransform>()) active.push_back(rect);
  if (active.empty()) return;
  // Slots stand side by side, centred on the platform; each search starts from the same line-up.
  float space = spaceBetweenCharacters;
  if (maxLineUpSpan > 0 && active.size() > 1)
    space = std::min(space, maxLineUpSpan / static_cast<float>(active.size() - 1));
  for (size_t i = 0; i < active.size(); ++i)
    active[i]->SetAnchoredPosition({space * static_cast<float>(i), active[i]->anchoredPosition().y});
  const float shift = -(active.back()->anchoredPosition().x - active.front()->anchoredPosition().x) / 2;
  for (engine::RectTransform* rect : active)
    rect->SetAnchoredPosition({rect->anchoredPosition().x + shift, rect->anchoredPosition().y});
}

void SearchUi::SetLocalPlayer() {
  if (!players.empty())
    if (SearchingPlayer* slot = players[0].get()) {
      UiManagerNew* ui = UiManagerNew::Instance();
      MainMenuUi* menu = ui ? ui->mainMenuUi.get() : nullptr;
      RunS2GameManager* manager = RunS2GameManager::Instance();
      slot->SetPlayer(menu ? menu->GetUserName() : manager ? manager->GetPlayerName() : std::string());
    }
  // The local player already counts as found, so the bar starts at one share: with 4 runners and a
  // full length of 400 it starts at 100.
  const float start = _loadingBarFullLength / static_cast<float>(PlayerCount());
  growth_.Reset(start);
  SetBarWidth(start);
}

void SearchUi::StartForSearching(std::function<void()> callback) {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (manager) {
    const std::vector<Controller*> runners = manager->GetAllPlayers();
    // Slot i gets runner i, but a slot that already has a runner keeps it.
    for (size_t i = 0; i < players.size() && i < runners.size(); ++i)
      if (SearchingPlayer* slot = players[i].get(); slot && !slot->playerMotor) slot->playerMotor = runners[i];
  }
  SetSearchingPlayerCount();
  SetActivePlayerPositions();
  // All slots are cleared before SetLocalPlayer fills slot 0, so names from an earlier search are
  // gone while the new ones arrive.
  for (const auto& p : players)
    if (SearchingPlayer* slot = p.get()) slot->ResetPlayer();
  _searchFinished = std::move(callback);
  SetLocalPlayer();
  searching_ = true;
  StartCoroutine(SetOtherPlayers(++run_));
}

engine::Routine SearchUi::SetOtherPlayers(int run) {
  co_await engine::WaitForEndOfFrame();
  nameIndexes.clear();
  const int n = PlayerCount();
  for (int i = 1; i < n; ++i) {
    const float w = RunS2GameManager::DEVELOPMENT_MODE() ? 0.0f : engine::Random::Range(0.3f, 0.5f);
    // Slot i aims at share i + 1 of n: with n = 4 the targets are 1/2, 3/4 and the full length.
    // Slots follow each other after 0.1 s, sooner than a growth of 0.3 to 0.5 s ends, so each new
    // aim usually takes over a running growth.
    growth_.Retarget(_loadingBarFullLength * static_cast<float>(i + 1) / static_cast<float>(n), w);
    // A growth of zero length is never running, so Update would not write this width.
    if (w <= 0) SetBarWidth(growth_.width());
    co_await engine::WaitForSeconds(0.1f);
    if (run != run_) co_return;
    if (i < static_cast<int>(players.size()))
      if (SearchingPlayer* slot = players[static_cast<size_t>(i)].get()) slot->SetPlayer(GetRandomName());
  }
  co_await engine::WaitForSeconds(0);
  if (run != run_) co_return;
  searching_ = false;
  // The callback is moved out before it is called, so it may start another search and store a new
  // callback without that one being cleared here.
  std::function<void()> done = std::move(_searchFinished);
  _searchFinished = nullptr;
  if (done) done();
}

std::string SearchUi::GetRandomName() {
  return DrawName(NameTable::Names(), nameIndexes, [](int n) { return engine::Random::Range(0, n); });
}

// Finishes a search after two seconds without naming slots or moving the bar. It takes the same
// stored callback as SetOtherPlayers, so whichever gets there first calls it.
engine::Routine SearchUi::FakeSearching() {
  co_await engine::WaitForSeconds(2);
  std::function<void()> done = std::move(_searchFinished);
  _searchFinished = nullptr;
  if (done) done();
}

}  // namespace race::GameUI
