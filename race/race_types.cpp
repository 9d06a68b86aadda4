/*
 * Gives fixed text for race enumeration values.
 */
#include "race/race_types.h"

namespace race {

const char* GameModeName(GameMode mode) { return mode == GameMode::fixedLap ? "fixedLap" : "battleRoyale"; }

namespace GameUI {
const char* StoreItemTypeName(StoreItemType type) {
  switch (type) {
    case StoreItemType::Tshirt: return "Tshirt";
    case StoreItemType::Animation: return "Animation";
    case StoreItemType::Character: return "Character";
  }
  // Reached only by a value outside the enumeration, which then takes the T-shirt tab's name.
  return "Tshirt";
}
}  // namespace GameUI

}  // namespace race
