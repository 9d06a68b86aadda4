#pragma once
// The race's sound player: background tracks (one at a time), effects that
// may overlap (three copies each) and single effects (one at a time).

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"

namespace race {

class Sound : public engine::Component {
 public:
  static Sound* Instance() { return instance_.get(); }

  int MAXFXLOOP = 3;
  // Scene data: objects carrying an audio source each.
  std::vector<engine::Ref<engine::GameObject>> SoundFXMulty;
  std::vector<engine::Ref<engine::GameObject>> SoundFXSingle;
  std::vector<engine::Ref<engine::GameObject>> SoundBG;
  bool SoundMusic = true;
  bool SoundSfx = true;

  void PlaySoundBG(int index);
  void SoundBGALLStop();
  void SoundBGStop(int index);
  void PlaySoundFXLoop(int index);
  void PlaySoundFX(int index);
  void SoundSFXALLStop();
  void PlaySoundRight() { PlayRandom(0, 6); }
  void PlaySoundWrong() { PlayRandom(6, 13); }
  void PlaySoundTiep() { PlayRandom(13, 18); }
  engine::Routine PlaySoundFXdelay(int index, float delay);
  void PlaySoundFXDelayTime(int index);

  // The created copies of the overlapping effects: effect i owns 3i to 3i + 2.
  const std::vector<engine::Ref<engine::AudioSource>>& SourceFXLoop() const { return SourceFXLoop_; }
  const std::vector<engine::Ref<engine::AudioSource>>& SourceSFX() const { return SourceSFX_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayRandom(int from, int to);
  static engine::AudioSource* SourceOf(const engine::Ref<engine::GameObject>& object);

  static inline engine::Ref<Sound> instance_;
  std::vector<engine::Ref<engine::GameObject>> SoundFXLoop_;
  std::vector<engine::Ref<engine::AudioSource>> SourceFXLoop_;
  std::vector<engine::Ref<engine::AudioSource>> SourceSFX_;
};

}  // namespace race
