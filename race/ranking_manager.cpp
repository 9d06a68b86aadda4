/*
 * Keeps the on-screen standings in step with the race by filling each row with the runner whose
 * rank matches its position. The ranking manager asks the game manager for the runners and the
 * live count, and each row guards itself: once marked eliminated or finished, it ignores further
 * standings. Those marks last until the rows are reset, so a reset has to come before a new race's
 * standings.
 */
#include "race/ranking_manager.h"

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "race/controller.h"
#include "race/run_s2_game_manager.h"
#include "core/layout/text_fit.h"

namespace race {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void RankItem::ResetItem() {
  Show(lastPlayerImage, false);
  Show(eliminatedRed, false);
  Show(outlineGo, false);
  isEliminated = false;
  discardUpdate = false;
  lastPlayerID = -1;
}

void RankItem::SetPlayer(int index, Controller& player, bool isLastPlayer) {
  if (isEliminated || discardUpdate || lastPlayerID == player.playerID) return;
  lastPlayerID = player.playerID;
  if (playerName) {
    ShowText(std::to_string(index) + ". " + player.playerName);
    playerName->SetColor(player.isAIPlayer ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
  }
  Show(outlineGo, !player.isAIPlayer);
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  if (manager && manager->gameMode == GameMode::battleRoyale) Show(lastPlayerImage, isLastPlayer);
}

void RankItem::EliminatePlayer() {
  Show(eliminatedRed, true);
  Show(lastPlayerImage, false);
  isEliminated = true;
}

void RankItem::PlayerFinished(int rank, const std::string& name) {
  discardUpdate = true;
  ShowText(std::to_string(rank) + ". " + name);
}

void RankItem::ShowText(const std::string& text) {
  if (engine::Text* label = playerName.get()) core::FitTextToLabel(*label, text, nameSize, core::TextFit::OneLine);
}

RankItem* RankingManager::Row(int index) const {
  // An out-of-range place and an unset row both come back as null, so callers test one pointer.
  if (index < 0 || index >= static_cast<int>(rankItems.size())) return nullptr;
  return rankItems[static_cast<size_t>(index)].get();
}

void RankingManager::ResetRanking() {
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  const int active = manager ? manager->GetActivePlayerCount() : 0;
  for (int i = 0; i < static_cast<int>(rankItems.size()); ++i) {
    RankItem* row = Row(i);
    if (!row) continue;
    row->ResetItem();
    // With three active runners the first three rows show; a lone runner has no standings, so the
    // rows are hidden.
    row->gameObject().SetActive(i < active && active > 1);
  }
}

void RankingManager::SetRanking() {
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return;
  players.clear();
  const int live = manager->GetLivePlayerCount();
  for (Controller* c : manager->GetActivePlayers()) {
    players.emplace_back(c);
    // A place beyond the rows has none to show.
    if (c->playerRank >= 1)
      if (RankItem* row = Row(c->playerRank - 1)) row->SetPlayer(c->playerRank, *c, c->playerRank == live);
  }
}

void RankingManager::PlayerFinished(Controller& player, int rank) {
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  const int live = manager ? manager->GetLivePlayerCount() : 0;
  if (RankItem* row = Row(rank - 1)) {
    // SetPlayer has to come first: it sets the colour and outline, and would return at once after
    // the row's PlayerFinished sets discardUpdate.
    row->SetPlayer(rank, player, rank == live);
    row->PlayerFinished(rank, player.playerName);
  }
}

void RankingManager::EliminatePlayer() {
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  // The live count, used as a zero-based index, gives the row just past the live runners: with
  // four left, Row(4) is fifth place. The count must already leave out the eliminated runner.
  // Without a manager, -1 finds no row.
  if (RankItem* row = Row(manager ? manager->GetLivePlayerCount() : -1)) row->EliminatePlayer();
}

}  // namespace race
