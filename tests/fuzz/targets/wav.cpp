// WAV sound files.
#include "engine/audio/audio_clip.h"
#include "tests/fuzz/fuzz_target.h"

// Decodes the input from memory as WAV and drops the result.
FUZZ_TARGET(wav) { (void)engine::AudioClip::DecodeWav({data, size}, "fuzz"); }
