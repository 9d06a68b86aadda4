// Ogg Vorbis sound files.
#include "engine/audio/audio_clip.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(ogg) { (void)engine::AudioClip::DecodeOggVorbis({data, size}, "fuzz"); }
