#pragma once
// The race's sound player: background tracks (one at a time), effects that
// may overlap (three copies each) and single effects that cut each other
// short. The tables and operations are the shared sound bank's.

#include "core/audio/sound_bank.h"

namespace race {

class Sound final : public core::NamedSoundBank<Sound> {
 public:
  Sound() : NamedSoundBank(core::SingleEffects::CutEachOther) {}
};

}  // namespace race
