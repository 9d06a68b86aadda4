#pragma once
// Themes and their colour schemes. A theme decides the piece, the tile and
// the material factory (templates the scene supplies) and carries the colour
// scheme lists and look switches, which are authored as JSON text:
//
//   {"id": "ball", "piece": "ball", "uiColorLight": "#303A4D", "uiColorDark": "#FFFFFF",
//    "MultipleFloorColors": true, "PlayPaintAnimation": true, "UseDefaultVictoryParticles": true,
//    "UseSpriteMaskOnVictory": false, "VictoryColorAnimation": false,
//    "firstColorSchemes": [{"backgroundColor": "#20283A", "paintedColors": ["#F25C8A"],
//                           "ballColor": "#F2BFBF", "particlesColor": "#F2BFBF"}],
//    "loopColorSchemes": [...]}
//
// A broken text is refused whole (logged, no theme): the game then keeps
// its built-in theme instead of a half-read one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/prefab.h"

namespace painting {

class GameConfig;

class LevelColorScheme {
 public:
  engine::Color backgroundColor{0.12f, 0.14f, 0.2f, 1};
  std::vector<engine::Color> paintedColors;
  engine::Color ballColor{0.95f, 0.75f, 0.75f, 1};
  engine::Color particlesColor{0.95f, 0.75f, 0.75f, 1};
  int _storedScore = -1;
  int _colorStep = 5;

  engine::Color BallColor() const { return ballColor; }
  engine::Color ParticlesColor() const { return particlesColor; }
  // Nothing calls it in play; kept for its seeded step.
  void SetupForLevel(int levelNum, int stepMin, int stepMax);
};

class ColorSchemeManager {
 public:
  std::vector<LevelColorScheme> firstColorSchemes;
  std::vector<LevelColorScheme> loopColorSchemes;

  // Null only when both lists are empty.
  const LevelColorScheme* GetColorScheme(int i) const;
};

enum class ThemePiece { Ball, Worm, Disco };

class ThemeData {
 public:
  std::string id = "theme";
  ThemePiece piece = ThemePiece::Ball;
  ColorSchemeManager colorSchemeManager;
  engine::Color uiColorLight{0.19f, 0.23f, 0.3f, 1};
  engine::Color uiColorDark{1, 1, 1, 1};
  bool UseDefaultVictoryParticles = true;
  bool UseSpriteMaskOnVictory = false;
  bool VictoryColorAnimation = false;
  bool MultipleFloorColors = true;
  bool PlayPaintAnimation = true;

  // Scene templates: the piece, the tile and the material factory.
  engine::PrefabPtr playerViewTemplate;
  engine::PrefabPtr tileTemplate;
  engine::PrefabPtr themeMaterialManagerTemplate;
  std::vector<engine::PrefabPtr> victoryEffectTemplates;
};

// The theme of a JSON text, without its templates; none when refused.
std::optional<ThemeData> ParseThemeData(std::string_view json, std::string_view source = "theme");
// Fewest painted colours a scheme of this piece needs (the worm blends two).
int MinPaintedColors(ThemePiece piece);

}  // namespace painting
