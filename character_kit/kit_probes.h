#pragma once
// What the controller asks of the world: line casts and ray casts against a
// layer mask, each answering with the first thing hit. The rules only ever
// see this interface, so they can be driven against a table of answers; the
// scene's implementation asks the 3D physics world.

#include <string>

#include "engine/math/math.h"
#include "engine/object/game_object.h"

namespace character_kit {

struct ProbeHit {
  bool hit = false;
  engine::Vector3 point{0};
  engine::Vector3 normal{0};
  std::string tag;
  int layer = 0;
  bool isTrigger = false;
  engine::Vector3 objectPosition{0};
  engine::Ref<engine::GameObject> object;
};

class KitProbes {
 public:
  virtual ~KitProbes() = default;
  // The segment from `from` to `to`.
  virtual ProbeHit Linecast(const engine::Vector3& from, const engine::Vector3& to, int layerMask) = 0;
  // From `origin` along the unit `direction`, at most `length` long.
  virtual ProbeHit Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float length,
                           int layerMask) = 0;
};

// Casts in the current 3D physics world; triggers are hit (the water and the
// double-jump test need them).
class PhysicsProbes final : public KitProbes {
 public:
  ProbeHit Linecast(const engine::Vector3& from, const engine::Vector3& to, int layerMask) override;
  ProbeHit Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float length,
                   int layerMask) override;
};

// Slope angle of a surface normal in degrees: 0 for flat ground, 90 for a wall.
float SlopeAngle(const engine::Vector3& normal);

}  // namespace character_kit
