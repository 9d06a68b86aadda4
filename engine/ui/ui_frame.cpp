#include "engine/ui/ui_frame.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

// A plain rectangle of an opaque colour over the whole screen: no sprite whose texels could be see-through.
static bool CoversOpaquely(const UiDrawItem& item, int width, int height) {
  const bool plain = item.kind == UiDrawKind::Other ||
                     (item.kind == UiDrawKind::Image && !static_cast<const Image*>(item.graphic)->activeSprite() &&
                      static_cast<const Image*>(item.graphic)->type() == Image::Type::Simple);
  const Rect& r = item.bounds;
  const bool covers = r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= static_cast<float>(width) &&
                      r.yMax() >= static_cast<float>(height);
  return plain && item.color.a >= 1.0f && item.axisAligned && !item.clipped && covers;
}

void AddCanvasPasses(RenderFrame& frame) {
  const UiSystem* ui = UiSystem::Current();
  if (!ui) return;
  for (const Canvas* canvas : ui->canvasesInDrawOrder())
    frame.canvases.push_back({canvas, canvas->drawList(), &canvas->geometry()});
  frame.screenCamerasHidden = false;
  for (const CanvasPass& pass : frame.canvases)
    for (const UiDrawItem& item : pass.items)
      if (item.visible && CoversOpaquely(item, frame.width, frame.height)) frame.screenCamerasHidden = true;
}

// With no camera drawing first, the first visible canvas item decides whether the screen needs clearing.
static void DecideClearWithoutCameras(RenderFrame& frame) {
  if (!frame.cameras.empty()) return;
  frame.clearFirst = true;
  for (const CanvasPass& pass : frame.canvases)
    for (const UiDrawItem& item : pass.items) {
      if (!item.visible || item.color.a <= 0.001f) continue;
      frame.clearFirst = !CoversOpaquely(item, frame.width, frame.height);
      return;
    }
}

void BuildRenderFrame(int width, int height, RenderFrame& frame) {
  frame.width = width;
  frame.height = height;
  frame.clearFirst = true;
  frame.screenCamerasHidden = false;
  frame.canvases.clear();
  // The canvases first: under an opaque full-screen panel the screen's cameras are not
  // gathered at all, so nothing behind a loading screen is skinned or handed to the driver.
  AddCanvasPasses(frame);
  AddCameraPasses(frame);
  DecideClearWithoutCameras(frame);
}

RenderFrame BuildRenderFrame(int width, int height) {
  RenderFrame frame;
  BuildRenderFrame(width, height, frame);
  return frame;
}

}  // namespace engine
