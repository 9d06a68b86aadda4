#pragma once
// Layout switches between a normal and a tall-screen variant, each applied
// once on the component's first frame (DeviceHelper decides which).

#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
class CanvasScaler;
class RectTransform;
}  // namespace engine

class ActivateByDevice : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> normal;
  std::vector<engine::Ref<engine::GameObject>> iphoneXGO;
  void Start() override;
};

class PositionByDevice : public engine::Component {
 public:
  bool isLocal = false;
  engine::Vector3 normalPosition{0};
  engine::Vector3 iphoneXPosition{0};
  void Start() override;
};

class ScaleByDevice : public engine::Component {
 public:
  engine::Vector3 normalScale{1};
  engine::Vector3 iphoneXScale{1};
  void Start() override;
};

class ReferenceResolutionByDevice : public engine::Component {
 public:
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Vector2 normalRes{0};
  engine::Vector2 iphoneXRes{0};
  void Start() override;
};

class TranslateByDevice : public engine::Component {
 public:
  engine::Vector2 iphoneXTranslate{0};
  void Start() override { CheckIphoneX(); }
  // On a tall screen, moves the interface rectangle on this object by iphoneXTranslate.
  void CheckIphoneX();
};

// Kept for scenes that carry it; it does nothing.
class UIRectPositionByDevice : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  void Start() override {}
};
