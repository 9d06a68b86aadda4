/*
 * Supplies the painting game's level lists and themes and plugs its scenes into the shell. Themes
 * are parsed from authored files, replaced by one built-in theme when none can be read, and then
 * given the code-built templates that suit their piece. Registration hands over the scene builders
 * and two hooks, one ending the current game on a reward and one dropping the haptic bridge on the
 * way back to the hub.
 */
#include "content/scenes/painting/painting_scenes.h"
#include "content/scenes/painting/templates.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "painting/flow/world_manager.h"
#include "painting/haptics/haptic_feedback.h"
#include "shell/game_hooks.h"

namespace painting {
namespace {

// The ball theme as the game ships it, for when its authored file is missing or refused.
std::shared_ptr<ThemeData> BuiltInBallTheme() {
  auto theme = std::make_shared<ThemeData>();
  theme->id = "ball";
  LevelColorScheme scheme;
  scheme.backgroundColor = engine::Color(0.91f, 0.93f, 0.96f, 1);
  scheme.paintedColors = {engine::Color(0.95f, 0.33f, 0.48f, 1)};
  scheme.ballColor = engine::Color(0.95f, 0.33f, 0.48f, 1);
  // One scheme serves both lists, so the opening levels and the loop look alike with this theme.
  theme->colorSchemeManager.firstColorSchemes = {scheme};
  theme->colorSchemeManager.loopColorSchemes = {scheme};
  return theme;
}

void AttachTemplates(ThemeData& theme) {
  theme.playerViewTemplate = templates::Piece(theme.piece);
  theme.tileTemplate = templates::Tile(theme.piece);
  theme.themeMaterialManagerTemplate = templates::Materials(theme.piece);
  if (theme.piece == ThemePiece::Disco) theme.victoryEffectTemplates = {templates::DiscoLights()};
}

}  // namespace

const std::vector<std::string>& FirstLevelMaps() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<std::string> maps = {
      "painting/maps/level_01.tmx", "painting/maps/level_02.tmx", "painting/maps/level_03.tmx",
      "painting/maps/level_04.tmx", "painting/maps/level_05.tmx", "painting/maps/level_06.tmx",
  };
  return maps;
}

const std::vector<std::string>& LoopLevelMaps() {
  static const std::vector<std::string> maps = {
      "painting/maps/loop_01.tmx", "painting/maps/loop_02.tmx", "painting/maps/loop_03.tmx", "painting/maps/loop_04.tmx",
      "painting/maps/loop_05.tmx", "painting/maps/loop_06.tmx", "painting/maps/loop_07.tmx", "painting/maps/loop_08.tmx",
      "painting/maps/loop_09.tmx", "painting/maps/loop_10.tmx",
  };
  return maps;
}

std::vector<std::shared_ptr<ThemeData>> LoadThemes() {
  std::vector<std::shared_ptr<ThemeData>> themes;
  for (const char* file : {"painting/themes/ball.json", "painting/themes/worm.json", "painting/themes/disco.json"}) {
    const std::optional<std::string> text = engine::Resources::LoadText(file);
    // An unreadable file, like one the parser refuses below, is skipped and the others still load.
    // If ball.json drops out, the worm theme comes first and becomes the fallback.
    if (!text) continue;
    if (std::optional<ThemeData> theme = ParseThemeData(*text, file)) themes.push_back(std::make_shared<ThemeData>(std::move(*theme)));
  }
  if (themes.empty()) {
    engine::Log::Error("No theme could be read: playing the built-in ball theme");
    themes.push_back(BuiltInBallTheme());
  }
  // Runs after the fallback is added, because the built-in theme sets no templates of its own.
  for (const auto& theme : themes) AttachTemplates(*theme);
  return themes;
}

void RegisterPaintingScenes() {
  shell::SetGameSceneBuilder(WorldManager::kGameSceneName, BuildGameScene);
  // Development builds reach it from the level's test-menu button.
  engine::SceneManager::RegisterScene("_TestMenuScene", BuildTestMenuScene);
  shell::GameHooks hooks;
  hooks.onRewardGranted = [] {
    // Without a live WorldManager the grant has no game to end, so it does nothing here.
    if (WorldManager::HasInstance()) WorldManager::GetInstance()->EndGame(true);
  };
  hooks.onReturnToHub = [] {
    // The shell destroys "_DataManager" and "_GameConfig" by name; the haptic bridge goes with them.
    HapticFeedbackHelper::Reset();
  };
  shell::SetGameHooks(kGameIndex, std::move(hooks));
}

}  // namespace painting
