/*
 * Turns sound data into a play command. NextPlaySoundCommand has the sequence pick an entry, copy
 * it into the command or let a fallback sound fill it, and then add its own source name, layer and
 * master volume. A command's final volume is worked out later, when Volume walks the layer chain,
 * so layer changes made in between still count.
 */
#include "core/audio/sound_data.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/random/random.h"

namespace UniAudio {

namespace {

// Fallback sounds may name further fallbacks; scene data that loops back is
// stopped at this depth instead of recursing for ever.
constexpr int kMaxFallbackDepth = 16;
// Shared by all sequences: it counts the nested fallback calls now running and is back at 0 when
// the outermost returns. It is a plain int, so commands must be filled from one thread.
int g_fallbackDepth = 0;

}  // namespace

float SoundLayer::Volume() const {
  float total = 1;
  // Remembers the layers already multiplied in, so a loop A, B, A counts A and B once each and
  // then ends.
  std::vector<const SoundLayer*> visited;
  for (const SoundLayer* layer = this; layer; layer = layer->parent_.get()) {
    if (std::find(visited.begin(), visited.end(), layer) != visited.end()) {
      engine::Log::Error("SoundLayer " + name + ": its parent chain loops back to " + layer->name +
                         "; the chain is cut there");
      break;
    }
    visited.push_back(layer);
    total *= layer->volume_;
  }
  return total;
}

float PlaySoundCommand::Volume() const { return soundlayer ? volume * soundlayer->Volume() : volume; }

// The returned reference is to the one reused command, so the next call overwrites it; copy it to
// keep it.
PlaySoundCommand& Sound::NextPlaySoundCommand() {
  UpdatePlaySoundCommand(playSoundCommand);
  return playSoundCommand;
}

// Needs at least one entry, because the sequential case divides by the count;
// UpdatePlaySoundCommand checks this first.
int SoundSequence::PickIndex() {
  const int count = static_cast<int>(sounds.size());
  switch (sequenceType) {
    // With three entries, index 2 wraps round to 0.
    case ESoundSequenceType::Sequential: return (currentIndex_ + 1) % count;
    case ESoundSequenceType::Shuffle: {
      // A new order is drawn on first use, when the number of entries has changed and when the
      // cycle is used up. The empty test also catches the starting index of -1 before it is used.
      if (shuffledIndices_.empty() || static_cast<int>(shuffledIndices_.size()) != count ||
          currentShuffleIndex_ >= static_cast<int>(shuffledIndices_.size())) {
        std::vector<int> pool;
        for (int i = 0; i < count; ++i) pool.push_back(i);
        shuffledIndices_.clear();
        while (!pool.empty()) {
          const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
          shuffledIndices_.push_back(pool[static_cast<size_t>(at)]);
          // Removing the drawn index from the pool is what keeps an entry from coming up twice in
          // a cycle.
          pool.erase(pool.begin() + at);
        }
        currentShuffleIndex_ = 0;
      }
      return shuffledIndices_[static_cast<size_t>(currentShuffleIndex_++)];
    }
    case ESoundSequenceType::Random: return engine::Random::Range(0, count);
  }
  return 0;
}

void SoundSequence::UpdatePlaySoundCommand(PlaySoundCommand& command) {
  // The command is reused, so without these resets an empty sequence would leave the previous
  // play's clip in it.
  command.audioClip.reset();
  command.fallbackSoundAsset.reset();
  command.setAndPlay = false;
  command.loop = false;
  command.volume = 1;
  command.pitch = 1;
  command.audioSourceName.clear();

  if (sounds.empty()) {
    engine::Log::Warning("SoundSequence: no sound to play");
    return;
  }
  currentIndex_ = PickIndex();
  const PlaySoundCommand& chosen = sounds[static_cast<size_t>(currentIndex_)].sound;

  // A fallback counts only when the entry has no clip of its own.
  if (!chosen.audioClip && chosen.fallbackSoundAsset) {
    if (g_fallbackDepth >= kMaxFallbackDepth) {
      engine::Log::Error("SoundSequence: the fallback sounds loop back (" + chosen.fallbackSoundAsset->ToString() +
                         "); nothing plays");
    } else if (UniAudio::Sound* fallback = chosen.fallbackSoundAsset->Sound()) {
      ++g_fallbackDepth;
      // The fallback writes into the same command, its own master volume included.
      fallback->UpdatePlaySoundCommand(command);
      --g_fallbackDepth;
    }
  } else {
    command.audioClip = chosen.audioClip;
    command.volume = chosen.volume;
    command.setAndPlay = chosen.setAndPlay;
    command.audioSourceName = chosen.audioSourceName;
    command.loop = chosen.loop;
    command.pitch = chosen.pitch;
    command.soundlayer = chosen.soundlayer;
    command.fallbackSoundAsset.reset();
  }

  // Runs after the fallback, so names and layers it chose win and this sequence fills only the
  // gaps. Volumes multiply instead: a fallback's 0.8 under a master of 0.5 gives 0.4.
  if (!audioSourceName.empty() && command.audioSourceName.empty()) command.audioSourceName = audioSourceName;
  if (soundLayer && !command.soundlayer) command.soundlayer = soundLayer;
  command.volume *= masterVolume;
}

std::string SoundProperty::ToString() const {
  if (type == EPropertyType::ByName) return "[SoundProperty] Type : ByName Sound Name : " + soundName;
  return "[SoundProperty] Type : Asset Sound Asset : " + (soundAsset ? soundAsset->ToString() : std::string("null"));
}

}  // namespace UniAudio
