#pragma once
// Every sound of the game plays through here, so the stored sound switch
// ("IsSfxOn") decides whether it is heard: off, nothing plays at all.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/object.h"

namespace painting {

bool GameSoundOn();
// The one-shot player's source, or none while the switch is off.
engine::Ref<engine::AudioSource> PlayGameSound(const std::shared_ptr<engine::AudioClip>& clip);

}  // namespace painting
