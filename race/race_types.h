#pragma once
// The race's shared enumerations.
#include "engine/math/math.h"

namespace race {

using engine::Vector3;

// The mode of a race; reached as RunS2GameManager::GameMode.
enum class GameMode { battleRoyale = 0, fixedLap = 1 };

// States 0 to 3 are the free states in which a runner moves under its own forces.
enum class PlayerState {
  OnGround = 0,
  OnAir = 1,
  ClimbingUp = 2,
  ClimbingDown = 3,
  OnZipline = 4,
  OnPole = 5,
  OnLadder = 6,
  OnRope = 7,
  OnSwing = 8,
  OnRamp = 9,
  OnAirBoots = 10,
};

inline bool IsFreeState(PlayerState s) { return static_cast<int>(s) <= 3; }

enum class UserActionOnFinish { Nothing = 0, TryAgain = 1, Exit = 2, NextLevel = 3, CompleteSeason = 4 };

enum class GameFinishState { Failed = 0, LevelCompleted = 1, SeasonCompleted = 2 };

enum class LevelGoldType { None = 0, Normal = 1, Bonus = 2 };

const char* GameModeName(GameMode mode);

namespace GameUI {
// The cosmetics store's tabs; their names build the store's stored keys.
enum class StoreItemType { Tshirt = 0, Animation = 1, Character = 2 };
const char* StoreItemTypeName(StoreItemType type);
}  // namespace GameUI

}  // namespace race
