#pragma once
// Ready-made quad and triangle meshes facing one of the six world axes.
// A face looking along an axis is spanned by [u, v] with its normal n, and
// its corners wind so that it faces n in the renderer.

#include <array>
#include <memory>

#include "engine/math/math.h"

namespace engine {
class Mesh;
}

namespace qv {

enum class EMeshCreationAxis { Up = 0, Down = 1, Forward = 2, Back = 3, Right = 4, Left = 5 };
enum class ETriangleType { Isoceles = 0, Equilateral = 1 };

class qvMeshCreationUtility {
 public:
  // The axis direction; any other value gives up.
  static engine::Vector3 GetMeshCreationAxisVector(EMeshCreationAxis a_eAxis);
  // [u, v, normal]; any other value is taken as Up.
  static std::array<engine::Vector3, 3> GetMeshCreationAxisVectors(EMeshCreationAxis a_eAxis);
};

class qvQuadMeshUtility {
 public:
  // Size (1, 1) unless given. The offset is accepted and not applied to the corners.
  static std::shared_ptr<engine::Mesh> CreateQuadMesh(EMeshCreationAxis a_eAxis,
                                                      engine::Vector2 a_f2LocalSize = engine::Vector2(1),
                                                      engine::Vector3 a_f3LocalOffset = engine::Vector3(0));
  static void MakeIntoAQuadMesh(engine::Mesh& a_oMesh, EMeshCreationAxis a_eAxis,
                                engine::Vector2 a_f2LocalSize = engine::Vector2(1),
                                engine::Vector3 a_f3LocalOffset = engine::Vector3(0));
};

class qvTriangleMeshUtility {
 public:
  static std::shared_ptr<engine::Mesh> CreateTriangleMesh(ETriangleType a_eTriangleType, EMeshCreationAxis a_eAxis,
                                                          engine::Vector2 a_f2LocalSize = engine::Vector2(1),
                                                          engine::Vector3 a_f3LocalOffset = engine::Vector3(0));
  static void MakeIntoATriangleMesh(ETriangleType a_eTriangleType, engine::Mesh& a_oMesh, EMeshCreationAxis a_eAxis,
                                    engine::Vector2 a_f2LocalSize = engine::Vector2(1),
                                    engine::Vector3 a_f3LocalOffset = engine::Vector3(0));
};

}  // namespace qv
