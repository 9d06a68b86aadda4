/*
 * Turns group volumes in decibels into linear gains and lets callers set them through named
 * parameters. A group holds its parent strongly and its mixer weakly, so a group kept by a caller
 * keeps its ancestors alive but not the mixer. The volume is stored in the group alone, and gain()
 * recomputes the product up the tree on each call, so a change shows in the next read.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

float DecibelsToGain(float db) {
  // Written as a negation so that NaN also ends up silent. Above the floor, 0 dB gives 1, -20 dB
  // gives 0.1 and 20 dB gives 10.
  if (!(db > kMixerSilentDb)) return 0.0f;
  return std::pow(10.0f, std::min(db, kMixerMaxDb) / 20.0f);
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 std::weak_ptr<AudioMixer> mixer)
    : name_(std::move(name)), parent_(std::move(parent)), mixer_(std::move(mixer)) {}

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void AudioMixerGroup::SetVolumeDb(float db) {
  // NaN would make every gain below this group NaN.
  volumeDb_ = std::isnan(db) ? kMixerSilentDb : std::clamp(db, kMixerSilentDb, kMixerMaxDb);
}

float AudioMixerGroup::gain() const {
  float g = DecibelsToGain(volumeDb_);
  // Stops early once the product is 0. A group at -20 dB under a master at -20 dB yields 0.1 * 0.1
  // = 0.01.
  for (const AudioMixerGroup* p = parent_.get(); p && g > 0; p = p->parent_.get()) g *= DecibelsToGain(p->volumeDb_);
  return g;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  // Uses new because the constructor is private, out of reach of make_shared.
  std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
  // Master has to be the first group, as master() returns the front of the list.
  mixer->groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, mixer));
  return mixer;
}

bool AudioMixer::Owns(const std::shared_ptr<AudioMixerGroup>& group) const {
  return group && std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
  if (!Owns(parent)) parent = master();
  auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent), weak_from_this());
  groups_.push_back(group);
  return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (const auto& g : groups_)
    if (g->path().find(subPath) != std::string::npos) out.push_back(g);
  return out;
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group, float defaultDb) {
  if (!Owns(group)) {
    Log::Error("AudioMixer " + name_ + ": cannot expose " + parameter + " on a group of another mixer");
    return false;
  }
  if (exposed_.count(parameter)) {
    Log::Error("AudioMixer " + name_ + ": parameter " + parameter + " is already exposed");
    return false;
  }
  // Both refusals come earlier, so a failed call leaves the group's volume alone.
  group->SetVolumeDb(defaultDb);
  // The default is read back after clamping: a requested 30 dB is stored as 20.
  exposed_.emplace(std::move(parameter), Exposed{group, group->volumeDb()});
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  it->second.group->SetVolumeDb(db);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  auto it = exposed_.find(parameter);
  // On failure db keeps the caller's value.
  if (it == exposed_.end()) return false;
  db = it->second.group->volumeDb();
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  it->second.group->SetVolumeDb(it->second.defaultDb);
  return true;
}

}  // namespace engine
