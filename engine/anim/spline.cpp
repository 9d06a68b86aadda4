/*
 * Joins knots with cubic Bezier curves and lets callers move along them by share of length instead
 * of by curve parameter. Each edit goes through Touch, which gives the spline a new version and
 * marks its length table stale; the next query that needs lengths rebuilds it, even from a const
 * method. Position and tangent queries use Locate to turn t into a curve and a place on it, then
 * evaluate that curve from its four control points.
 */
#include "engine/anim/spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

// One counter serves all splines, so separate edits get different versions, even on different
// splines, until it wraps.
static unsigned g_nextVersion = 0;

void Spline::Touch() {
  version_ = ++g_nextVersion;
  // Zero is skipped when the counter wraps, so no spline ever carries version 0.
  if (version_ == 0) version_ = ++g_nextVersion;
  tableDirty_ = true;
}

Spline::Spline() { Touch(); }

Spline::Spline(const std::vector<Vector3>& points, bool closed, TangentMode mode) : closed_(closed) {
  for (const Vector3& p : points) knots_.push_back({p, Vector3(0), Vector3(0), mode});
  Touch();
}

void Spline::Add(const Vector3& position, TangentMode mode) { Add(BezierKnot{position, Vector3(0), Vector3(0), mode}); }

void Spline::Add(const BezierKnot& knot) {
  knots_.push_back(knot);
  Touch();
}

void Spline::SetKnot(int index, const BezierKnot& knot) {
  // A bad index changes nothing, so the version stays as well.
  if (index < 0 || index >= Count()) return;
  knots_[static_cast<size_t>(index)] = knot;
  Touch();
}

void Spline::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  knots_.erase(knots_.begin() + index);
  Touch();
}

void Spline::Clear() {
  knots_.clear();
  Touch();
}

void Spline::SetClosed(bool closed) {
  closed_ = closed;
  Touch();
}

void Spline::SetTangentMode(TangentMode mode) {
  for (BezierKnot& k : knots_) k.mode = mode;
  Touch();
}

int Spline::CurveCount() const {
  const int n = Count();
  if (n < 2) return 0;
  // Closing adds a curve from the last knot to the first: four knots make three curves open and
  // four closed.
  return closed_ ? n : n - 1;
}

