/*
 * Places objects along a curve and records the percent of each for GetPercent. UpdatePlacement can
 * first refill the list from the children, then either shares out the percents evenly or walks a
 * set distance from one object to the next. Null entries are not moved but still get a percent, so
 * the indices of both lists match.
 */
#include "core/curves/bezier_curve_place_transforms.h"

#include <string>

#include "engine/log/log.h"
#include "engine/object/transform.h"

namespace UniCurves {

void BezierCurve_PlaceTransforms::UpdatePlacement() {
  if (!bezierCurve) return;
  if (autoFill) {
    transforms.clear();
    for (engine::Transform* child : transform().children()) transforms.emplace_back(child);
  }
  percents.clear();
  if (placementMode == EPlacementMode::Percent)
    UpdatePlacement_Percent();
  else
    UpdatePlacement_Spacing();
}

void BezierCurve_PlaceTransforms::UpdatePlacement_Percent() {
  if (!bezierCurve) return;
  percents.clear();
  const size_t m = transforms.size();
  // Five objects get 0, 0.25, 0.5, 0.75 and 1.
  for (size_t j = 0; j < m; ++j) {
    // A single object sits at the start.
    const float percent = m < 2 ? 0.0f : static_cast<float>(j) / static_cast<float>(m - 1);
    if (transforms[j]) transforms[j]->SetPosition(bezierCurve->GetPoint(percent));
    percents.push_back(percent);
  }
}

void BezierCurve_PlaceTransforms::UpdatePlacement_Spacing() {
  if (!bezierCurve) return;
  percents.clear();
  float percent = 0;
  for (size_t j = 0; j < transforms.size(); ++j) {
    engine::Vector3 position = bezierCurve->GetPoint(0);
    // percent is both start and result, so each walk goes on from the object before. Once a walk
    // reaches the end, the remaining objects share the last point.
    if (j > 0) position = bezierCurve->GetPointAlongTheCurve(percent, spacing.spacing, percent, spacing.step, 0.1f);
    if (transforms[j]) transforms[j]->SetPosition(position);
    percents.push_back(percent);
  }
}

float BezierCurve_PlaceTransforms::GetPercent(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= percents.size()) {
    engine::Log::Error("BezierCurve_PlaceTransforms: no placement " + std::to_string(index));
    return 0;
  }
  return percents[static_cast<size_t>(index)];
}

}  // namespace UniCurves
