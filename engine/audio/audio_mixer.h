#pragma once
// A mixer: a tree of named groups under "Master", each with a volume in
// decibels, and parameters exposed by name that set those volumes.
// Gain = 10^(dB / 20); -80 dB and below is silence. Volumes are clamped to
// -80..20 dB. A source sent to a group plays at its own volume times the
// gains of the group and every group above it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

inline constexpr float kMixerSilentDb = -80.0f;
inline constexpr float kMixerMaxDb = 20.0f;
// 0 at -80 dB and below.
float DecibelsToGain(float db);

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer);

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
  // Null once the mixer is gone.
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  // "Master/Music/Menu".
  std::string path() const;

  float volumeDb() const { return volumeDb_; }
  void SetVolumeDb(float db);
  // This group's gain times its parents'.
  float gain() const;

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  std::weak_ptr<AudioMixer> mixer_;
  float volumeDb_ = 0;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // A mixer with its "Master" group.
  static std::shared_ptr<AudioMixer> Create(std::string name = "Mixer");

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
  // A new group under `parent` (the master when null, or when it belongs to another mixer).
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  // Groups whose path contains `subPath` ("" matches all, "Music" matches "Master/Music").
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

  // Exposes the group's volume as `parameter`; `defaultDb` is what ClearFloat returns it to.
  // False when the name is taken or the group is not this mixer's.
  bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group, float defaultDb = 0);
  // False for a name that is not exposed.
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db) const;
  // Back to the default value.
  bool ClearFloat(std::string_view parameter);

 private:
  struct Exposed {
    std::shared_ptr<AudioMixerGroup> group;
    float defaultDb;
  };
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  bool Owns(const std::shared_ptr<AudioMixerGroup>& group) const;

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Exposed, std::less<>> exposed_;
};

}  // namespace engine
