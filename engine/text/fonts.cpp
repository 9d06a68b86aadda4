/*
 * Turns a face, size and code point into metrics, advances and atlas bitmaps, calling SDL2_ttf
 * through a table of functions loaded at run time. Measuring goes through Lookup, which caches an
 * entry holding the advance; GetGlyph takes the same entry and adds the bitmap on first request.
 * Both reach their font through AtSize, which keeps one open font per file and resizes it in
 * place, so a returned font must be used before the next call that may resize it. If the library
 * did not start, Open returns null and callers use estimates.
 */
#include "engine/text/fonts.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/log/log.h"
#include "engine/text/ttf_library.h"

namespace engine {

namespace {

const char* FileFor(FontFace face) {
  switch (face) {
    case FontFace::Bold: return "DejaVuSans-Bold.ttf";
    case FontFace::Italic: return "DejaVuSans-Oblique.ttf";
    case FontFace::BoldItalic: return "DejaVuSans-BoldOblique.ttf";
    default: return "DejaVuSans.ttf";
  }
}

int ClampSize(int size) { return std::clamp(size, 1, 512); }

// Gives each part its own bits: the code point below bit 24, the size from bit 24, the face from
// bit 40. Bold (1) at size 16 with 'A' (0x41) makes 0x10010000041. The size must already be
// clamped, so that it cannot reach the face's bits.
uint64_t GlyphKey(FontFace face, int size, char32_t ch) {
  return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(size) << 24) | static_cast<uint64_t>(ch & 0xFFFFFF);
}

bool IsControl(char32_t ch) { return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0); }

}  // namespace

FontFace FaceOf(bool bold, bool italic) {
  if (bold && italic) return FontFace::BoldItalic;
  if (bold) return FontFace::Bold;
  if (italic) return FontFace::Italic;
  return FontFace::Regular;
}

Fonts::Fonts(std::string directory, std::string fallbackFile, const std::string& library)
    : directory_(std::move(directory)), fallbackFile_(std::move(fallbackFile)) {
  std::string error;
  ttf_ = LoadTtfApi(library, error);
  if (!ttf_) {
    ReportMissing("the font library cannot be opened: " + error);
    return;
  }
  // Counted by the library: each Fonts starts it and stops it once, so one
  // ending leaves another's faces open.
  if (ttf_->Init() != 0) {
    ReportMissing(std::string("the font library cannot start: ") + TTF_GetError());
    return;
  }
  started_ = true;
}

Fonts::~Fonts() {
  // Fonts are closed before Quit, which shuts down the FreeType library they belong to. Files that
  // failed to open are in the map as null and are skipped.
  for (auto& [path, file] : files_)
    if (file.font) ttf_->CloseFont(file.font);
  if (started_) ttf_->Quit();
}

Fonts& Fonts::Default() {
  static Fonts fonts;
  return fonts;
}

void Fonts::ReportMissing(const std::string& what) {
  // One message per Fonts object: after the first, a failure of another face goes unlogged here.
  if (reported_) return;
  reported_ = true;
  Log::Error("Fonts cannot be used (" + what + "): text is measured by estimate and not drawn");
}

TTF_Font* Fonts::AtSize(const std::string& path, int size, bool reportMissing) {
  // A file that fails to open stays in the map as null, so later requests return at once instead
  // of trying the disk for each glyph.
  auto [it, added] = files_.try_emplace(path);
  OpenFile& file = it->second;
  if (added) {
    file.font = ttf_->OpenFont(path.c_str(), size);
    file.size = size;
    if (!file.font && reportMissing) ReportMissing(path + " cannot be opened: " + TTF_GetError());
  }
  if (!file.font) return nullptr;
  if (file.size != size) {
    if (ttf_->SetFontSize(file.font, size) != 0) {
      // The recorded size is left as it was, so the next request for this size tries again.
      Log::Error(path + " cannot be set to size " + std::to_string(size) + ": " + TTF_GetError());
      return nullptr;
    }
    file.size = size;
  }
  return file.font;
}

TTF_Font* Fonts::Open(FontFace face, int size) {
  if (!started_) return nullptr;
  return AtSize(directory_ + "/" + FileFor(face), ClampSize(size), true);
}

TTF_Font* Fonts::OpenFallback(int size) {
  if (!started_ || fallbackFile_.empty()) return nullptr;
  // Quietly absent: the faces above still draw everything else.
  return AtSize(fallbackFile_, ClampSize(size), false);
}

bool Fonts::Available(FontFace face) { return Open(face, 16) != nullptr; }

bool Fonts::Provides(FontFace face, char32_t ch) {
  // This leaves the shared font at size 16; the next request through AtSize sets it back to the
  // size it needs.
  if (TTF_Font* font = Open(face, 16); font && ttf_->GlyphIsProvided32(font, ch)) return true;
  TTF_Font* fallback = OpenFallback(16);
  return fallback && ttf_->GlyphIsProvided32(fallback, ch);
}

