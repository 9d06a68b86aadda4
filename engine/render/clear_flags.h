#pragma once
// What a camera clears before it draws: kept apart from the camera, so that
// the frame a backend draws (render_frame.h) names it without the component.

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

}  // namespace engine
