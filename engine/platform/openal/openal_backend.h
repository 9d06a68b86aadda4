#pragma once
// Plays the audio model through OpenAL Soft: one OpenAL source per sounding
// voice, one buffer per clip. The model keeps the time, so this only mirrors.

#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  // Null when no sound device opens; the caller then keeps the null backend.
  static std::unique_ptr<OpenAlBackend> Open();
  ~OpenAlBackend() override;

  const char* name() const override { return "openal"; }
  void Mirror(const AudioFrame& frame) override;

 private:
  OpenAlBackend(ALCdevice_struct* device, ALCcontext_struct* context) : device_(device), context_(context) {}
  unsigned BufferFor(const AudioClip& clip);

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    uint64_t version = 0;
    unsigned id = 0;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::unordered_map<uint64_t, unsigned> sources_;  // voice id -> OpenAL source
  std::unordered_map<uint64_t, std::shared_ptr<const AudioClip>> playing_;
};

}  // namespace engine
