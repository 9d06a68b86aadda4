/*
 * Draws single glyphs with SDL_ttf on first request and packs them into shared GL textures. Get
 * looks in the glyph cache, then opens the font through Font, renders the character, has Place
 * reserve a spot and uploads the pixels there. Fonts, glyphs and failures are all cached, and
 * glyphs are not evicted before the atlas ends. A current GL context is needed whenever a glyph is
 * added and when the atlas is destroyed.
 */
#include "engine/platform/gl/font_atlas.h"

#include <SDL2/SDL_ttf.h>

#include <vector>

#include "engine/log/log.h"

namespace engine::gl {

static const char* FileFor(FontFace face) {
  switch (face) {
    case FontFace::Bold: return "DejaVuSans-Bold.ttf";
    case FontFace::Italic: return "DejaVuSans-Oblique.ttf";
    case FontFace::BoldItalic: return "DejaVuSans-BoldOblique.ttf";
    default: return "DejaVuSans.ttf";
  }
}

FontAtlas::FontAtlas(std::string dir) : directory_(std::move(dir)) {
  // Counted: every atlas starts the library and stops it once, so one atlas's end leaves another's fonts alive.
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
    return;
  }
  ready_ = true;
}

FontAtlas::~FontAtlas() {
  // Fonts must be closed before the library stops; an entry is null where opening failed.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
  if (ready_) TTF_Quit();
}

TTF_Font* FontAtlas::Font(FontFace face, int size) {
  if (!ready_) return nullptr;
  size = std::max(1, std::min(size, 512));
  const auto key = std::make_pair(static_cast<int>(face), size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string path = directory_ + "/" + FileFor(face);
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) Log::Error("Font " + path + " cannot be opened: " + TTF_GetError());
  // A failure is stored as null too, so a missing font file is tried and logged once per face and
  // size.
  fonts_[key] = font;
  return font;
}

int FontAtlas::Ascent(FontFace face, int size) {
  TTF_Font* f = Font(face, size);
  return f ? TTF_FontAscent(f) : size;
}

int FontAtlas::LineHeight(FontFace face, int size) {
  TTF_Font* f = Font(face, size);
  return f ? TTF_FontLineSkip(f) : size;
}

// Fills rows left to right, with one free texel after each glyph so that linear filtering does not
// pick up a neighbour. After a 20×30 glyph at (0, 0) the next starts at x = 21, and the next row
// at y = 31 if nothing taller joined this one.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  if (pages_.empty() || penX_ + w > kPageSize) {
    penX_ = 0;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  // Only the newest page is filled; older ones stay, as cached glyphs refer to them.
  if (pages_.empty() || penY_ + h > kPageSize) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(t);
    penX_ = penY_ = rowHeight_ = 0;
  }
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

const Glyph* FontAtlas::Get(FontFace face, int size, char32_t ch) {
  const auto key = std::make_tuple(static_cast<int>(face), size, ch);
  auto it = glyphs_.find(key);
  // Neither advance nor width marks a character that cannot be drawn, so it is not tried again.
  if (it != glyphs_.end()) return it->second.advance || it->second.width ? &it->second : nullptr;
  Glyph g;
  TTF_Font* font = Font(face, size);
  // The range test must precede the cast: 0x1F600 would be cut to 0xF600, another character.
  if (font && ch <= 0xFFFF && TTF_GlyphIsProvided(font, static_cast<Uint16>(ch))) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics(font, static_cast<Uint16>(ch), &minx, &maxx, &miny, &maxy, &advance);
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(ch), SDL_Color{255, 255, 255, 255});
    if (s) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(s);
      int x = 0, y = 0;
      if (rgba && Place(rgba->w, rgba->h, x, y)) {
        glBindTexture(GL_TEXTURE_2D, pages_.back());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Surface rows can be padded, so GL is given the row length in pixels, pitch / 4, and it
        // is reset afterwards for other uploads.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        g.texture = pages_.back();
        g.width = rgba->w;
        g.height = rgba->h;
        // The rendered surface spans the font's full ascent from its top row.
        g.top = TTF_FontAscent(font);
        g.bearingX = 0;
        g.u0 = static_cast<float>(x) / kPageSize;
        g.v0 = static_cast<float>(y) / kPageSize;
        g.u1 = static_cast<float>(x + rgba->w) / kPageSize;
        g.v1 = static_cast<float>(y + rgba->h) / kPageSize;
      }
      if (rgba) SDL_FreeSurface(rgba);
    }
  }
  auto [pos, inserted] = glyphs_.emplace(key, g);
  return (pos->second.advance || pos->second.width) ? &pos->second : nullptr;
}

}  // namespace engine::gl
