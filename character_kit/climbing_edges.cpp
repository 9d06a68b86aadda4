// Where the climbable surface ends above, below and to the sides of the body,
// the drop-off at the bottom and the start of the pull-up at the top.

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/physics3d/primitive_colliders.h"

namespace character_kit {

using engine::Vector3;

namespace {
// Casts lines from the climbing body into the wall and turns the outcomes into the reached and
// aboveTop flags. CheckClimbableEdges refreshes the collider points, then tests bottom, top, right
// and left in that order, and the side checks reuse the outcomes of the top casts. Each cast made
// through its look helper also overwrites the shared hit member. The bottom test can let go of the
// surface and the top test can start a pull-up, after which later calls return early while
// pullingUp stays set.
enum class Seen { Surface, Blocked, Clear };
constexpr float kDiagonalHeights[] = {0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};
constexpr int kDiagonalSearchOrder[] = {2, 1, 0, 3, 4, 5};

// True when every outcome is clear or every one is blocked: the surface has ended there.
bool AllClearOrAllBlocked(std::initializer_list<Seen> seen) {
  // One Surface makes both flags false, and so does a mix: {Clear, Blocked, Clear} gives false,
  // {Blocked, Blocked, Blocked} gives true.
  bool allClear = true, allBlocked = true;
  for (Seen s : seen) {
    allClear = allClear && s == Seen::Clear;
    allBlocked = allBlocked && s == Seen::Blocked;
  }
  return allClear || allBlocked;
}
}  // namespace

// The mover's bounds win over a rigid body's collider. The centre is set first because the top is
// measured from it; with neither body, both points keep their last values.
void RunS2PlayerController::ColliderReferencePoints() {
  const Vector3 U = Up();
  if (MoverInUse()) {
    colCenter = characterController->bounds().center;
    colTop = colCenter + U * (characterController->height() / 2);
  } else if (rigidBody) {
    if (auto* col = GetComponent<engine::Collider>()) colCenter = col->bounds().center;
    if (auto* cap = GetComponent<engine::CapsuleCollider>())
      colTop = colCenter + U * (cap->height() / 2);
    else if (auto* sph = GetComponent<engine::SphereCollider>())
      colTop = colCenter + U * sph->radius();
    else if (auto* box = GetComponent<engine::BoxCollider>())
      colTop = colCenter + U * (box->size().y / 2);
  }
}

void RunS2PlayerController::CheckClimbableEdges() {
  ColliderReferencePoints();
  // During a pull-up the edge flags stay frozen, while the collider points above are still
  // refreshed.
  if (pullingUp) return;
  const Vector3 P = Position(), U = Up(), F = Forward(), R = Right();
  const int mask = noWaterCollisionLayers;
  auto look = [&](const Vector3& from, const Vector3& to) {
    hit = probes().Linecast(from, to, mask);
    if (!hit.hit) return Seen::Clear;
    return hit.tag == climbableTag2 ? Seen::Surface : Seen::Blocked;
  };
  const float Lf = climbingSurfaceDetectorsLength2 + 1;
  auto intoSurface = [&](const Vector3& from) { return look(from, from + F * Lf); };
  const Vector3 side = R / 3.0f + topAndBottomNoSurfaceDetectorsWidth2;

  // Bottom edge.
  const Vector3 b0 = P + bottomNoSurfaceDetectorHeight2 + U * 0.1875f;
  const Seen bc = intoSurface(b0), bl = intoSurface(b0 - side), br = intoSurface(b0 + side);
  if (AllClearOrAllBlocked({bc, bl, br})) {
    reachedBottomPoint = true;
    if (currentlyClimbingWall && dropOffAtBottom2 && wallIsClimbable &&
        engine::RotationsEqual(transform().rotation(), lastRot2) && input_.AxisRaw("Vertical") < 0) {
      if (AnimatorReady()) {
        CrossFade("Movement", 0);
        if (animator->HasParameter("climbState")) animator->SetFloat("climbState", 0);
      }
      LetGoOfSurface();
    }
  } else if (!(currentlyClimbingWall && grounded.currentlyGrounded && !dropOffAtBottom2)) {
    // Not reached when climbing while grounded with the drop-off turned off: the flag then keeps
    // its last value.
    reachedBottomPoint = false;
  }

  // Top edge.
  const Vector3 t0 = P + topNoSurfaceDetectorHeight2 + U * 1.125f;
  const Seen tc = intoSurface(t0), tl = intoSurface(t0 - side), tr = intoSurface(t0 + side);
  if (AllClearOrAllBlocked({tc, tl, tr})) {
    aboveTop = true;
    reachedTopPoint = true;
  } else {
    aboveTop = false;
    // Looser than aboveTop: the centre and one side off the surface are enough, so Blocked, Clear,
    // Surface stops the climb without counting as above the top. Something just over the head
    // stops it too.
    reachedTopPoint = (tc != Seen::Surface && tl != Seen::Surface) || (tc != Seen::Surface && tr != Seen::Surface) ||
                      probes().Linecast(colCenter, colTop + U / 6.0f, mask).hit;
  }
  // A pull-up given up is tried again only after "Vertical" has been let go, or the
  // character would hang at the top starting the same blocked pull-up over and over.
  if (input_.AxisRaw("Vertical") <= 0 || !currentlyClimbingWall) pullUpRefused = false;
  // The last cast runs steeply down ahead of the body, from 2.5 up to 0.8 up, and must hit
  // something to pull up onto. Its result is not stored in hit.
  if (aboveTop && currentlyClimbingWall && pullUpAtTop2 && wallIsClimbable && !pullUpRefused &&
      engine::RotationsEqual(transform().rotation(), lastRot2) && input_.AxisRaw("Vertical") > 0 &&
      probes().Linecast(P + U * 2.5f + F * 0.8f + pullUpLocationForward2, P + U * 0.8f + F / 1.75f + pullUpLocationForward2,
                        mask).hit) {
    pullUpLocationAcquired = movingToPullUpLocation = pullingUp = true;
  }

  // The sides, each with the record made active just before it.
  auto sideEdge = [&](float s, Seen topSide, bool& testFlag, bool& reached) {
    const Vector3 Rs = R * s;
    const float Hc = climbingSurfaceDetectorsHeight2 + 1;
    auto D = [&](float k) { return P + climbingSurfaceDetectorsUpAmount2 + U * (k * Hc) + F * 0.25f; };
    auto diagonal = [&](int idx) {
      const float k = kDiagonalHeights[idx];
      // Starts half a unit out on the tested side and crosses in front of the body to half a unit
      // on the other.
      return look(D(k) + Rs * 0.5f, D(k) + F * Lf - Rs * 0.5f);
    };
    const bool gate = tc == Seen::Surface || topSide == Seen::Surface || diagonal(4) == Seen::Surface ||
                      diagonal(5) == Seen::Surface || aboveTop;
    // With no surface near the top on this side, the edge counts as reached at once and testFlag
    // is left as it was.
    if (!gate) {
      reached = true;
      return;
    }
    const Vector3 Ht = (topNoSurfaceDetectorHeight2 + U * (1.125f * (sideNoSurfaceDetectorsHeight2 + 1))) * 0.99f;
    const Vector3 Hb = (bottomNoSurfaceDetectorHeight2 + U * 0.1875f) * 0.99f;
    const Vector3 mainRows[] = {Ht, (Ht * 3.0f + Hb) / 4.0f, (Ht + Hb) / 3.0f, (Ht + Hb * 3.0f) / 4.0f, Hb};
    const Vector3 recheckRows[] = {Ht, (Ht * 3.0f + Hb) / 4.0f, (Ht + Hb) / 2.0f, (Ht + Hb * 3.0f) / 4.0f, Hb};
    const Vector3 outer = (sideNoSurfaceDetectorsWidth2 + R / 3.0f) * s;
    const Vector3 inner = (topAndBottomNoSurfaceDetectorsWidth2 + R / 3.0f) * s;
    for (const Vector3& h : mainRows)
      if (intoSurface(P + h + outer) == Seen::Surface) return void((testFlag = true, reached = false));
    for (const Vector3& h : mainRows)
      if (intoSurface(P + h + inner) == Seen::Surface) return void((testFlag = true, reached = false));
    // Goes from the middle height down, then up: 0.5625, 0.375, 0.1875, 0.75, 0.9375, 1.125. The
    // order decides which surface ends up in hit.
    for (int idx : kDiagonalSearchOrder)
      if (diagonal(idx) == Seen::Surface) return void((testFlag = true, reached = false));
    Seen re[5];
    for (int k = 0; k < 5; ++k) re[k] = intoSurface(P + recheckRows[k] + outer);
    if (AllClearOrAllBlocked({re[0], re[1], re[2], re[3], re[4]})) {
      testFlag = false;
      reached = true;
    } else {
      // A mix of clear and blocked rows is no edge yet, and testFlag keeps its value.
      reached = false;
    }
  };
  // Must come before the right side's casts, since they read the record's tag and sizes.
  AdvanceClimbingRecord();
  sideEdge(1, tr, thirdTest, reachedRightPoint);
  AdvanceClimbingRecord();
  sideEdge(-1, tl, fourthTest, reachedLeftPoint);
}

}  // namespace character_kit
