/*
 * Turns a distance or rectangle given in pixels or percentages into screen pixels in two stages.
 * The unit is resolved first, using only the viewport's width and height, and docking then adds
 * the viewport's position. The order matters because docking works on pixel values, so a
 * percentage must never reach it unconverted. Camera overloads simply use the camera's pixel
 * rectangle as the viewport.
 */
#include "touch/screen_units.h"

#include "engine/render/camera.h"

namespace UniButton {

using engine::Rect;

float ScreenDockingUtility::ComputeDockedScreenPoint(float offset, EScreenScalarUseOrientation orientation,
                                                     EScreenDocking docking, const Rect& viewport) {
  if (orientation == EScreenScalarUseOrientation::Height) {
    if (BottomDocking(docking)) return viewport.yMin() + offset;
    // Offsets from the top or right are subtracted so that positive values move inward: with yMax
    // 1080, an offset of 100 gives 880 only if doubled, and 980 as it stands.
    if (TopDocking(docking)) return viewport.yMax() - offset;
    if (CenterDocking(docking)) return viewport.center().y + offset;
  } else if (orientation == EScreenScalarUseOrientation::Width) {
    if (LeftDocking(docking)) return viewport.xMin() + offset;
    if (RightDocking(docking)) return viewport.xMax() - offset;
    if (CenterDocking(docking)) return viewport.center().x + offset;
  }
  return 0;
}

Rect ScreenDockingUtility::ComputeDockedScreenRectangle(const Rect& local, EScreenDocking docking,
                                                        const Rect& viewport) {
  Rect out{0, 0, local.width, local.height};
  // Center must be handled first: it is neither left nor right, so the horizontal test below would
  // send it to the fallback rectangle at the origin.
  if (CenterDocking(docking)) {
    // For a local rectangle at x 0 with width 100 and a viewport centre of 960, the left edge
    // lands at 910 and the rectangle spans 910 to 1010.
    out.x = viewport.center().x - local.center().x;
    out.y = viewport.center().y - local.center().y;
    return out;
  }
  if (LeftDocking(docking))
    out.x = viewport.xMin() + local.xMin();
  else if (RightDocking(docking))
    out.x = viewport.xMax() - local.xMax();
  else
    return {0, 0, local.width, local.height};
  // Only the four corners get this far, so anything not docked to the bottom is docked to the top.
  // With yMax 1080, a local y of 20 and height 50 give 1080 - 70 = 1010, leaving a 20 pixel gap
  // above.
  if (BottomDocking(docking))
    out.y = viewport.yMin() + local.yMin();
  else
    out.y = viewport.yMax() - local.yMax();
  return out;
}

float ScreenScalarUtility::GetScreenDistanceInPixel(float v, EScreenScalarUnit unit,
                                                    EScreenScalarUseOrientation orientation, const Rect& viewport) {
  // Percentages are written as whole numbers, so 25 becomes a factor of about 0.25.
  const float h = viewport.height, w = viewport.width, k = v * mc_fPercentInspectorUnit;
  switch (unit) {
    case EScreenScalarUnit::Pixel:
      return v;
    case EScreenScalarUnit::ScreenPercent:
      if (orientation == EScreenScalarUseOrientation::Height) return h * k;
      if (orientation == EScreenScalarUseOrientation::Width) return w * k;
      return 0;
    case EScreenScalarUnit::ScreenHeightPercent:
      return h * k;
    case EScreenScalarUnit::ScreenWidthPercent:
      return w * k;
    case EScreenScalarUnit::ScreenMaxDimensionPercent:
      // In a 1920 by 1080 viewport, 10 percent gives 192 here and 108 for the minimum dimension,
      // whatever the orientation.
      return (h > w ? h : w) * k;
    case EScreenScalarUnit::ScreenMinDimensionPercent:
      return (h < w ? h : w) * k;
  }
  return 0;
}

float ScreenScalarUtility::GetScreenDistanceInPixel(float v, EScreenScalarUnit unit,
                                                    EScreenScalarUseOrientation orientation,
                                                    const engine::Camera& camera) {
  return GetScreenDistanceInPixel(v, unit, orientation, camera.pixelRect());
}

float ScreenScalarUtility::GetScreenPointCoordinateInPixel(float v, EScreenScalarUnit unit,
                                                           EScreenScalarUseOrientation orientation,
                                                           EScreenDocking docking, const Rect& viewport) {
  return ScreenDockingUtility::ComputeDockedScreenPoint(GetScreenDistanceInPixel(v, unit, orientation, viewport),
                                                        orientation, docking, viewport);
}

Rect ScreenRectangleUtility::GetLocalScreenRectangleInPixel(const Rect& r, EScreenScalarUnit unit,
                                                            const Rect& viewport) {
  using O = EScreenScalarUseOrientation;
  // Orientation matters only for ScreenPercent. With the other percentage units all four values
  // scale by one dimension, so the rectangle keeps its proportions when the viewport changes
  // shape.
  return {ScreenScalarUtility::GetScreenDistanceInPixel(r.x, unit, O::Width, viewport),
          ScreenScalarUtility::GetScreenDistanceInPixel(r.y, unit, O::Height, viewport),
          ScreenScalarUtility::GetScreenDistanceInPixel(r.width, unit, O::Width, viewport),
          ScreenScalarUtility::GetScreenDistanceInPixel(r.height, unit, O::Height, viewport)};
}

Rect ScreenRectangleUtility::GetScreenRectangleInPixel(const Rect& r, EScreenScalarUnit unit, EScreenDocking docking,
                                                       const Rect& viewport) {
  return ScreenDockingUtility::ComputeDockedScreenRectangle(GetLocalScreenRectangleInPixel(r, unit, viewport), docking,
                                                           viewport);
}

Rect ScreenRectangle::GetScreenRectangleInPixel(const engine::Camera& camera) const {
  return GetScreenRectangleInPixel(camera.pixelRect());
}

}  // namespace UniButton