FontMetrics Fonts::Metrics(FontFace face, int size) {
  // Clamped before the key is formed: at most 512 stays below the step of 1024 between faces, so
  // Bold at 16 is key 1040 and no two pairs collide.
  size = ClampSize(size);
  // Kept, so that laying out text of many sizes does not set the font's size back and forth.
  const uint32_t key = static_cast<uint32_t>(face) * 1024u + static_cast<uint32_t>(size);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  FontMetrics m;
  if (TTF_Font* f = Open(face, size)) {
    // SDL2_ttf gives the descent as a negative offset from the baseline; the sign is turned to
    // make it a distance.
    m = {static_cast<float>(ttf_->FontAscent(f)), static_cast<float>(-ttf_->FontDescent(f)),
         static_cast<float>(ttf_->FontLineSkip(f))};
  } else {
    // At size 20 the estimate is 18 above the baseline, 5 below it and 23 between lines.
    const float px = static_cast<float>(size);
    m = {px * 0.9f, px * 0.25f, px * 1.15f};
  }
  if (started_) metrics_.emplace(key, m);
  return m;
}

// Finds or makes the entry, with its advance but no bitmap. The returned reference outlives later
// insertions, because unordered_map does not move its elements when it rehashes.
Fonts::Entry& Fonts::Lookup(FontFace face, int size, char32_t ch) {
  size = ClampSize(size);
  const uint64_t key = GlyphKey(face, size, ch);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Entry e;
  if (IsControl(ch)) {
    e.rasterised = true;  // takes no space and draws nothing
  } else if (TTF_Font* font = Open(face, size)) {
    char32_t shown = ch;
    // Choices in order: the face itself, the fallback file, U+FFFD from the face, then '?'. The
    // entry remembers which was taken, so that GetGlyph later draws from the same font that gave
    // the advance.
    if (!ttf_->GlyphIsProvided32(font, shown)) {
      TTF_Font* fallback = OpenFallback(size);
      if (fallback && ttf_->GlyphIsProvided32(fallback, ch)) {
        font = fallback;
        e.fromFallback = true;
      } else {
        shown = ttf_->GlyphIsProvided32(font, kReplacement) ? kReplacement : U'?';
      }
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (ttf_->GlyphMetrics32(font, shown, &minx, &maxx, &miny, &maxy, &advance) == 0) e.glyph.advance = static_cast<float>(advance);
    e.shown = shown;
  } else {
    e.glyph.advance = static_cast<float>(size) * 0.5f;
    // Marked as done so that GetGlyph does not try to draw it; its slot keeps page -1.
    e.rasterised = true;
  }
  return glyphs_.emplace(key, e).first->second;
}

float Fonts::Advance(FontFace face, int size, char32_t ch) { return Lookup(face, size, ch).glyph.advance; }

const Glyph& Fonts::GetGlyph(FontFace face, int size, char32_t ch) {
  Entry& e = Lookup(face, size, ch);
  if (!e.rasterised) {
    // Set before the attempt, so a glyph that fails to render is not tried again on every request.
    e.rasterised = true;
    if (TTF_Font* font = e.fromFallback ? OpenFallback(size) : Open(face, size)) Rasterise(font, e.shown, e.glyph);
  }
  return e.glyph;
}

void Fonts::Rasterise(TTF_Font* font, char32_t ch, Glyph& glyph) {
  // Drawn in white because only the alpha is kept, as coverage; the text's colour is applied
  // elsewhere.
  SDL_Surface* rendered = ttf_->RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return;
  // The rendered surface spans the font's full height from its ascent down,
  // and starts at the pen, or at the glyph's left edge when that lies left of
  // the pen; keep only the texels that cover something.
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  ttf_->GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance);
  // With minx -2 the surface starts two pixels left of the pen, so a first covered column 0 gives
  // bearingX -2. With minx 3 it starts at the pen, and first column 3 gives 3.
  const int surfaceLeft = std::min(0, minx);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  auto alpha = [&](int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(x) * 4 + 3]; };
  // The bounds start inside out, so a surface with no coverage fails the test below and gets no
  // slot.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= x0 && y1 >= y0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = alpha(x0 + x, y0 + y);
    glyph.slot = atlas_.Add(w, h, coverage.data(), w);
    if (glyph.slot.page >= 0) {
      glyph.bearingX = surfaceLeft + x0;
      // Row 0 lies one ascent above the baseline: with ascent 15 and first covered row 4, the top
      // is 11.
      glyph.top = ttf_->FontAscent(font) - y0;
      glyph.width = w;
      glyph.height = h;
    }
  }
  SDL_FreeSurface(rgba);
}

}  // namespace engine
