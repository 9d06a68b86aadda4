// Images: downloaded promotion icons and our own content, through the same decoder.
#include "engine/render/image_codec.h"
#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(image) {
  const engine::ImageLimits icon{1024, 1024 * 1024};
  (void)engine::ReadImageInfo({data, size}, icon);
  (void)engine::DecodeImage({data, size}, icon);
}
