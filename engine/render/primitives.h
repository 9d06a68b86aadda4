#pragma once
// The built-in shapes, with outward normals and clockwise front faces.
// Sizes: cube 1 on each side; sphere diameter 1; capsule and cylinder
// diameter 1 and height 2 along y; plane 10 x 10 on xz facing +y, 11 x 11
// vertices; quad 1 x 1 on xy facing -z (towards a camera looking along +z).

#include <memory>

#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

const char* PrimitiveName(PrimitiveType type);

// A new mesh of the shape, owned by the caller.
std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType type);
// One mesh per shape for the whole process, as the built-in assets are shared.
const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type);

}  // namespace engine
