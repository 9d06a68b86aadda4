#pragma once
// Keeps the orthographic camera on its object at a pixel-exact size:
// screen height / pixelBaseSize / scale world units of half height.

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Camera;
}

class PixelArtCamera : public engine::Component {
 public:
  float pixelBaseSize = 64;
  float scale = 2;
  engine::Ref<engine::Camera> myCamera;

  void Start() override;
  void Update() override;
};
