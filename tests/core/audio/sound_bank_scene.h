#pragma once
// A sound bank as a game's scene sets one up: a host object with the bank and
// a child source per clip (two overlapping effects, two background tracks and
// `singles` single effects, all at volume 0.3, none playing on awake), the
// bank's copies made by one frame.

#include <string>

#include "core/audio/sound_bank.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/testing/test_world.h"

namespace core::testing {

template <class Bank>
struct SoundBankScene {
  engine::testing::TestWorld world;
  Bank* bank = nullptr;

  explicit SoundBankScene(int singles = 2) {
    engine::GameObject& host = world.Create("Sound");
    auto source = [&](const std::string& name, bool loop) {
      engine::GameObject& go = engine::GameObject::Create(name, host.transform());
      engine::AudioSource& s = go.AddComponent<engine::AudioSource>();
      s.SetClip(engine::AudioClip::Tone(name, 440, 5.0f));
      s.SetLoop(loop);
      s.SetVolume(0.3f);
      s.SetPlayOnAwake(false);
      return engine::Ref<engine::GameObject>(&go);
    };
    Bank& b = host.template AddComponent<Bank>();
    b.SoundFXMulty = {source("Hit", false), source("Pickup", false)};
    b.SoundBG = {source("Track", true), source("Other", true)};
    for (int i = 0; i < singles; ++i) b.SoundFXSingle.push_back(source("Single" + std::to_string(i), false));
    world.Step();
    bank = &b;
  }
  // How many of the overlapping effect's three copies are playing.
  int Overlapping(int effect) const {
    int n = 0;
    for (int copy = 0; copy < 3; ++copy) n += bank->SourceFXLoop[static_cast<size_t>(effect * 3 + copy)]->isPlaying();
    return n;
  }
  bool Single(int i) const { return bank->SourceSFX[static_cast<size_t>(i)]->isPlaying(); }
  bool Track(int i) const {
    return bank->SoundBG[static_cast<size_t>(i)]->template GetComponent<engine::AudioSource>()->isPlaying();
  }
};

}  // namespace core::testing
