/*
 * Checks the stored sound switch before playing; without a player account the game is silent, and
 * a null clip gives an empty reference.
 */
#include "painting/flow/game_sound.h"

#include "core/audio/audio_player.h"
#include "painting/flow/player_account.h"

namespace painting {

bool GameSoundOn() { return PlayerAccount::HasInstance() && PlayerAccount::GetInstance()->IsSfxOn.Value(); }

engine::Ref<engine::AudioSource> PlayGameSound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || !GameSoundOn()) return {};
  return AudioPlayerHelper::Play(clip);
}

}  // namespace painting
