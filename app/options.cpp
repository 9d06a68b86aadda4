/*
 * Turns the argument list into Options in one pass from left to right, stopping at the first
 * error. The caller has to look at the error before the options, which may be half filled when it
 * is set.
 */
#include "app/options.h"

#include <charconv>

namespace app {

// The whole text has to be the number: an empty text, "12x" or a value too big for int fails.
// After "12x" out already holds 12, so callers drop it on failure.
static bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, and moves i past it so that the loop does
    // not read it as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--unpaced") {
      o.unpaced = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      // A negative count is refused because -1 stands for running until quit; 0 is accepted and
      // runs no frame.
      if (!ParseInt(v, o.frames) || o.frames < 0) {
        r.error = "--frames takes a whole number of frames, not '" + v + "'";
        return r;
      }
    } else if (a == "--seed") {
      if (!value(v)) return r;
      int seed = 0;
      if (!ParseInt(v, seed)) {
        r.error = "--seed takes a whole number, not '" + v + "'";
        return r;
      }
      // Set only when given, so that the caller can tell a seed of 0 from none and draw a random
      // one.
      o.seed = seed;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--input-script") {
      if (!value(o.inputScript)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

std::string UsageText() {
  return "Usage: collection [options]\n"
         "Plays the game collection, starting at the hub.\n"
         "\n"
         "  --headless           run without a window or sound, at a fixed 1/60 s step\n"
         "  --unpaced            draw the window as fast as it can (the game still steps\n"
         "                       1/60 s a frame) and print the frame rate of the run's\n"
         "                       second half, for measuring\n"
         "  --frames N           stop after N frames\n"
         "  --scene NAME         start in the scene NAME instead of the first one\n"
         "  --data-dir DIR       keep preferences and analytics in DIR\n"
         "  --input-script FILE  feed input from a script instead of the devices\n"
         "  --screenshot FILE    write the last frame to FILE as PNG (needs a window or\n"
         "                       SDL_VIDEODRIVER=offscreen)\n"
         "  --seed N             seed the random numbers, for a repeatable run\n"
         "  --help               show this text\n";
}

}  // namespace app
