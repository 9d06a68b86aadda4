#pragma once
// The developer options: switches other race code reads when the panel is in
// the scene. Release scenes leave it out.
#include "engine/object/component.h"

namespace race {

class SettingsManager final : public engine::Component {
 public:
  static SettingsManager* instance() { return instance_.get(); }
  static void ClearInstance() { instance_.reset(); }

  bool useCustomMap = false;
  bool useMarketingMaps = false;
  int marketingMapID = 0;
  int marketingLevelCount = 0;
  bool isOnePlayer = false;
  bool useCustomTheme = false;
  bool useCustomBG = false;
  bool useProps = false;
  bool showIndicator = true;
  bool showEliminatePlayer = false;

  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_.reset();
  }

 private:
  static inline engine::Ref<SettingsManager> instance_;
};

}  // namespace race
