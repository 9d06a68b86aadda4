#pragma once
// The card game's seven short sounds, made in code, in the sound player's
// clip order: 0 card sort, 1 wrong, 2 win, 3 lose, 4 button, 5 auto-finish offer, 6 hint.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace card_sounds {

std::vector<std::shared_ptr<engine::AudioClip>> Clips();

}  // namespace card_sounds
