#pragma once
// A component that may refuse pointer hits on its object's widgets (and on
// those of every object below it).

#include "engine/math/math.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace engine
