#pragma once
// What a sound is, as data: play commands (clip, volume, target source,
// looping, pitch, volume layer), sounds that fill a command for each play
// (sequences pick one of their entries sequentially, shuffled or at random),
// the assets that carry them and the volume layers that scale them.
// Assets are shared data, held by std::shared_ptr.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace UniAudio {

enum class ESoundSequenceType { Sequential = 0, Shuffle = 1, Random = 2 };

class SoundAsset;

// A volume factor with a parent: Volume is this volume times the parent's, up the chain.
class SoundLayer {
 public:
  SoundLayer() = default;
  SoundLayer(std::string name, float volume, std::shared_ptr<SoundLayer> parent = nullptr)
      : name(std::move(name)), parent_(std::move(parent)), volume_(volume) {}

  std::string name;

  // A chain that loops back on itself stops (logged) at the first repeated layer.
  float Volume() const;
  const std::shared_ptr<SoundLayer>& parent() const { return parent_; }
  void SetParent(std::shared_ptr<SoundLayer> parent) { parent_ = std::move(parent); }
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v; }

 private:
  std::shared_ptr<SoundLayer> parent_;
  float volume_ = 1;
};

struct PlaySoundCommand {
  std::shared_ptr<engine::AudioClip> audioClip;
  float volume = 1;
  // True: the clip becomes the source's own clip and plays (may loop); false: a one-shot on the source.
  bool setAndPlay = false;
  // A registered source controller by name; empty for the main source.
  std::string audioSourceName;
  bool loop = false;
  float pitch = 1;
  std::shared_ptr<SoundLayer> soundlayer;
  // Played instead when there is no clip.
  std::shared_ptr<SoundAsset> fallbackSoundAsset;

  // volume x the layer's Volume.
  float Volume() const;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Fills `command` for the next play.
  virtual void UpdatePlaySoundCommand(PlaySoundCommand& command) = 0;

  const PlaySoundCommand& LastPlaySoundCommand() const { return playSoundCommand; }
  // Fills the reused command for the next play and returns it.
  PlaySoundCommand& NextPlaySoundCommand();

 private:
  PlaySoundCommand playSoundCommand;
};

class SoundSequence : public Sound {
 public:
  struct SoundProperty {
    PlaySoundCommand sound;
  };

  ESoundSequenceType sequenceType = ESoundSequenceType::Sequential;
  // A new sequence holds one empty entry.
  std::vector<SoundProperty> sounds{SoundProperty{}};
  std::string audioSourceName;  // for entries that name no source
  float masterVolume = 1;
  std::shared_ptr<SoundLayer> soundLayer;  // for entries without a layer

  // Sequential picks the entry after the current one (so a fresh sequence
  // starts with its second entry), Shuffle each entry once per cycle, Random
  // any. An empty sequence fills an empty command (logged): nothing plays.
  void UpdatePlaySoundCommand(PlaySoundCommand& command) override;

  int currentIndex() const { return currentIndex_; }

 private:
  int PickIndex();

  int currentIndex_ = 0;
  std::vector<int> shuffledIndices_;
  int currentShuffleIndex_ = -1;
};

class SoundAsset {
 public:
  explicit SoundAsset(std::string name = {}) : name(std::move(name)) {}
  virtual ~SoundAsset() = default;

  std::string name;

  virtual UniAudio::Sound* Sound() = 0;
  virtual std::string TypeName() const { return "UniAudio.SoundAsset"; }
  // "name (Namespace.Type)", as assets show in logs.
  std::string ToString() const { return name + " (" + TypeName() + ")"; }
};

class SoundSequenceAsset : public SoundAsset {
 public:
  using SoundAsset::SoundAsset;
  SoundSequence soundSequence;
  UniAudio::Sound* Sound() override { return &soundSequence; }
  std::string TypeName() const override { return "UniAudio.SoundSequenceAsset"; }
};

// A reference to a sound, by asset or by name.
struct SoundProperty {
  enum class EPropertyType { Asset = 0, ByName = 1 };

  EPropertyType type = EPropertyType::Asset;
  std::shared_ptr<SoundAsset> soundAsset;
  std::string soundName;

  bool Valid() const { return type == EPropertyType::ByName || soundAsset != nullptr; }
  std::string ToString() const;
};

}  // namespace UniAudio
