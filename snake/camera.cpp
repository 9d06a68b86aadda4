/*
 * Fits a fixed world width into the camera's pixel area and moves the camera's y after the snake's
 * head. Apply turns the usable pixels into a half-height, and the follower reads that half-height
 * back to limit how far below the centre the head sits. The follow distance and start position are
 * taken on the first load and kept for later ones.
 */
#include "snake/camera.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "snake/ball_snake.h"
#include "snake/movement.h"

namespace Vordle {

float CameraAdaptSizeToKeepSameWidth::HalfHeightFor(float width, float viewWidth, float viewHeight, float current) {
  if (viewWidth <= 0) return current;
  // A width of 10.8 in a 1080 by 1920 view gives 10.8 * 0.5 * 1920 / 1080 = 9.6.
  return width * 0.5f * viewHeight / viewWidth;
}

void CameraAdaptSizeToKeepSameWidth::Apply() {
  engine::Camera* cam = cameraComponent.get();
  if (!cam) return;
  if (const engine::RectTransform* area = viewArea.get()) {
    // A screen-space canvas's world units are pixels from the bottom-left corner.
    const auto corners = area->GetWorldCorners();
    const float x0 = std::max(corners[0].x, 0.0f), y0 = std::max(corners[0].y, 0.0f);
    const float x1 = std::min(corners[2].x, static_cast<float>(engine::Screen::width()));
    const float y1 = std::min(corners[2].y, static_cast<float>(engine::Screen::height()));
    // An area that is empty or wholly off screen falls through to the whole screen's size.
    if (x1 > x0 && y1 > y0) {
      cam->SetPixelRect({x0, y0, x1 - x0, y1 - y0});
      cam->SetOrthographicSize(HalfHeightFor(width, x1 - x0, y1 - y0, cam->orthographicSize()));
      return;
    }
  }
  cam->SetOrthographicSize(HalfHeightFor(width, static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()), cam->orthographicSize()));
}

void CameraFollowController::OnLoadGame() {
  if (FirstLevelStart()) {
    const BallManager* m = BallManager::Instance();
    const Ball* head = m ? m->MainBall() : nullptr;
    offset = transform().position().y - (head ? head->transform().position().y : 0);
    initialPosition = transform().position();
  } else {
    transform().SetPosition(initialPosition);
    // Speed left from the last play would otherwise push the first smoothed step.
    currentVelocity = 0;
  }
}

float CameraFollowController::HeadDistanceBelowCentre(float offset, float halfHeight) {
  if (halfHeight <= 0) return offset;
  // With an offset of 4, a half-height of 9.6 allows 6.4 and keeps 4; a half-height of 3 caps it
  // at 2.
  return std::min(offset, kMostOfTheLowerHalf * halfHeight);
}

void CameraFollowController::LateUpdate() {
  const BallManager* m = BallManager::Instance();
  const Ball* head = m ? m->MainBall() : nullptr;
  if (!head) return;
  const engine::Camera* cam = gameObject().GetComponent<engine::Camera>();
  const float halfHeight = cam ? cam->orthographicSize() : 0;
  const float distance = HeadDistanceBelowCentre(offset, halfHeight);
  const float headY = head->transform().position().y;
  engine::Vector3 p = transform().position();
  // The distance is taken off before smoothing and put back after, so a change of view height
  // moves the camera's goal at once.
  p.y = SmoothDamp(p.y - distance, headY, currentVelocity, smoothTime, engine::Time::deltaTime()) + distance;
  if (distance < offset) {
    // A short view: the smoothing's lag would carry a climbing head up past
    // the centre and leave almost nothing ahead of it in sight.
    p.y = std::max(p.y, headY + kLeastOfTheLowerHalfInAShortView * halfHeight);
  }
  transform().SetPosition(p);
}

}  // namespace Vordle

