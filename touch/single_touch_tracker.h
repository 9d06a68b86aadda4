#pragma once
// A simple alternative to the touch button controller: follows only the first
// finger on the screen and raises a began, moved or ended event every frame
// with one record of its screen and world positions.

#include <functional>

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {
class Camera;
}

namespace GameUI::Tools {

struct TouchInput {
  enum class TouchPhase { Started = 0, Moved = 1, Ended = 2, NotActive = 3 };
  engine::Vector2 FirstWorldPosition{0}, WorldPosition{0};
  engine::Vector2 FirstScreenPosition{0}, ScreenPosition{0};
  engine::Vector2 DeltaScreenPosition{0}, DeltaWorldPosition{0};
  TouchPhase Phase = TouchPhase::NotActive;
};

using TouchEvent = std::function<void(TouchInput)>;

class TouchManager : public engine::Component {
 public:
  static TouchManager* Instance() { return instance.get(); }
  static void SetInstance(TouchManager* m) { instance = m; }

  TouchEvent onTouchBegan, onTouchMoved, onTouchEnded;
  // World positions are meaningful for an orthographic camera (depth 0 on a
  // perspective camera is the camera's own position).
  engine::Ref<engine::Camera> touchEventCamera;
  const TouchInput& Touch() const { return _touch; }

  void Awake() override;
  void Update() override;

 private:
  engine::Vector2 World(engine::Vector2 screen) const;
  static inline engine::Ref<TouchManager> instance;
  TouchInput _touch;
};

}  // namespace GameUI::Tools
