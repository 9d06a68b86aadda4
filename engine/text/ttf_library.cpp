/*
 * Fills a table of SDL2_ttf function pointers from a library named at run time. LoadTtfApi hands
 * Bind to LoadApiOnce as the callback that looks up the entry points.
 */
#include "engine/text/ttf_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

bool Bind(const SharedLibrary& lib, TtfApi& a, std::string& e) {
  bool ok = lib.Bind("TTF_Init", a.Init, e);
  // The lookup stands left of && so that it runs even after an earlier one failed; a single miss
  // still makes the result false.
  ok = lib.Bind("TTF_Quit", a.Quit, e) && ok;
  ok = lib.Bind("TTF_OpenFont", a.OpenFont, e) && ok;
  ok = lib.Bind("TTF_CloseFont", a.CloseFont, e) && ok;
  ok = lib.Bind("TTF_SetFontSize", a.SetFontSize, e) && ok;
  ok = lib.Bind("TTF_GlyphIsProvided32", a.GlyphIsProvided32, e) && ok;
  ok = lib.Bind("TTF_FontAscent", a.FontAscent, e) && ok;
  ok = lib.Bind("TTF_FontDescent", a.FontDescent, e) && ok;
  ok = lib.Bind("TTF_FontLineSkip", a.FontLineSkip, e) && ok;
  ok = lib.Bind("TTF_GlyphMetrics32", a.GlyphMetrics32, e) && ok;
  ok = lib.Bind("TTF_RenderGlyph32_Blended", a.RenderGlyph32_Blended, e) && ok;
  return ok;
}

}  // namespace

const TtfApi* LoadTtfApi(const std::string& library, std::string& error) {
  return LoadApiOnce<TtfApi>(library, error, &Bind);
}

}  // namespace engine
