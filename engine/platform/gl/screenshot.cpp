/*
 * Saves what is in the framebuffer as a PNG: it reads the pixels back, turns the rows over and
 * hands them to stb.
 */
#include "engine/platform/gl/screenshot.h"

#include <stb/stb_image_write.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/platform/gl/gl.h"

namespace engine::gl {

bool WriteScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  // Rows must be packed without padding: an alignment of 8 would pad odd widths and break the row
  // offsets below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<unsigned char> flipped(pixels.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // At height 3, output row 0 comes from GL row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + static_cast<size_t>(height - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
  if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
    Log::Error("Screenshot " + path + " cannot be written");
    return false;
  }
  return true;
}

}  // namespace engine::gl
