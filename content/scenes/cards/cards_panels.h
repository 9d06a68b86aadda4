#pragma once
// The card game's panels on one canvas laid out for 540 x 960.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"

namespace cards_scene {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

const std::vector<engine::Color>& BackgroundColours();

// The shell keeps a banner across the bottom of every game scene.
inline constexpr float kBannerHeight = 100;

void BuildPanels(engine::Camera& tableCamera, const SpriteList& faces, const SpriteList& backs);

namespace detail {
// A panel under the canvas with its canvas group, covering the screen.
engine::CanvasGroup& MakePanel(engine::RectTransform& canvas, const char* name, const engine::Color& background);
engine::RectTransform& Rect(engine::Component& c);
// A button with a label at (at) from its anchor, and a label alone.
engine::Button& Button(engine::RectTransform& parent, const char* name, const std::string& label, engine::Vector2 anchor,
                       engine::Vector2 at, engine::Vector2 size, std::function<void()> onClick,
                       const engine::Color& colour = engine::Color(0.16f, 0.3f, 0.55f, 1));
engine::Text& Text(engine::RectTransform& parent, const char* name, const std::string& text, float size,
                   engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 box);
template <class T>
engine::Ref<T> RefTo(T& t) {
  return engine::Ref<T>(&t);
}
void BuildPlayScreen(engine::RectTransform& canvas, engine::Camera& tableCamera);
void BuildMenus(engine::RectTransform& canvas, engine::Camera& tableCamera, const SpriteList& faces, const SpriteList& backs);
}  // namespace detail

}  // namespace cards_scene
