#pragma once
// The game's own start scene: it loads "_GameScene" in the background and,
// on the first launch only, holds its activation until install data from
// the attribution service arrives or a short wait runs out.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/scene/scene_manager.h"

namespace painting {

class PlayerAccount;

class StartSceneManager : public engine::Component {
 public:
  bool SceneLoadOrdered = false;
  std::string themeIdAttributionKey = "ATTRIBUTION_THEME_ID_PLACEHOLDER";
  std::vector<std::string> themeIdValues;
  float AttributionMaxWaitTime = 1;
  engine::Ref<engine::GameObject> loadingObject;
  bool noInternet = false;

  void StartGameScene();
  void OnAttributionReceivedData(const std::map<std::string, std::any>& data);
  void OnAttributionWaitFailed();
  std::string GetGameThemeFromId(const std::string& id) const;
  std::string GetAdThemeFromId(const std::string& id) const;
  void LogAnalytics(const std::string&, const std::string&) {}
  void TryCheckInternet() {}
  bool attributionThemeReceived() const { return _attributionThemeReceived; }

  void Start() override;

 private:
  // The last known fragment that occurs in id, or empty.
  std::string FindFragment(const std::string& id) const;

  PlayerAccount* _playerAccount = nullptr;
  engine::AsyncOperation _loadSceneOperation;
  bool _attributionThemeReceived = false;
};

}  // namespace painting
