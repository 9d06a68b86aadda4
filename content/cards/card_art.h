#pragma once
// The card game's pictures, drawn in code: 52 faces per face set in value
// order (spades and clubs black, hearts and diamonds red), card backs, the
// slot placeholder, the hint border and the small interface icons.

#include <memory>
#include <vector>

#include "engine/render/sprite.h"

namespace card_art {

inline constexpr int kFaceSets = 2;
inline constexpr int kBacks = 3;

// kFaceSets * 52 faces: set s, value v at s * 52 + v.
std::vector<std::shared_ptr<engine::Sprite>> Faces();
std::vector<std::shared_ptr<engine::Sprite>> Backs();
std::shared_ptr<engine::Sprite> Placeholder();
std::shared_ptr<engine::Sprite> HintBorder();
std::shared_ptr<engine::Sprite> Star();
std::shared_ptr<engine::Sprite> CheckOn();
std::shared_ptr<engine::Sprite> CheckOff();
// Round switch pictures for the sound button.
std::shared_ptr<engine::Sprite> SoundOn();
std::shared_ptr<engine::Sprite> SoundOff();

}  // namespace card_art
