#pragma once
// The game's orthographic camera keeps a fixed world width on any screen and
// follows the head's height with smoothing.

#include "engine/object/component.h"
#include "snake/game.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Vordle {

class CameraAdaptSizeToKeepSameWidth : public engine::Component {
 public:
  engine::Ref<engine::Camera> cameraComponent;
  float width = 10.8f;
  // The screen-space interface rectangle the view fills (between the top bar
  // and the banner strip, so nothing of the world is drawn under them); the
  // whole screen when unset.
  engine::Ref<engine::RectTransform> viewArea;
  // Half the view's height for a view of that many pixels; the current one when the width is 0.
  static float HalfHeightFor(float width, float viewWidth, float viewHeight, float current);
  void Apply();
  void LateUpdate() override { Apply(); }
};

class CameraFollowController : public GameFramework::GameBehaviour {
 public:
  float smoothTime = 0.5f;
  float Offset() const { return offset; }
  // The head's distance below the view's centre: the one of the first load,
  // unless the view is too short to hold it (the fixed width leaves a
  // landscape or near-square screen little height); there the head stays two
  // thirds of the half-height below the centre, in sight, with room for the
  // first balls of its tail under it.
  static constexpr float kMostOfTheLowerHalf = 2.0f / 3.0f;
  // There, climbing, the head stays at least this share of the half-height
  // below the centre, however far the smoothing trails.
  static constexpr float kLeastOfTheLowerHalfInAShortView = 0.5f;
  static float HeadDistanceBelowCentre(float offset, float halfHeight);
  engine::Vector3 InitialPosition() const { return initialPosition; }
  void LateUpdate() override;

 protected:
  void OnLoadGame() override;

 private:
  float currentVelocity = 0;
  float offset = 0;
  engine::Vector3 initialPosition{0};
};

}  // namespace Vordle
