// Keeping a climber facing the surface it climbs: around corners, where the
// surface bends or ends to one side, and letting go when it is gone.

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {
// Middle heights come first, because the first climbable hit supplies the normal to turn to.
constexpr float kSearchHeights[] = {9 / 16.0f, 6 / 16.0f, 3 / 16.0f, 12 / 16.0f, 15 / 16.0f, 18 / 16.0f};
}

void RunS2PlayerController::WallClimbingRotation() {
  const float dt = engine::Time::deltaTime();
  const float h = input_.Axis("Horizontal");
  const Vector3 P = Position(), f = Forward(), r = Right(), u = Up();
  const float Hc = climbingSurfaceDetectorsHeight2 + 1, Lc = climbingSurfaceDetectorsLength2 + 1;
  const int mask = noWaterCollisionLayers;
  auto Q = [&](float k) { return P + climbingSurfaceDetectorsUpAmount2 + u * (Hc * k); };
  // The first qualifying probe of a family, or none.
  auto family = [&](const Vector3& startOff, const Vector3& endOff) {
    // A success leaves the qualifying probe in the shared hit, which target reads, so no other
    // probe may run between the two.
    for (float k : kSearchHeights) {
      hit = probes().Linecast(Q(k) + startOff, Q(k) + endOff, mask);
      if (hit.hit && hit.tag == climbableTag2) return true;
    }
    return false;
  };
  auto target = [&] {
    rotationNormal = engine::LookRotation(-hit.normal, engine::Vec3::up);
    rotationState = 1;
  };
  const engine::Quaternion rot = transform().rotation();
  const bool turnedSinceStuckCheck = !engine::RotationsEqual(rot, lastRot2);
  // Probes again only once the last turn has settled, or when the sideways input has just changed
  // direction.
  if ((engine::RotationsEqual(rot, lastRot3) || axisChanged) && (climbingMovement > 0 || h != 0)) {
    if ((h > 0 || turnedSinceStuckCheck) && wallIsClimbable) {
      if (family(Vector3(0), r / 3.0f) && h > 0) target();
    } else if ((h < 0 || turnedSinceStuckCheck) && wallIsClimbable) {
      if (family(Vector3(0), -r / 3.0f) && h < 0) target();
    } else {
      const Vector3 ahead = f * Lc;
      // Fans run straight ahead, then offset to each side, then diagonally across, to catch
      // surfaces that bend or end.
      if (family(Vector3(0), ahead) || family(r / 4.5f, r / 4.5f + ahead) || family(-r / 4.5f, -r / 4.5f + ahead) ||
          family(r * 0.5f, -r * 0.5f + ahead) || family(-r * 0.5f, r * 0.5f + ahead)) {
        target();
      } else if (noCollisionTimer >= 5 && !wallIsClimbable) {
        ReleaseClimb();
      }
    }
  }
  // Compared after its use above, so a change takes effect in the next call. Going from -0.5 to
  // 0.2 counts, and so does leaving zero.
  axisChanged = (h > 0 && horizontalAxis <= 0) || (h < 0 && horizontalAxis >= 0);
  horizontalAxis = h;
  lastRot3 = rot;
  if (rotationState != 0) {
    // A share of the remaining angle per call: speed 10 at 0.02 s gives 0.2. The clamp stops long
    // frames from overshooting.
    const float rate = finishedRotatingToWall ? climbRotationSpeed2 * dt : 2 * rotationToClimbableObjectSpeed2 * dt;
    transform().SetRotation(engine::Slerp(transform().rotation(), rotationNormal, engine::Clamp01(rate)));
  }
  if (stayUpright2) transform().SetEulerAngles({0, transform().eulerAngles().y, 0});
}

}  // namespace character_kit
