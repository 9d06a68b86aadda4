/*
 * Fits a fixed world width to the whole screen by changing the camera's half-height, and moves the
 * camera's y after the main ball at a constant offset measured on the first load.
 */
#include "snake/camera_sound.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/routine/routine.h"
#include "engine/time/time.h"
#include "snake/ball_snake.h"
#include "snake/movement.h"

namespace Vordle {

float CameraAdaptSizeToKeepSameWidth::HalfHeightFor(float width, int screenWidth, int screenHeight, float current) {
  // Guards the division below; a zero width leaves the camera's size as it is.
  if (screenWidth == 0) return current;
  return width * 0.5f * static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
}

void CameraAdaptSizeToKeepSameWidth::Apply() {
  if (engine::Camera* cam = cameraComponent.get())
    cam->SetOrthographicSize(
        HalfHeightFor(width, engine::Screen::width(), engine::Screen::height(), cam->orthographicSize()));
}

void CameraFollowController::OnLoadGame() {
  if (FirstLevelStart()) {
    const BallManager* m = BallManager::Instance();
    const Ball* head = m ? m->MainBall() : nullptr;
    // A camera at y 0 over a head at y -4 gives 4; with no main ball the camera's own y becomes
    // the offset.
    offset = transform().position().y - (head ? head->transform().position().y : 0);
    initialPosition = transform().position();
  } else {
    transform().SetPosition(initialPosition);
    currentVelocity = 0;
  }
}

void CameraFollowController::LateUpdate() {
  const BallManager* m = BallManager::Instance();
  const Ball* head = m ? m->MainBall() : nullptr;
  if (!head) return;
  engine::Vector3 p = transform().position();
  p.y = SmoothDamp(p.y - offset, head->transform().position().y, currentVelocity, smoothTime,
                   engine::Time::deltaTime()) +
        offset;
  transform().SetPosition(p);
}

}  // namespace Vordle

