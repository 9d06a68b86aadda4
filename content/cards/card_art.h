#pragma once
// The card game's pictures, drawn in code: 52 faces per face set in value
// order (spades and clubs black, hearts and diamonds red), card backs, the
// slot placeholder, the hint border and the small interface icons. Each is
// drawn once a process, on first use, and shared by every visit to the scene.

#include <memory>
#include <vector>

#include "engine/render/sprite.h"

namespace card_art {

inline constexpr int kFaceSets = 2;
inline constexpr int kBacks = 3;

// kFaceSets * 52 faces: set s, value v at s * 52 + v.
const std::vector<std::shared_ptr<engine::Sprite>>& Faces();
const std::vector<std::shared_ptr<engine::Sprite>>& Backs();
// One face drawn afresh: the rank and corner letters in the engine's bold
// face, the suits as shapes. Set 0 has one large suit in the middle, set 1
// the rank large in the middle on cream paper.
std::shared_ptr<engine::Sprite> DrawFace(int set, int value);
std::shared_ptr<engine::Sprite> Placeholder();
std::shared_ptr<engine::Sprite> HintBorder();
std::shared_ptr<engine::Sprite> Star();
std::shared_ptr<engine::Sprite> CheckOn();
std::shared_ptr<engine::Sprite> CheckOff();
// Round switch pictures for the sound button.
std::shared_ptr<engine::Sprite> SoundOn();
std::shared_ptr<engine::Sprite> SoundOff();

}  // namespace card_art
