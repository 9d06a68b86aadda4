#pragma once
// Which colliders a physics query sees, the same value in 2D and 3D.
//
//   RaycastHit hit = Physics::Raycast(origin, direction, 10.0f);             // default filter
//   if (hit) Use(hit.collider, hit.point);                                   // a miss reads false
//   auto hits = Physics::RaycastAll(origin, direction, 10.0f, {groundMask});  // nearest first
//   auto found = Physics::OverlapSphere(centre, 2.0f,
//                                       {.layerMask = mask, .triggers = QueryTriggerInteraction::Ignore});
//   RaycastHit2D hit2 = Physics2D::Raycast(origin2, direction2, 5.0f, {.layerMask = mask});
//   Ref<Collider2D> under = Physics2D::OverlapPoint(point);                  // null when nothing is there
//
// Results come back by value; hits and found colliders are handles (`Ref`), which
// read as null once their object is destroyed.

#include <limits>

namespace engine {

// Whether a query sees trigger colliders; UseGlobal follows the world's queriesHitTriggers setting.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

inline constexpr int kIgnoreRaycastLayerMask = 1 << 2;
// Every layer but "Ignore Raycast" (2): the default mask of every query.
inline constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayerMask;

struct QueryFilter {
  // Layers of the colliders seen, one bit each (see layer_matrix.h for layers out of range).
  int layerMask = kDefaultRaycastLayers;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  // 2D only: the range of the colliders' object z seen (3D queries ignore it).
  float minDepth = -std::numeric_limits<float>::infinity();
  float maxDepth = std::numeric_limits<float>::infinity();

  // Whether triggers are seen, given the world's setting.
  constexpr bool SeesTriggers(bool worldDefault) const {
    return triggers == QueryTriggerInteraction::UseGlobal ? worldDefault
                                                          : triggers == QueryTriggerInteraction::Collide;
  }
};

}  // namespace engine
