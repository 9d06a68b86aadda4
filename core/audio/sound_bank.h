#pragma once
// A game's own sound tables on one object: background tracks (one at a time),
// effects that may overlap (three copies each) and single effects. Both the
// race's `Sound` and the ball-snake's `SoundSnake` are this component under
// their own names; they differ only in whether a single effect cuts the
// others short.
//
//   class Sound final : public core::NamedSoundBank<Sound> {
//    public:
//     Sound() : NamedSoundBank(core::SingleEffects::CutEachOther) {}
//   };
//   if (Sound* s = Sound::Instance()) s->PlaySoundFXLoop(0);

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"

namespace core {

enum class SingleEffects {
  CutEachOther,        // playing one stops every single effect first
  LeaveOthersPlaying,  // one plays beside the others, unless it is already playing
};

class SoundBank : public engine::Component {
 public:
  // Copies made of every overlapping effect on the first frame.
  int MAXFXLOOP = 3;
  // Scene data: objects carrying an audio source each.
  std::vector<engine::Ref<engine::GameObject>> SoundFXMulty;
  std::vector<engine::Ref<engine::GameObject>> SoundFXSingle;
  std::vector<engine::Ref<engine::GameObject>> SoundBG;
  bool SoundMusic = true;
  bool SoundSfx = true;
  // Built on the first frame: the copies of the overlapping effects (effect i
  // owns 3i to 3i + 2), their sources, and the sources of the single effects.
  std::vector<engine::Ref<engine::GameObject>> SoundFXLoop;
  std::vector<engine::Ref<engine::AudioSource>> SourceFXLoop;
  std::vector<engine::Ref<engine::AudioSource>> SourceSFX;

  // An index outside the tables, or a call before the first frame, plays nothing.
  void PlaySoundBG(int index);
  void SoundBGALLStop();
  void SoundBGStop(int index);
  void PlaySoundFXLoop(int index);
  void PlaySoundFX(int index);
  void SoundSFXALLStop();
  void PlaySoundRight() { PlayRandom(0, 6); }
  void PlaySoundWrong() { PlayRandom(6, 13); }
  void PlaySoundTiep() { PlayRandom(13, 18); }
  // Waits `delay` seconds of scaled time, then plays single effect `index`
  // unless it is playing, leaving the others be; nothing when effects are off.
  engine::Routine PlaySoundFXdelay(int index, float delay);
  void PlaySoundFXDelayTime(int index, float delay = 0.5f);

  void Start() override;

 protected:
  explicit SoundBank(SingleEffects rule) : rule_(rule) {}

 private:
  void PlayRandom(int from, int to);
  static engine::AudioSource* SourceOf(const engine::Ref<engine::GameObject>& object);

  SingleEffects rule_;
};

// The bank under one name, with that name's own `Instance`: the last one created.
template <class Name>
class NamedSoundBank : public SoundBank {
 public:
  static Name* Instance() { return instance_.get(); }

  void Awake() override { instance_ = static_cast<Name*>(this); }

 protected:
  using SoundBank::SoundBank;

 private:
  static inline engine::Ref<Name> instance_;
};

}  // namespace core
