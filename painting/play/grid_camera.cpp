/*
 * Places the camera from the board's size, then corrects that place by measuring where the board
 * lands on the screen. The grid's init event starts the first framing, and LateUpdate repeats it
 * when the screen size changes. Each framing computes a distance first; FitIntoBand then projects
 * the board's box, backs off and recentres in rounds, leaving the camera's rotation alone.
 */
#include "painting/play/grid_camera.h"

#include <algorithm>
#include <cmath>

#include "core/layout/device_helper.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "painting/board/plintr_grid.h"

namespace painting {

// The larger need wins: with the default coefficients and ratio 1, a 12 x 10 board needs 42 for
// its width and 30 for its height, so the distance is 42. A 5 x 5 board stays at the minimum of
// 35.
float GridCameraController::CameraDistance(int fieldSizeX, int fieldSizeY, float ratio, float minDistance, float xCoef,
                                           float yCoef) {
  return std::max(minDistance, std::max(xCoef * ratio * static_cast<float>(fieldSizeX), yCoef * static_cast<float>(fieldSizeY)));
}

void GridCameraController::Start() {
  if (!PlintrGrid::HasInstance()) return;
  PlintrGrid::GetInstance()->initEvent.AddListener([self = engine::Ref<GridCameraController>(this)] {
    if (GridCameraController* c = self.get()) c->Init();
  });
}

void GridCameraController::Init() { SetupCameraDistance(); }

void GridCameraController::SetupCameraDistance() {
  if (!PlintrGrid::HasInstance()) return;
  const PlintrGrid* grid = PlintrGrid::GetInstance();
  // Computed afresh from the board each time, so distance added by an earlier fit does not pile up
  // over repeated screen changes.
  distance_ = CameraDistance(grid->fieldSizeX, grid->fieldSizeY, DeviceHelper::GetActualRatioToIPhoneX(), minDistance,
                             xCoef, yCoef);
  transform().SetPosition(lookAt - transform().forward() * distance_);
  // Until this is set LateUpdate does nothing, so a resize before the board exists cannot trigger
  // a framing.
  framed_ = true;
  screenWidth_ = engine::Screen::width();
  screenHeight_ = engine::Screen::height();
  FitIntoBand();
}

void GridCameraController::LateUpdate() {
  if (framed_ && (engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_))
    SetupCameraDistance();
}

bool GridCameraController::Corners(engine::Vector3 (&corners)[8]) const {
  if (!PlintrGrid::HasInstance()) return false;
  const PlintrGrid* grid = PlintrGrid::GetInstance();
  if (grid->allTiles.empty()) return false;
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const engine::Ref<Tile>& t : grid->allTiles) {
    if (!t) continue;
    const engine::Vector3 p = t->transform().position();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  // The limits are still inverted when no tile reference was alive, and then there is no box.
  if (minX > maxX) return false;
  int i = 0;
  // Tile positions are centres, so half a unit on each side takes the box out to the tiles' outer
  // edges.
  for (const float x : {minX - 0.5f, maxX + 0.5f})
    for (const float y : {boardBottom, boardTop})
      for (const float z : {minZ - 0.5f, maxZ + 0.5f}) corners[i++] = {x, y, z};
  return true;
}

engine::Rect GridCameraController::BoardOnScreen() const {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  engine::Vector3 corners[8];
  if (!camera || !Corners(corners)) return {};
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // All eight corners are projected because perspective makes the nearer edges look larger, so no
  // two corners alone give the box.
  for (const engine::Vector3& c : corners) {
    const engine::Vector3 v = camera->WorldToViewportPoint(c);
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Backs off until the board's box is no larger than the band, then moves the
// camera across its own view so the box sits in the band's middle. A few
// rounds settle it: the box grows or shrinks a little as the camera moves.
void GridCameraController::FitIntoBand() {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  engine::Vector3 corners[8];
  // Backing off does not shrink an orthographic view, and an empty band would cause a division by
  // zero below.
  if (!camera || camera->orthographic() || !Corners(corners) || band.width <= 0 || band.height <= 0) return;
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
  engine::Vector3 look = lookAt;
  for (int round = 0; round < 12; ++round) {
    transform().SetPosition(look - transform().forward() * distance_);
    const engine::Rect box = BoardOnScreen();
    // A box 1.128 wide in a band 0.94 wide gives 1.2, so the distance grows by 1.2 * 1.01 = 1.212;
    // the extra percent helps the rounds end just inside the band instead of creeping up to its
    // edge.
    const float scale = std::max(box.width / band.width, box.height / band.height);
    const engine::Vector2 offset = band.center() - box.center();
    const bool fits = scale <= 1.0f;
    if (fits && std::abs(offset.x) < 0.002f && std::abs(offset.y) < 0.002f) break;
    if (!fits) distance_ *= scale * 1.01f;
    const float visibleHeight = 2 * distance_ * tanHalf;
    // Viewport offsets become world units at the look point's depth. The minus is needed because
    // the board moves across the screen opposite to the camera: to shift the board right, the
    // camera goes left.
    look -= transform().right() * (offset.x * visibleHeight * camera->aspect()) + transform().up() * (offset.y * visibleHeight);
  }
  // The last round may have changed the look point or the distance after its own SetPosition, so
  // the result is applied once more.
  transform().SetPosition(look - transform().forward() * distance_);
}

}  // namespace painting
