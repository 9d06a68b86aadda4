#pragma once
// The interface's part of the frame a backend draws: every canvas with a
// list of its own, over the cameras, in sorting order.

#include "engine/render/render_frame.h"

namespace engine {

// Adds the current world's canvases (after the last interface pass) and whether an
// opaque full-screen panel hides the screen's cameras.
void AddCanvasPasses(RenderFrame& frame);

// The whole frame: cameras, then canvases (also into a frame kept for reuse). Under
// an opaque full-screen panel only the cameras into textures are gathered.
RenderFrame BuildRenderFrame(int width, int height);
void BuildRenderFrame(int width, int height, RenderFrame& into);

}  // namespace engine
