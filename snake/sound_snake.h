#pragma once
// The game's sound component: the ball-hit and pickup effects through three
// overlapping copies each, and single effects and music the scene may start.

#include "core/audio/sound_bank.h"

// Overlapping effect numbers used by the game: 0 ball hit, 1 pickup. Single
// effects play beside each other. The tables and operations are the shared
// sound bank's.
class SoundSnake final : public core::NamedSoundBank<SoundSnake> {
 public:
  SoundSnake() : NamedSoundBank(core::SingleEffects::LeaveOthersPlaying) {}
};
