#pragma once
// The leader's crown: a gold band with five points, standing on the origin.
#include <memory>

namespace engine {
class Mesh;
}

namespace race::content {

std::shared_ptr<engine::Mesh> CrownMesh();

}  // namespace race::content
