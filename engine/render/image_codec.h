#pragma once
// Decoding of images that may come from outside (downloaded icons) as well
// as from our own content. Only PNG and JPEG are read, each by a library
// built for hostile input, and only after the format is known by its
// signature and the header's size is checked against the limits: nothing is
// allocated for pixels before that.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

// The format the bytes say they are, from their first bytes alone.
ImageFormat SniffImageFormat(std::span<const uint8_t> bytes);

struct ImageLimits {
  int maxSide = 8192;                     // pixels, each of width and height
  int64_t maxPixels = 16LL * 1024 * 1024;  // width x height
};

struct ImageInfo {
  ImageFormat format = ImageFormat::Unknown;
  int width = 0;
  int height = 0;
};

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first, 4 bytes a pixel
};

// The header only: format and size, checked against `limits`. Empty with the
// reason in `why` when the bytes are not a PNG or JPEG within the limits.
std::optional<ImageInfo> ReadImageInfo(std::span<const uint8_t> bytes, const ImageLimits& limits,
                                       std::string* why = nullptr);

// The whole image as RGBA8. Empty with the reason in `why` when unreadable.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits,
                                        std::string* why = nullptr);

}  // namespace engine
