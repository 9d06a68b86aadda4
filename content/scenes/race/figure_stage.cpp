/*
 * Sets up a small stage with its own camera, puts figures on it and shows the result in the
 * interface. BuildFigureStage comes first: it makes the root that AddStageFigure parents figures
 * to and the render target that ShowStage puts in an image. The camera draws into that target and
 * the image reads from it, so the two share nothing else. PreviewAnimator supplies a controller
 * that can be passed to AddStageFigure.
 */
#include "content/scenes/race/figure_stage.h"

#include <cmath>

#include "content/figures/humanoid.h"
#include "content/figures/runner_clips.h"
#include "engine/anim/animator.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace race::content {

using engine::Vector3;

FigureStage BuildFigureStage(const std::string& name, engine::Vector3 origin, int pixelsWide, int pixelsHigh, float viewWidth,
                             float lookHeight) {
  FigureStage stage;
  engine::GameObject& root = engine::GameObject::Create(name);
  root.transform().SetPosition(origin);
  stage.root = &root;
  stage.target = engine::Texture2D::CreateRenderTarget(pixelsWide, pixelsHigh);
  stage.target->SetName(name);
  engine::GameObject& eye = engine::GameObject::Create("Camera", root.transform());
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetTargetTexture(stage.target);
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  // See-through: the panel's own colour stays behind the figures.
  camera.SetBackgroundColor(engine::Color(0, 0, 0, 0));
  camera.SetFieldOfView(30);
  camera.SetNearClipPlane(0.5f);
  camera.SetFarClipPlane(60);
  const float aspect = static_cast<float>(pixelsWide) / static_cast<float>(pixelsHigh);
  // Half the height of the view at the figures' plane, from the wanted width: 4 units across a 512
  // by 256 picture has aspect 2 and gives 1. pixelsHigh must not be zero.
  const float halfHeight = 0.5f * viewWidth / aspect;
  // The 15 degrees are half the field of view set above, so the two must change together. A half
  // height of 1 puts the camera about 3.73 units back, which has to stay between the clip planes.
  const float distance = halfHeight / std::tan(15.0f * 3.14159265f / 180.0f);
  // Looking along +z at the figures, which face -z towards it.
  eye.transform().SetLocalPosition(Vector3(0, lookHeight, -distance));
  stage.camera = &camera;
  return stage;
}

// Needs a stage from BuildFigureStage, as the root is used without a test.
engine::GameObject& AddStageFigure(FigureStage& stage, const std::string& name, int look,
                                   std::shared_ptr<engine::Material> shirt, engine::AnimatorControllerPtr controller,
                                   float x) {
  engine::GameObject& model = engine::GameObject::Create(name, stage.root->transform());
  model.transform().SetLocalPosition(Vector3(x, 0, 0));
  // A little turned, so the figure reads in depth.
  model.transform().SetLocalEulerAngles(Vector3(0, 200, 0));
  figures::AddBody(model, std::move(shirt), look);
  engine::Animator& animator = model.AddComponent<engine::Animator>(std::move(controller));
  animator.SetSkeleton(figures::HumanoidSkeleton());
  return model;
}

engine::RawImage& ShowStage(const FigureStage& stage, engine::RectTransform& parent) {
  engine::RectTransform& rect = engine::CreateUiObject("StagePicture", parent);
  // Anchors on the parent's corners with no extra size make the picture follow the parent's size.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  engine::RawImage& image = rect.gameObject().AddComponent<engine::RawImage>();
  image.SetTexture(stage.target);
  // Keeps the picture from taking clicks meant for the interface around it.
  image.SetRaycastTarget(false);
  return image;
}

engine::AnimatorControllerPtr PreviewAnimator() {
  static const engine::AnimatorControllerPtr shared = [] {
    const figures::RunnerClips& k = figures::Runner();
    auto c = std::make_shared<engine::AnimatorController>("StorePreview");
    c->AddFloat("DanceType");
    c->AddState("Idle", k.idle);
    auto tree = std::make_shared<engine::BlendTree>("DanceType");
    // Each dance sits at its own index, so a DanceType of 2 plays dances[2] alone, and values
    // between two indices fall between two dances.
    for (int i = 0; i < figures::kDanceCount; ++i) tree->Add(static_cast<float>(i), k.dances[i]);
    c->AddState("Dance Tree").blendTree = tree;
    return engine::AnimatorControllerPtr(std::move(c));
  }();
  return shared;
}

}  // namespace race::content
