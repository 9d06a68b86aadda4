/*
 * Plays background tracks and effects by their index in the scene's tables. Start has to run
 * before effects can sound, since it fills the source lists that the effect methods index: three
 * copies for each overlapping effect and one entry for each single effect. SoundMusic gates new
 * tracks and SoundSfx new effects, but neither stops what is already playing.
 */
#include "race/sound/sound.h"

#include "engine/object/game_object.h"
#include "engine/random/random.h"

namespace race {

void Sound::Awake() { instance_ = this; }

void Sound::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

engine::AudioSource* Sound::SourceOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* go = object.get();
  return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

void Sound::Start() {
  MAXFXLOOP = 3;
  for (const auto& templ : SoundFXMulty) {
    // A missing template still gets its three silent copies, because PlaySoundFXLoop finds an
    // effect by position and a gap would shift all later ones.
    engine::AudioSource* source = SourceOf(templ);
    for (int copy = 0; copy < MAXFXLOOP; ++copy) {
      engine::GameObject& go = engine::GameObject::Create(templ ? templ->name() + "_" + std::to_string(copy) : "FX", transform());
      engine::AudioSource& s = go.AddComponent<engine::AudioSource>();
      if (source) {
        s.SetClip(source->clip());
        s.SetVolume(source->volume());
        s.SetPitch(source->pitch());
      }
      s.SetPlayOnAwake(false);
      SoundFXLoop_.emplace_back(&go);
      SourceFXLoop_.emplace_back(&s);
    }
  }
  // Entries without a source are kept as null, so the indices match SoundFXSingle.
  for (const auto& single : SoundFXSingle) SourceSFX_.emplace_back(SourceOf(single));
}

void Sound::PlaySoundBG(int index) {
  if (!SoundMusic || index < 0 || index >= static_cast<int>(SoundBG.size())) return;
  engine::AudioSource* wanted = SourceOf(SoundBG[static_cast<size_t>(index)]);
  // Asking for the track already playing leaves it running instead of starting it over.
  if (!wanted || wanted->isPlaying()) return;
  SoundBGALLStop();
  wanted->Play();
}

void Sound::SoundBGALLStop() {
  for (const auto& bg : SoundBG)
    if (engine::AudioSource* s = SourceOf(bg)) s->Stop();
}

void Sound::SoundBGStop(int index) {
  if (index < 0 || index >= static_cast<int>(SoundBG.size())) return;
  if (engine::AudioSource* s = SourceOf(SoundBG[static_cast<size_t>(index)])) s->Stop();
}

void Sound::PlaySoundFXLoop(int index) {
  if (!SoundSfx || index < 0) return;
  for (int copy = 0; copy < MAXFXLOOP; ++copy) {
    // Copies lie side by side: effect 2 owns slots 6, 7 and 8. The first idle one plays; if all
    // three are busy, the request is dropped.
    const size_t at = static_cast<size_t>(index * MAXFXLOOP + copy);
    if (at >= SourceFXLoop_.size()) return;
    engine::AudioSource* s = SourceFXLoop_[at].get();
    if (s && !s->isPlaying()) {
      s->Play();
      return;
    }
  }
}

void Sound::PlaySoundFX(int index) {
  if (!SoundSfx || index < 0 || index >= static_cast<int>(SourceSFX_.size())) return;
  // This stops the wanted effect as well, so asking for it again restarts it.
  SoundSFXALLStop();
  if (engine::AudioSource* s = SourceSFX_[static_cast<size_t>(index)].get()) s->Play();
}

void Sound::SoundSFXALLStop() {
  for (const auto& s : SourceSFX_)
    if (engine::AudioSource* source = s.get()) source->Stop();
}

void Sound::PlayRandom(int from, int to) {
  // Scenes with fewer single effects than the ranges name play from what they have.
  const int count = static_cast<int>(SourceSFX_.size());
  if (count == 0) return;
  const int index = engine::Random::Range(from, to);
  // An index past the end wraps: with 4 effects, a draw of 6 plays number 2.
  PlaySoundFX(index < count ? index : index % count);
}

// The effects switch is read before the wait and the index checked after it. Unlike PlaySoundFX,
// this cuts no other effect and does nothing if its own is still playing.
engine::Routine Sound::PlaySoundFXdelay(int index, float delay) {
  if (!SoundSfx) co_return;
  co_await engine::WaitForSeconds(delay);
  if (index < 0 || index >= static_cast<int>(SourceSFX_.size())) co_return;
  if (engine::AudioSource* s = SourceSFX_[static_cast<size_t>(index)].get(); s && !s->isPlaying()) s->Play();
}

void Sound::PlaySoundFXDelayTime(int index) { StartCoroutine(PlaySoundFXdelay(index, 0.5f)); }

}  // namespace race
