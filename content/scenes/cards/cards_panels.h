#pragma once
// The card game's panels on one canvas laid out for 540 x 960.

#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace cards_scene {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

const std::vector<engine::Color>& BackgroundColours();

void BuildPanels(engine::Camera& tableCamera, const SpriteList& faces, const SpriteList& backs);

namespace detail {
// A panel under the canvas with its canvas group, covering the screen.
engine::CanvasGroup& MakePanel(engine::RectTransform& canvas, const char* name, const engine::Color& background);
engine::RectTransform& Rect(engine::Component& c);
void BuildPlayScreen(engine::RectTransform& canvas, engine::Camera& tableCamera);
void BuildMenus(engine::RectTransform& canvas, engine::Camera& tableCamera, const SpriteList& faces, const SpriteList& backs);
}  // namespace detail

}  // namespace cards_scene