void Spline::CurveControlPoints(int i, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const {
  const int n = Count();
  auto at = [&](int k) -> const BezierKnot& {
    // The remainder of a negative number is negative in C++, hence the added n: with four knots,
    // -1 becomes 3 and 4 becomes 0.
    if (closed_) return knots_[static_cast<size_t>(((k % n) + n) % n)];
    return knots_[static_cast<size_t>(std::clamp(k, 0, n - 1))];
  };
  // The Catmull-Rom tangent of knot k, as a handle a third of the way along it.
  auto autoHandle = [&](int k) {
    // An end of an open spline has one neighbour, so the knot stands in for the other and the
    // difference is not halved. For knots at x = 0, 3 and 9, the first handle is 3 / 1 / 3 = 1 and
    // the middle one 9 / 2 / 3 = 1.5.
    const bool first = !closed_ && k == 0;
    const bool last = !closed_ && k == n - 1;
    const Vector3 prev = first ? at(k).position : at(k - 1).position;
    const Vector3 next = last ? at(k).position : at(k + 1).position;
    const float span = (first || last) ? 1.0f : 2.0f;
    return (next - prev) / span / 3.0f;
  };
  const BezierKnot& a = at(i);
  const BezierKnot& b = at(i + 1);
  p0 = a.position;
  p3 = b.position;
  // Each handle follows the mode of its own knot, so one curve can leave in one mode and arrive in
  // another.
  switch (a.mode) {
    case TangentMode::AutoSmooth:
      p1 = p0 + autoHandle(i);
      break;
    case TangentMode::Linear:
      // With Linear at both ends the control points lie at thirds, which gives a straight line at
      // even speed.
      p1 = p0 + (p3 - p0) / 3.0f;
      break;
    case TangentMode::Bezier:
      p1 = p0 + a.tangentOut;
      break;
  }
  switch (b.mode) {
    case TangentMode::AutoSmooth:
      p2 = p3 - autoHandle(i + 1);
      break;
    case TangentMode::Linear:
      p2 = p3 - (p3 - p0) / 3.0f;
      break;
    case TangentMode::Bezier:
      // tangentIn is an offset from the knot and is added, so it points back along the curve for a
      // smooth pass.
      p2 = p3 + b.tangentIn;
      break;
  }
}

static Vector3 BezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  const float v = 1.0f - u;
  return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

static Vector3 BezierDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  const float v = 1.0f - u;
  return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

void Spline::BuildTable() const {
  if (!tableDirty_) return;
  tableDirty_ = false;
  const int curves = CurveCount();
  // The leading 0 keeps back() valid when there are no curves, and makes entry c *
  // kSamplesPerCurve the length at the start of curve c.
  cumulative_.assign(1, 0.0f);
  cumulative_.reserve(static_cast<size_t>(curves * kSamplesPerCurve + 1));
  float total = 0;
  for (int c = 0; c < curves; ++c) {
    Vector3 p0, p1, p2, p3;
    CurveControlPoints(c, p0, p1, p2, p3);
    Vector3 prev = p0;
    for (int s = 1; s <= kSamplesPerCurve; ++s) {
      const Vector3 p = BezierPoint(p0, p1, p2, p3, static_cast<float>(s) / kSamplesPerCurve);
      // Lengths are sums of straight chords, so a bent curve measures slightly short.
      total += glm::length(p - prev);
      cumulative_.push_back(total);
      prev = p;
    }
  }
}

float Spline::GetLength() const {
  BuildTable();
  return cumulative_.back();
}

float Spline::GetCurveLength(int curveIndex) const {
  if (curveIndex < 0 || curveIndex >= CurveCount()) return 0;
  BuildTable();
  const size_t a = static_cast<size_t>(curveIndex * kSamplesPerCurve);
  return cumulative_[a + kSamplesPerCurve] - cumulative_[a];
}

// Needs at least one curve; the callers check this first. For two straight Linear curves of
// lengths 1 and 3, t = 0.5 means d = 2, which is one unit into the second curve, so u is about
// 1/3.
void Spline::Locate(float t, int& curve, float& u) const {
  BuildTable();
  const int curves = CurveCount();
  const float total = cumulative_.back();
  const float d = Clamp01(std::isfinite(t) ? t : 0.0f) * total;
  if (total <= 0) {
    // No length to walk: spread t over the curves evenly.
    const float x = Clamp01(t) * static_cast<float>(curves);
    // At t = 1, x equals the curve count; the min keeps the last curve, and u becomes 1.
    curve = std::min(static_cast<int>(x), curves - 1);
    u = x - static_cast<float>(curve);
    return;
  }
  // Starting at the second entry keeps hi at 1 or more, so lo is valid even for d = 0.
  auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), d);
  if (it == cumulative_.end()) --it;
  const size_t hi = static_cast<size_t>(it - cumulative_.begin());
  const size_t lo = hi - 1;
  const float segment = cumulative_[hi] - cumulative_[lo];
  // Coinciding samples give a segment of no length, which must not be divided by.
  const float f = segment > 0 ? (d - cumulative_[lo]) / segment : 0.0f;
  const float sample = static_cast<float>(lo) + f;
  // With 10 samples per curve, lo = 12 and f = 0.5 would give curve 1 and u = 1.25 - 1 = 0.25.
  curve = std::min(static_cast<int>(lo) / kSamplesPerCurve, curves - 1);
  u = Clamp01(sample / kSamplesPerCurve - static_cast<float>(curve));
}

Vector3 Spline::EvaluatePosition(float t) const {
  // A single knot is its own position everywhere; no knots give the origin.
  if (CurveCount() == 0) return knots_.empty() ? Vector3(0) : knots_.front().position;
  int curve;
  float u;
  Locate(t, curve, u);
  Vector3 p0, p1, p2, p3;
  CurveControlPoints(curve, p0, p1, p2, p3);
  return BezierPoint(p0, p1, p2, p3, u);
}

// The derivative is taken by u, not by t or distance, so its length varies and is not 1. It is
// zero where a handle of zero length meets its knot.
Vector3 Spline::EvaluateTangent(float t) const {
  if (CurveCount() == 0) return Vector3(0);
  int curve;
  float u;
  Locate(t, curve, u);
  Vector3 p0, p1, p2, p3;
  CurveControlPoints(curve, p0, p1, p2, p3);
  return BezierDerivative(p0, p1, p2, p3, u);
}

float Spline::NormalizedToDistance(float t) const { return Clamp01(t) * GetLength(); }

float Spline::DistanceToNormalized(float distance) const {
  const float total = GetLength();
  // A spline without length answers 0 here, whereas Travel answers 1.
  return total > 0 ? Clamp01(distance / total) : 0.0f;
}

float Spline::Travel(float fromT, float distance) const {
  const float total = GetLength();
  if (total <= 0) return 1.0f;  // nothing to walk: already at the end
  float d = Clamp01(fromT) * total + distance;
  // A closed spline goes round instead of stopping: length 10, fromT 0.9 and distance 3 give d =
  // 12, which wraps to 0.2.
  if (closed_) return Repeat(d, total) / total;
  // Walking in steps that divide the length would otherwise stop a rounding
  // error short of the end it walks to and take one step too many: within a
  // ten-thousandth of the length, that end is reached.
  const float tolerance = total * 1e-4f;
  // The sign of distance decides which end counts as reached, so a walk that has just left one end
  // is not pulled back to it.
  if (distance > 0 && d >= total - tolerance) return 1.0f;
  if (distance < 0 && d <= tolerance) return 0.0f;
  return Clamp01(d / total);
}

}  // namespace engine
