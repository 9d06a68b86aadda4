#pragma once
// The engine's fonts: the DejaVu faces opened with SDL2_ttf (FreeType) at any
// pixel size, their metrics, and glyph bitmaps packed into CPU-side atlas
// pages. Needs no window or video device, so headless layout measures with
// the very metrics the window draws with.
//
// When the font library cannot start or a face cannot be opened, one error is
// logged and the metrics become an estimate (glyphs half a pixel size wide,
// lines 1.15 of it apart) with nothing to draw: text still lays out, never crashes.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/glyph_atlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TtfApi;

enum class FontFace { Regular, Bold, Italic, BoldItalic };
FontFace FaceOf(bool bold, bool italic);

// Pixels, at one face and size.
struct FontMetrics {
  float ascent = 0;      // above the baseline
  float descent = 0;     // below the baseline, as a positive distance
  float lineHeight = 0;  // from one baseline to the next
};

struct Glyph {
  float advance = 0;    // pen movement, pixels
  // The bitmap: its left edge from the pen, its top edge above the baseline,
  // its size, and where it sits in the atlas (page -1: nothing to draw, as
  // for a space or an estimated glyph).
  int bearingX = 0, top = 0;
  int width = 0, height = 0;
  AtlasSlot slot;
};

class Fonts {
 public:
  static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
  // Where a code point the DejaVu faces lack (Chinese, Japanese, Korean) is
  // drawn from instead, in one regular face for every style. Missing, such
  // code points show as U+FFFD, as before.
  static constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // `library` is the font library's file, opened with the first Fonts.
  explicit Fonts(std::string directory = kDefaultDirectory, std::string fallbackFile = kFallbackFile,
                 const std::string& library = kLibrary);
  static constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The process's fonts, opened on first use: what layout measures with and
  // what every front end draws from.
  static Fonts& Default();

  // Whether this face can be opened at all (else its metrics are estimated).
  bool Available(FontFace face);
  // Whether a face (or the fallback face) has this code point, so that it is
  // not drawn as U+FFFD.
  bool Provides(FontFace face, char32_t ch);
  // Sizes are whole pixels, clamped to 1..512.
  FontMetrics Metrics(FontFace face, int pixelSize);
  // Advance only, without making a bitmap: all that measuring needs.
  float Advance(FontFace face, int pixelSize, char32_t ch);
  // The glyph with its bitmap in the atlas, made on first request. A code
  // point the face lacks is drawn as U+FFFD; control characters take no space.
  const Glyph& GetGlyph(FontFace face, int pixelSize, char32_t ch);

  const GlyphAtlas& atlas() const { return atlas_; }
  const std::string& directory() const { return directory_; }

 private:
  static constexpr char32_t kReplacement = 0xFFFD;
  struct Entry {
    Glyph glyph;
    char32_t shown = 0;      // the code point drawn for it
    bool fromFallback = false;
    bool rasterised = false;
  };
  // One open font per file, set to the size asked for: each open font holds its
  // file's tables (about 90 KB), and text comes in many sizes. The font returned
  // is at that size until the next call.
  struct OpenFile {
    TTF_Font* font = nullptr;  // null when the file cannot be opened
    int size = 0;
  };
  TTF_Font* AtSize(const std::string& path, int pixelSize, bool reportMissing);
  TTF_Font* Open(FontFace face, int pixelSize);
  TTF_Font* OpenFallback(int pixelSize);
  Entry& Lookup(FontFace face, int pixelSize, char32_t ch);
  void Rasterise(TTF_Font* font, char32_t ch, Glyph& glyph);
  void ReportMissing(const std::string& what);

  std::string directory_;
  std::string fallbackFile_;
  const TtfApi* ttf_ = nullptr;  // null when the font library cannot be opened
  bool started_ = false;
  bool reported_ = false;
  std::unordered_map<std::string, OpenFile> files_;  // by path
  std::unordered_map<uint32_t, FontMetrics> metrics_;  // by face and size
  std::unordered_map<uint64_t, Entry> glyphs_;     // by face, size and code point
  GlyphAtlas atlas_;
};

}  // namespace engine
