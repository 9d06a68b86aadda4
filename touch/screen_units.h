#pragma once
// Screen distances and rectangles measured in pixels or in percentages of
// the viewport, docked to a corner or the centre. Screen points are pixels
// from the bottom-left corner; rectangles include their minimum edges and
// exclude their maximum ones.

#include "engine/math/math.h"

namespace engine {
class Camera;
}

namespace UniButton {

enum class EScreenScalarUnit {
  Pixel = 0,
  ScreenPercent = 1,
  ScreenHeightPercent = 2,
  ScreenWidthPercent = 3,
  ScreenMaxDimensionPercent = 4,
  ScreenMinDimensionPercent = 5
};
enum class EScreenScalarUseOrientation { Height = 0, Width = 1 };
enum class EScreenDocking { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3, Center = 4 };

struct ScreenDockingUtility {
  static bool LeftDocking(EScreenDocking d) { return d == EScreenDocking::BottomLeft || d == EScreenDocking::TopLeft; }
  static bool RightDocking(EScreenDocking d) { return d == EScreenDocking::BottomRight || d == EScreenDocking::TopRight; }
  static bool BottomDocking(EScreenDocking d) { return d == EScreenDocking::BottomLeft || d == EScreenDocking::BottomRight; }
  static bool TopDocking(EScreenDocking d) { return d == EScreenDocking::TopLeft || d == EScreenDocking::TopRight; }
  static bool CenterDocking(EScreenDocking d) { return d == EScreenDocking::Center; }

  static float ComputeDockedScreenPoint(float a_fScalarOffset, EScreenScalarUseOrientation orientation,
                                        EScreenDocking docking, const engine::Rect& viewport);
  // Offsets count inward from the docked edges; Center places the rectangle's
  // centre at the viewport's centre minus the local centre.
  static engine::Rect ComputeDockedScreenRectangle(const engine::Rect& local, EScreenDocking docking,
                                                   const engine::Rect& viewport);
};

struct ScreenScalarUtility {
  static constexpr float mc_fPercentInspectorUnit = 0.01f;

  static float GetScreenDistanceInPixel(float a_fScalarValue, EScreenScalarUnit unit,
                                        EScreenScalarUseOrientation orientation, const engine::Rect& viewport);
  static float GetScreenDistanceInPixel(float a_fScalarValue, EScreenScalarUnit unit,
                                        EScreenScalarUseOrientation orientation, const engine::Camera& camera);
  static float GetScreenPointCoordinateInPixel(float value, EScreenScalarUnit unit,
                                               EScreenScalarUseOrientation orientation, EScreenDocking docking,
                                               const engine::Rect& viewport);
  static bool IsUnitInPercent(EScreenScalarUnit unit) { return unit != EScreenScalarUnit::Pixel; }
  static float ConvertPercentFromDecimalToInspectorUnit(float value) { return value * mc_fPercentInspectorUnit; }
};

struct ScreenRectangleUtility {
  static engine::Rect GetLocalScreenRectangleInPixel(const engine::Rect& rectangle, EScreenScalarUnit unit,
                                                     const engine::Rect& viewport);
  static engine::Rect GetScreenRectangleInPixel(const engine::Rect& rectangle, EScreenScalarUnit unit,
                                                EScreenDocking docking, const engine::Rect& viewport);
};

struct ScreenRectangle {
  engine::Rect rectangle{};
  EScreenScalarUnit t = EScreenScalarUnit::Pixel;
  EScreenDocking docking = EScreenDocking::BottomLeft;

  engine::Rect GetScreenRectangleInPixel(const engine::Rect& viewport) const {
    return ScreenRectangleUtility::GetScreenRectangleInPixel(rectangle, t, docking, viewport);
  }
  // The camera's pixel rectangle is the viewport.
  engine::Rect GetScreenRectangleInPixel(const engine::Camera& camera) const;
};

}  // namespace UniButton
