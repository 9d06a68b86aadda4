/*
 * Plays a game's sounds by index from tables of audio sources. Start turns the scene's objects
 * into those tables, and the play methods then look for an idle source at the given index. The two
 * switches, SoundMusic and SoundSfx, stop new sounds from starting but do not silence those
 * already playing.
 */
#include "core/audio/sound_bank.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/random/random.h"

namespace core {

namespace {
// The sign is tested before the cast, since -1 as a size_t would be a huge number.
bool Within(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }
}  // namespace

engine::AudioSource* SoundBank::SourceOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* go = object.get();
  return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

void SoundBank::Start() {
  // Overrides a value set in the scene, so the slots built here match the arithmetic in
  // PlaySoundFXLoop.
  MAXFXLOOP = 3;
  SoundFXLoop.clear();
  SourceFXLoop.clear();
  for (const auto& templ : SoundFXMulty) {
    engine::AudioSource* model = SourceOf(templ);
    for (int copy = 0; copy < MAXFXLOOP; ++copy) {
      engine::GameObject& go =
          engine::GameObject::Create(templ ? templ->name() + "_" + std::to_string(copy) : "FX", transform());
      engine::AudioSource& s = go.AddComponent<engine::AudioSource>();
      // A template without a source still gets its copies, left without a clip; skipping them
      // would shift the slots of every later effect.
      if (model) {
        s.SetClip(model->clip());
        s.SetVolume(model->volume());
        s.SetPitch(model->pitch());
      }
      s.SetPlayOnAwake(false);
      SoundFXLoop.emplace_back(&go);
      SourceFXLoop.emplace_back(&s);
    }
  }
  SourceSFX.clear();
  // A null source is stored too, keeping SourceSFX in step with SoundFXSingle.
  for (const auto& single : SoundFXSingle) SourceSFX.emplace_back(SourceOf(single));
}

void SoundBank::PlaySoundBG(int index) {
  if (!SoundMusic || !Within(index, SoundBG.size())) return;
  engine::AudioSource* wanted = SourceOf(SoundBG[static_cast<size_t>(index)]);
  // Returning before the stop keeps a running track from restarting, and keeps the current one
  // going when the wanted one has no source.
  if (!wanted || wanted->isPlaying()) return;
  SoundBGALLStop();
  wanted->Play();
}

void SoundBank::SoundBGALLStop() {
  for (const auto& bg : SoundBG)
    if (engine::AudioSource* s = SourceOf(bg)) s->Stop();
}

void SoundBank::SoundBGStop(int index) {
  if (!Within(index, SoundBG.size())) return;
  if (engine::AudioSource* s = SourceOf(SoundBG[static_cast<size_t>(index)])) s->Stop();
}

void SoundBank::PlaySoundFXLoop(int index) {
  if (!SoundSfx || index < 0) return;
  for (int copy = 0; copy < MAXFXLOOP; ++copy) {
    // Effect 2 with three copies owns slots 6, 7 and 8. The first idle one plays; with all of them
    // busy the call plays nothing.
    const size_t at = static_cast<size_t>(index) * static_cast<size_t>(MAXFXLOOP) + static_cast<size_t>(copy);
    if (at >= SourceFXLoop.size()) return;
    engine::AudioSource* s = SourceFXLoop[at].get();
    if (s && !s->isPlaying()) {
      s->Play();
      return;
    }
  }
}

void SoundBank::PlaySoundFX(int index) {
  if (!SoundSfx || !Within(index, SourceSFX.size())) return;
  // Stopping first also stops the wanted effect itself, so under this rule a repeated call
  // restarts it.
  if (rule_ == SingleEffects::CutEachOther) SoundSFXALLStop();
  if (engine::AudioSource* s = SourceSFX[static_cast<size_t>(index)].get(); s && !s->isPlaying()) s->Play();
}

void SoundBank::SoundSFXALLStop() {
  for (const auto& s : SourceSFX)
    if (engine::AudioSource* source = s.get()) source->Stop();
}

void SoundBank::PlayRandom(int from, int to) {
  // Scenes with fewer single effects than the ranges name play from what they have.
  const int count = static_cast<int>(SourceSFX.size());
  // Also protects the modulo below from dividing by zero.
  if (count == 0) return;
  const int index = engine::Random::Range(from, to);
  // With 10 effects, a draw of 13 plays effect 3.
  PlaySoundFX(index < count ? index : index % count);
}

engine::Routine SoundBank::PlaySoundFXdelay(int index, float delay) {
  if (!SoundSfx) co_return;
  co_await engine::WaitForSeconds(delay);
  // The index is tested after the wait, against the table as it stands then, while SoundSfx was
  // read before it.
  if (!Within(index, SourceSFX.size())) co_return;
  if (engine::AudioSource* s = SourceSFX[static_cast<size_t>(index)].get(); s && !s->isPlaying()) s->Play();
}

void SoundBank::PlaySoundFXDelayTime(int index, float delay) { StartCoroutine(PlaySoundFXdelay(index, delay)); }

}  // namespace core
