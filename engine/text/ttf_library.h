#pragma once
// The entry points of SDL2_ttf that Fonts calls, looked up in the library when
// fonts are first used instead of bound when the program starts: the font
// library brings eight more (FreeType, HarfBuzz, GLib...) whose loading at
// start lengthened every symbol lookup of the GL driver loaded after them.

#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine {

struct TtfApi {
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_OpenFont) OpenFont = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_SetFontSize) SetFontSize = nullptr;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&::TTF_FontAscent) FontAscent = nullptr;
  decltype(&::TTF_FontDescent) FontDescent = nullptr;
  decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
  decltype(&::TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
  decltype(&::TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;
};

// Opens `library` once per process (later calls return the same table). Null,
// with `error` set, when the library or one of its entry points is missing.
const TtfApi* LoadTtfApi(const std::string& library, std::string& error);

}  // namespace engine
