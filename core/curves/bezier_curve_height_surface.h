#pragma once
// A filled 2D surface under a curve: the curve's polyline as its top edge,
// straight down to a bottom height, optionally with a skin strip along the
// top. Rebuilt when created, when enabled and every frame, so it follows the
// curve's points as they move.

#include <memory>

#include "core/curves/bezier_curve.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace UniCurves {

class BezierCurve_2DMesh_HeightSurface : public engine::Component {
 public:
  enum class EVertexColorMode { None = 0, Uniform = 1, Gradient = 2 };

  engine::Ref<BezierCurve> bezierCurve;
  float bottomHeight = 0;
  bool flip = false;
  float skinThickness = 0;
  EVertexColorMode vertexColorMode = EVertexColorMode::None;
  engine::Color uniformColor = engine::Color::white();
  engine::Color skinColor = engine::Color::white();
  engine::Color topColor = engine::Color::white();
  engine::Color bottomColor = engine::Color::black();
  engine::Ref<engine::MeshFilter> meshFilter;

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

  // Takes the curve and the mesh holder from this object when they are not set.
  void GetComponents();
  void UpdateMesh();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace UniCurves
