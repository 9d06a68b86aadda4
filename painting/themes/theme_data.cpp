/*
 * Turns a theme's JSON text into a ThemeData and picks the colour scheme for a level index.
 * ParseThemeData fills a local theme field by field through the small readers, which throw a
 * Refusal on bad data. It catches that, logs the reason and returns nothing, so a half-filled
 * theme does not reach the caller. Absent optional keys keep the defaults declared in the header.
 * GetColorScheme then serves the opening list in order and draws from the loop list after it.
 */
#include "painting/themes/theme_data.h"

#include "core/numeric.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/resources/json.h"

namespace painting {

// Seeded with the level number, so a level gets the same step each time. The upper bound is
// exclusive: 3 and 8 give a step from 3 to 7. The max with 0 keeps the range from going negative
// when stepMax is below stepMin.
void LevelColorScheme::SetupForLevel(int levelNum, int stepMin, int stepMax) {
  engine::SystemRandom random(levelNum);
  _colorStep = stepMin + random.Next(0, std::max(0, stepMax - stepMin));
}

// The index counts from 0 and negatives count as 0. With three opening schemes, 0 to 2 take them
// in order and 3 onwards draws from the loop list. The pointer refers into the lists, so it holds
// only while they are unchanged.
const LevelColorScheme* ColorSchemeManager::GetColorScheme(int i) const {
  if (i < 0) i = 0;
  if (i < static_cast<int>(firstColorSchemes.size())) return &firstColorSchemes[static_cast<size_t>(i)];
  if (loopColorSchemes.empty()) {
    // An empty loop list must not be drawn from: keep the last opening scheme.
    engine::Log::Error("No loop colour schemes for level " + std::to_string(core::SaturatingAdd(i, 1)));
    return firstColorSchemes.empty() ? nullptr : &firstColorSchemes.back();
  }
  // Seeding with the index makes the draw repeatable: asking again for the same level returns the
  // same scheme.
  engine::SystemRandom random(i);
  return &loopColorSchemes[static_cast<size_t>(random.Next(0, static_cast<int>(loopColorSchemes.size())))];
}

int MinPaintedColors(ThemePiece piece) { return piece == ThemePiece::Worm ? 2 : 1; }

namespace {

// Thrown to abandon the whole theme. ParseThemeData is where it is caught, so the readers below
// must run inside its try block.
struct Refusal {
  std::string why;
};

engine::Color ReadColor(const engine::Json& value, const std::string& what) {
  engine::Color c;
  if (!value.is_string() || !engine::ParseHtmlColor(value.get<std::string>().c_str(), c))
    throw Refusal{what + " is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")"};
  return c;
}

// A missing key is fine, but a present one must be a real boolean: 1 or "true" refuses the theme
// instead of being converted.
bool ReadFlag(const engine::Json& root, const char* key, bool fallback) {
  if (!root.contains(key)) return fallback;
  if (!root[key].is_boolean()) throw Refusal{std::string(key) + " is not true or false"};
  return root[key].get<bool>();
}

// A missing key gives an empty list, not a refusal; ParseThemeData checks afterwards that the two
// lists are not both empty.
std::vector<LevelColorScheme> ReadSchemes(const engine::Json& root, const char* key, ThemePiece piece) {
  std::vector<LevelColorScheme> out;
  if (!root.contains(key)) return out;
  if (!root[key].is_array()) throw Refusal{std::string(key) + " is not a list"};
  for (size_t i = 0; i < root[key].size(); ++i) {
    const engine::Json& s = root[key][i];
    // Gives messages a path such as "loopColorSchemes[2].ballColor", so the log points at the
    // faulty entry.
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!s.is_object()) throw Refusal{where + " is not a scheme"};
    LevelColorScheme scheme;
    if (s.contains("backgroundColor")) scheme.backgroundColor = ReadColor(s["backgroundColor"], where + ".backgroundColor");
    if (s.contains("ballColor")) scheme.ballColor = ReadColor(s["ballColor"], where + ".ballColor");
    if (s.contains("particlesColor")) scheme.particlesColor = ReadColor(s["particlesColor"], where + ".particlesColor");
    if (!s.contains("paintedColors") || !s["paintedColors"].is_array()) throw Refusal{where + " has no paintedColors list"};
    for (const engine::Json& c : s["paintedColors"]) scheme.paintedColors.push_back(ReadColor(c, where + ".paintedColors"));
    // The factories take the first painted colour (the worm also the second): too few is unplayable data.
    if (static_cast<int>(scheme.paintedColors.size()) < MinPaintedColors(piece))
      throw Refusal{where + " needs at least " + std::to_string(MinPaintedColors(piece)) + " painted colours"};
    out.push_back(std::move(scheme));
  }
  return out;
}

}  // namespace

