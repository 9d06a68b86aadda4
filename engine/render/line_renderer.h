#pragma once
// Lines in the world: LineRenderer draws given points, TrailRenderer the
// path its object has travelled in the last `time` seconds.

#include <vector>

#include "engine/math/math.h"
#include "engine/render/renderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };
enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

// Width and colour along a line, from its start (t = 0) to its end (t = 1).
struct LineStyle {
  float startWidth = 1, endWidth = 1, widthMultiplier = 1;
  Color startColor = Color::white(), endColor = Color::white();
  int numCornerVertices = 0, numCapVertices = 0;
  LineAlignment alignment = LineAlignment::View;
  LineTextureMode textureMode = LineTextureMode::Stretch;

  float WidthAt(float t) const { return LerpUnclamped(startWidth, endWidth, Clamp01(t)) * widthMultiplier; }
  Color ColorAt(float t) const { return Lerp(startColor, endColor, Clamp01(t)); }
};

// What lines and trails share: widths and colours from start to end.
class StyledLineRenderer : public Renderer {
 public:
  LineStyle& style() { return style_; }
  const LineStyle& style() const { return style_; }
  float startWidth() const { return style_.startWidth; }
  void SetStartWidth(float w) { style_.startWidth = w; }
  float endWidth() const { return style_.endWidth; }
  void SetEndWidth(float w) { style_.endWidth = w; }
  float widthMultiplier() const { return style_.widthMultiplier; }
  void SetWidthMultiplier(float w) { style_.widthMultiplier = w; }
  Color startColor() const { return style_.startColor; }
  void SetStartColor(const Color& c) { style_.startColor = c; }
  Color endColor() const { return style_.endColor; }
  void SetEndColor(const Color& c) { style_.endColor = c; }

 protected:
  LineStyle style_;
};

class LineRenderer final : public StyledLineRenderer {
 public:
  LineRenderer();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin.
  void SetPositionCount(int count);
  // Out-of-range indices are logged and ignored (read as zero).
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  // The point in world space, whatever useWorldSpace says.
  Vector3 GetWorldPosition(int index) const;

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  // The last point joins the first.
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }


  Bounds bounds() const override;

 protected:
  void Join(RenderSystem& rs) override;
  void Leave(RenderSystem& rs) override;

 private:
  std::vector<Vector3> positions_{Vector3(0), Vector3(0, 0, 1)};
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

struct TrailPoint {
  Vector3 position;  // world space
  double time;       // scaled time it was laid down
};

class TrailRenderer final : public StyledLineRenderer {
 public:
  TrailRenderer();

  // Seconds a point lives.
  float time() const { return time_; }
  void SetTime(float t) { time_ = std::max(t, 0.0f); }
  // The object must move this far (world units) before a new point is laid.
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = std::max(d, 0.0f); }
  // While false no points are added; the old ones still age away.
  bool emitting() const { return emitting_; }
  void SetEmitting(bool e) { emitting_ = e; }
  // The object is destroyed once its trail has been laid and has gone.
  bool autodestruct() const { return autodestruct_; }
  void SetAutodestruct(bool a) { autodestruct_ = a; }
  void Clear() { points_.clear(); }

  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  // Oldest first; the last point is the newest (the object's position when it was laid).
  const std::vector<TrailPoint>& points() const { return points_; }


  // Ages points out and lays a new one where the object now is; the
  // RenderSystem calls it once a frame with the scaled time.
  void Simulate(double now);

  Bounds bounds() const override;

 protected:
  void Join(RenderSystem& rs) override;
  void Leave(RenderSystem& rs) override;

 private:
  float time_ = 5;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  bool autodestruct_ = false;
  bool hadPoints_ = false;
  std::vector<TrailPoint> points_;
};

}  // namespace engine
