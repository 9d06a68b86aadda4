#pragma once
// The card game's sound effects through one audio source (clips from the scene):
// 0 card sort, 1 wrong, 2 win, 3 lose, 4 button, 5 auto-finish offer, 6 hint.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace cards {

class AudioController final : public engine::Component {
 public:
  static inline engine::Ref<AudioController> instance;
  engine::Ref<engine::AudioSource> m_Control;
  std::vector<std::shared_ptr<engine::AudioClip>> Clip;
  bool isMute = false;

  void Awake() override;
  void OnDestroy() override;

  void PlaySoundSortCard();
  void PlaySoundWrong();
  void PlayWinGame(bool on) { OneShot(2, on); }
  void PlayLoseGame(bool on) { OneShot(3, on); }
  void PlayButton(bool on) { OneShot(4, on); }
  void PlayAutoWin(bool on) { OneShot(5, on); }
  void PlayShowHint(bool on) { OneShot(6, on); }
  void Mute(bool mute);

  // Through the instance, quiet when the scene has none.
  static void Sort() {
    if (instance) instance->PlaySoundSortCard();
  }
  static void Button() {
    if (instance) instance->PlayButton(true);
  }

 private:
  void OneShot(int clip, bool on);
};

}  // namespace cards
