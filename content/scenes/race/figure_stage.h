#pragma once
// A lit corner far below the course where figures stand for a camera of
// their own, which draws them into a texture an interface panel shows (the
// store's preview, the search's line-up). The stage is shown only while its
// panel is.
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/math/math.h"
#include "engine/object/game_object.h"

namespace engine {
class Camera;
class Material;
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace engine

namespace race::content {

struct FigureStage {
  engine::GameObject* root = nullptr;
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::Texture2D> target;
};

// `viewWidth` world units across the picture, centred `lookHeight` above the stage's floor.
FigureStage BuildFigureStage(const std::string& name, engine::Vector3 origin, int pixelsWide, int pixelsHigh, float viewWidth,
                             float lookHeight);
// A figure of `look` in `shirt`, playing `controller`, at `x` across the stage, facing the camera.
engine::GameObject& AddStageFigure(FigureStage& stage, const std::string& name, int look,
                                   std::shared_ptr<engine::Material> shirt, engine::AnimatorControllerPtr controller,
                                   float x);
// A raw image filling `parent` that shows the stage's picture.
engine::RawImage& ShowStage(const FigureStage& stage, engine::RectTransform& parent);

// The store preview's animator: "Idle", and "Dance Tree" over "DanceType" (the dance's id).
engine::AnimatorControllerPtr PreviewAnimator();

}  // namespace race::content
