/*
 * Holds splines in local space and answers queries in world space through a cached, transformed
 * copy of each. The queries go through WorldSpline, which rebuilds the copy when the spline's
 * version or the object's matrix has changed, and then ask that copy. An index without a spline
 * logs a warning and gives a fallback value.
 */
#include "engine/anim/spline_container.h"

#include "engine/log/log.h"
#include "engine/object/transform.h"

namespace engine {

Spline& SplineContainer::spline() {
  if (splines_.empty()) splines_.emplace_back();
  return splines_.front();
}

const Spline& SplineContainer::spline() const {
  // A const call cannot create a spline, so it lends one shared empty one.
  static const Spline empty;
  return splines_.empty() ? empty : splines_.front();
}

// Growing the vector can move its elements, so references handed out earlier may dangle after
// this.
Spline& SplineContainer::AddSpline(Spline s) {
  splines_.push_back(std::move(s));
  return splines_.back();
}

const Spline* SplineContainer::WorldSpline(int i) const {
  if (i < 0 || i >= static_cast<int>(splines_.size())) {
    Log::Warning("SplineContainer on \"" + gameObject().name() + "\": no spline " + std::to_string(i));
    return nullptr;
  }
  // A changed count drops every cached copy. Fresh entries hold version 0, which no spline has, so
  // they are rebuilt on first use.
  if (cache_.size() != splines_.size()) cache_.assign(splines_.size(), {});
  const Spline& local = splines_[static_cast<size_t>(i)];
  Cache& c = cache_[static_cast<size_t>(i)];
  const Matrix4x4& m = transform().localToWorldMatrix();
  if (c.version == local.version() && c.matrix == m) return &c.world;
  Spline world;
  world.SetClosed(local.closed());
  // Handles are offsets from their knot, so they take rotation and scale but not translation.
  const glm::mat3 linear(m);
  for (const BezierKnot& k : local.knots()) {
    BezierKnot w = k;
    w.position = Vector3(m * Vector4(k.position, 1.0f));
    w.tangentIn = linear * k.tangentIn;
    w.tangentOut = linear * k.tangentOut;
    world.Add(w);
  }
  c.world = std::move(world);
  c.version = local.version();
  c.matrix = m;
  return &c.world;
}

Vector3 SplineContainer::EvaluatePosition(int i, float t) const {
  const Spline* s = WorldSpline(i);
  return s ? s->EvaluatePosition(t) : transform().position();
}

Vector3 SplineContainer::EvaluateTangent(int i, float t) const {
  const Spline* s = WorldSpline(i);
  return s ? s->EvaluateTangent(t) : Vector3(0);
}

bool SplineContainer::Evaluate(int i, float t, Vector3& position, Vector3& tangent, Vector3& up) const {
  const Spline* s = WorldSpline(i);
  if (!s) return false;
  position = s->EvaluatePosition(t);
  tangent = s->EvaluateTangent(t);
  up = transform().up();
  return true;
}

float SplineContainer::CalculateLength(int i) const {
  const Spline* s = WorldSpline(i);
  return s ? s->GetLength() : 0.0f;
}

float SplineContainer::Travel(float fromT, float distance, int i) const {
  const Spline* s = WorldSpline(i);
  // Without a spline this reports the end of the path, not the start.
  return s ? s->Travel(fromT, distance) : 1.0f;
}

float SplineContainer::DistanceToNormalized(float distance, int i) const {
  const Spline* s = WorldSpline(i);
  return s ? s->DistanceToNormalized(distance) : 0.0f;
}

float SplineContainer::NormalizedToDistance(float t, int i) const {
  const Spline* s = WorldSpline(i);
  return s ? s->NormalizedToDistance(t) : 0.0f;
}

}  // namespace engine
