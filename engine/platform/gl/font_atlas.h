#pragma once
// Glyphs rendered by SDL2_ttf from the DejaVu fonts into atlas textures,
// cached per style and pixel size.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/gl/gl.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

struct Glyph {
  GLuint texture = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0;  // of the bitmap
  int bearingX = 0;           // left edge from the pen
  int top = 0;                // top edge above the baseline
  int advance = 0;
};

class FontAtlas {
 public:
  explicit FontAtlas(std::string fontDirectory = "/usr/share/fonts/truetype/dejavu");
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool valid() const { return ready_; }
  // Null for a glyph the font cannot draw.
  const Glyph* Get(FontFace face, int pixelSize, char32_t ch);
  int Ascent(FontFace face, int pixelSize);
  int LineHeight(FontFace face, int pixelSize);
  const std::vector<GLuint>& pages() const { return pages_; }

 private:
  TTF_Font* Font(FontFace face, int pixelSize);
  bool Place(int w, int h, int& x, int& y);

  std::string directory_;
  bool ready_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
  std::vector<GLuint> pages_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  static constexpr int kPageSize = 1024;
};

}  // namespace engine::gl
