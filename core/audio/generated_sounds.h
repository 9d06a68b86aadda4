#pragma once
// Short interface sounds made in code, for scenes that have no recorded ones.

#include <memory>

namespace engine {
class AudioClip;
}

namespace UniAudio::GeneratedSounds {

// A short high blip for buttons.
std::shared_ptr<engine::AudioClip> ButtonClick();
// A soft pop for pick-ups and taps.
std::shared_ptr<engine::AudioClip> Pop();
// A brighter chime for success.
std::shared_ptr<engine::AudioClip> Chime();

}  // namespace UniAudio::GeneratedSounds