std::optional<ThemeData> ParseThemeData(std::string_view json, std::string_view source) {
  std::optional<engine::Json> root = engine::ParseJson(json, source);
  if (!root) return std::nullopt;
  try {
    if (!root->is_object()) throw Refusal{"the text is not an object"};
    ThemeData theme;
    if (!root->contains("id") || !(*root)["id"].is_string() || (*root)["id"].get<std::string>().empty())
      throw Refusal{"no id"};
    theme.id = (*root)["id"].get<std::string>();
    // A missing or non-string piece falls back to the ball, while a string outside the three known
    // names refuses the theme.
    const std::string piece = root->contains("piece") && (*root)["piece"].is_string() ? (*root)["piece"].get<std::string>() : "ball";
    if (piece == "ball")
      theme.piece = ThemePiece::Ball;
    else if (piece == "worm")
      theme.piece = ThemePiece::Worm;
    else if (piece == "disco")
      theme.piece = ThemePiece::Disco;
    else
      throw Refusal{"unknown piece \"" + piece + "\""};
    if (root->contains("uiColorLight")) theme.uiColorLight = ReadColor((*root)["uiColorLight"], "uiColorLight");
    if (root->contains("uiColorDark")) theme.uiColorDark = ReadColor((*root)["uiColorDark"], "uiColorDark");
    theme.UseDefaultVictoryParticles = ReadFlag(*root, "UseDefaultVictoryParticles", theme.UseDefaultVictoryParticles);
    theme.UseSpriteMaskOnVictory = ReadFlag(*root, "UseSpriteMaskOnVictory", theme.UseSpriteMaskOnVictory);
    theme.VictoryColorAnimation = ReadFlag(*root, "VictoryColorAnimation", theme.VictoryColorAnimation);
    theme.MultipleFloorColors = ReadFlag(*root, "MultipleFloorColors", theme.MultipleFloorColors);
    theme.PlayPaintAnimation = ReadFlag(*root, "PlayPaintAnimation", theme.PlayPaintAnimation);
    // The piece must be settled before the lists are read, because it sets the minimum colour
    // count: one painted colour is enough for a ball scheme but refuses a worm theme.
    theme.colorSchemeManager.firstColorSchemes = ReadSchemes(*root, "firstColorSchemes", theme.piece);
    theme.colorSchemeManager.loopColorSchemes = ReadSchemes(*root, "loopColorSchemes", theme.piece);
    if (theme.colorSchemeManager.firstColorSchemes.empty() && theme.colorSchemeManager.loopColorSchemes.empty())
      throw Refusal{"no colour schemes"};
    return theme;
  } catch (const Refusal& r) {
    engine::Log::Error("Theme refused (" + std::string(source) + "): " + r.why);
  } catch (const engine::Json::exception& e) {
    // Exceptions from the JSON library end the same way as a Refusal: logged, then no theme.
    engine::Log::Error("Theme refused (" + std::string(source) + "): " + e.what());
  }
  return std::nullopt;
}

}  // namespace painting
