/*
 * Holds one set of hooks per game index in a fixed table, empty until set.
 */
#include "shell/game_hooks.h"

#include <array>
#include <string>

#include "engine/log/log.h"

namespace shell {
namespace {

constexpr int kGames = 14;

std::array<GameHooks, kGames>& Table() {
  static std::array<GameHooks, kGames> table;
  return table;
}

}  // namespace

void SetGameHooks(int index, GameHooks hooks) {
  if (index < 0 || index >= kGames) {
    engine::Log::Error("SetGameHooks: there is no game " + std::to_string(index));
    return;
  }
  Table()[static_cast<size_t>(index)] = std::move(hooks);
}

const GameHooks& GetGameHooks(int index) {
  // Static, so the returned reference stays valid.
  static const GameHooks kNone;
  if (index < 0 || index >= kGames) return kNone;
  // Refers into the table itself: a later SetGameHooks or ClearGameHooks changes what the caller
  // sees.
  return Table()[static_cast<size_t>(index)];
}

void ClearGameHooks() { Table() = {}; }

}  // namespace shell
