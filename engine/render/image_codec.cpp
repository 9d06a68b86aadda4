/*
 * Recognizes PNG and JPEG data by its leading bytes and decodes it to tightly packed RGBA.
 * ReadImageInfo stops after the header, while DecodeImage goes on to the pixels; both check the
 * header's size against the caller's limits, and decoding does so before it allocates. Failures
 * come back as an empty optional, with a reason in `why` if the caller passed one. The library
 * handles sit in small owning structs, so every early return releases them.
 */
#include "engine/render/image_codec.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Returns false every time, so a check can report and fail in one statement; `why` may be null.
bool Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

bool WithinLimits(int64_t w, int64_t h, const ImageLimits& limits, std::string* why) {
  if (w <= 0 || h <= 0) return Fail(why, "empty or negative size");
  if (w > limits.maxSide || h > limits.maxSide)
    return Fail(why, "larger than " + std::to_string(limits.maxSide) + " pixels a side");
  // The 64-bit parameters keep the product from wrapping: 65536 x 65536 is 4294967296, which would
  // be 0 in 32 bits.
  if (w * h > limits.maxPixels) return Fail(why, "more than " + std::to_string(limits.maxPixels) + " pixels");
  return true;
}

// libpng's simplified interface wants a zeroed struct with the version set before reading begins.
// Freeing is also fine after a finished or failed read, so the destructor needs no condition.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
};

struct JpegHandle {
  // Null if the library could not set up a decoder; JpegHeader turns that into an error before the
  // handle is used.
  tjhandle handle = tjInitDecompress();
  ~JpegHandle() {
    if (handle) tjDestroy(handle);
  }
};

// Progressive files with thousands of scans cost minutes of decoding; no
// honest icon has that many.
constexpr int kJpegFlags = TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING;

bool PngHeader(std::span<const uint8_t> bytes, PngImage& png, std::string* why) {
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
    return Fail(why, std::string("bad PNG: ") + png.image.message);
  return true;
}

bool JpegHeader(std::span<const uint8_t> bytes, JpegHandle& jpeg, int& w, int& h, std::string* why) {
  if (!jpeg.handle) return Fail(why, "JPEG decoder unavailable");
  int subsampling = 0, colorspace = 0;
  // The length is checked before the cast because unsigned long has only 32 bits on some
  // platforms, where a longer input would be cut short.
  if (bytes.size() > static_cast<size_t>(UINT32_MAX) ||
      tjDecompressHeader3(jpeg.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &h, &subsampling,
                          &colorspace) != 0)
    return Fail(why, std::string("bad JPEG: ") + tjGetErrorStr2(jpeg.handle));
  return true;
}

}  // namespace

// Looks at the signature only, so a match does not mean the rest decodes. Input shorter than a
// signature is never read past its end.
ImageFormat SniffImageFormat(std::span<const uint8_t> bytes) {
  if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return ImageFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::optional<ImageInfo> ReadImageInfo(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string* why) {
  ImageInfo info;
  info.format = SniffImageFormat(bytes);
  if (info.format == ImageFormat::Png) {
    PngImage png;
    if (!PngHeader(bytes, png, why)) return std::nullopt;
    // PNG sizes are unsigned 32-bit; capping them keeps a huge width from turning negative in an
    // int, so WithinLimits sees it as too large.
    info.width = static_cast<int>(std::min<png_uint_32>(png.image.width, INT32_MAX));
    info.height = static_cast<int>(std::min<png_uint_32>(png.image.height, INT32_MAX));
  } else if (info.format == ImageFormat::Jpeg) {
    JpegHandle jpeg;
    if (!JpegHeader(bytes, jpeg, info.width, info.height, why)) return std::nullopt;
  } else {
    Fail(why, "not a PNG or JPEG image");
    return std::nullopt;
  }
  if (!WithinLimits(info.width, info.height, limits, why)) return std::nullopt;
  return info;
}

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string* why) {
  DecodedImage out;
  const ImageFormat format = SniffImageFormat(bytes);
  if (format == ImageFormat::Png) {
    PngImage png;
    if (!PngHeader(bytes, png, why)) return std::nullopt;
    // Has to come before the resize below, or a tiny file that declares a huge picture would
    // reserve memory for it.
    if (!WithinLimits(png.image.width, png.image.height, limits, why)) return std::nullopt;
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format: 2 x 3 pixels at 4
    // bytes each need 24 bytes.
    png.image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(png.image.width);
    out.height = static_cast<int>(png.image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(png.image));
    // A row stride of 0 means rows without padding, which matches the buffer size. No background
    // colour is needed because the alpha channel is kept.
    if (!png_image_finish_read(&png.image, nullptr, out.rgba.data(), 0, nullptr)) {
      Fail(why, std::string("bad PNG: ") + png.image.message);
      return std::nullopt;
    }
    return out;
  }
  if (format == ImageFormat::Jpeg) {
    JpegHandle jpeg;
    if (!JpegHeader(bytes, jpeg, out.width, out.height, why)) return std::nullopt;
    if (!WithinLimits(out.width, out.height, limits, why)) return std::nullopt;
    // Widened before multiplying, so the byte count is not computed in int.
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // The pitch of 0 also means unpadded rows, and JPEG has no alpha, so each pixel comes out
    // opaque. With kJpegFlags a decoder warning, as for truncated data, fails the call instead of
    // yielding a partly filled picture.
    if (tjDecompress2(jpeg.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), out.rgba.data(), out.width,
                      0, out.height, TJPF_RGBA, kJpegFlags) != 0) {
      Fail(why, std::string("bad JPEG: ") + tjGetErrorStr2(jpeg.handle));
      return std::nullopt;
    }
    return out;
  }
  Fail(why, "not a PNG or JPEG image");
  return std::nullopt;
}

}  // namespace engine
