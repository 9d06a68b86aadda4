#pragma once

#include <string>

namespace engine::gl {

// Reads the current framebuffer (bottom-left origin) and writes it as PNG, top row first.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace engine::gl
