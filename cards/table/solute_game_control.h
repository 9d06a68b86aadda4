#pragma once
// The table's layout constants from the screen, and the camera that shows it
// (also after the window changes shape).

#include <memory>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace cards {

class SoluteGameControl final : public engine::Component {
 public:
  static inline engine::Ref<SoluteGameControl> Instance;
  // The picture that measures the card size, and the card template's scale.
  std::shared_ptr<engine::Sprite> m_SpriteCard;
  float m_PrefabCardScale = 0.92f;
  engine::Ref<engine::Camera> m_Camera;

  void Awake() override;
  void OnDestroy() override;
  void InitGameData();
  void LateUpdate() override;
  // The background is the settings panel's.
  void ChangeBG(int) {}
  void SettingScreen() {}

 private:
  // Sets the camera for the screen as it is now.
  void FitCamera();
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace cards
