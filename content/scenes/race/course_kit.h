#pragma once
// Building blocks of the race courses. Courses are side views in the x-y
// plane at z = 0: floors are long static boxes, triggers are boxes on the
// course-trigger layer, markers boxes on the marker layer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/object/prefab.h"

namespace engine {
class Material;
}

namespace race {
class TriggerInfo;
class RunInHouseLevel;
}  // namespace race

namespace race::content {

using engine::Vector3;

// The shared materials the theme manager recolours.
struct CourseLook {
  std::shared_ptr<engine::Material> ground, sideLine, capsule, trigger, marker;
};
CourseLook& Look();

// A floor from x0 to x1 whose top is at `top`; runners arrive from x0 and leave at x1.
struct Platform {
  float x0, x1, top;
  float depth = 6;  // how far the box reaches below its top
  bool marker = true;  // a jump marker before the gap after it
};

class CourseBuilder {
 public:
  CourseBuilder(engine::GameObject& root, std::string name);

  engine::GameObject& root() { return root_; }
  // A static ground box between two corners (x-y), 4 units deep in z.
  engine::GameObject& Box(const std::string& name, float x0, float y0, float x1, float y1,
                          const std::shared_ptr<engine::Material>& material = nullptr);
  // A sloped static box whose top face runs from (x0, y0) to (x1, y1).
  engine::GameObject& Slope(const std::string& name, float x0, float y0, float x1, float y1);
  // A platform of the route, with its top strip; joined to the previous one for the ranking.
  engine::GameObject& Floor(const Platform& p);
  // A trigger box on the course-trigger layer, drawn faintly when `visible`.
  engine::GameObject& Trigger(const std::string& name, float x0, float y0, float x1, float y1, bool visible = false);
  // A computer runners' marker volume with its flags.
  TriggerInfo& Marker(const std::string& name, float x0, float y0, float x1, float y1);
  // The usual jump marker over the last `length` units before x (at floor height `top`).
  TriggerInfo& JumpMarker(float x, float top, float length = 3.5f);
  // A pit under the course that puts fallen runners back at (x, y).
  void Pit(float x0, float x1, float belowY, Vector3 respawn);
  // Gaps between consecutive floors get a jump marker and a pit that respawns before the gap.
  std::vector<engine::GameObject*> Route(const std::vector<Platform>& floors);
  // A hanging rope at x from `top` down to `bottom`, with its exit trigger near the top.
  engine::GameObject& RopeAt(float x, float top, float bottom, Vector3 exitForce);
  // A swing whose bar hangs 3 below the pivot and reaches down to runners passing under it.
  engine::GameObject& SwingAt(float x, float pivotY, Vector3 exitForce);
  // Start, finish line (teleporting back to the start), ranking mesh and coin path.
  void Finish(float x, float top, Vector3 start);

 private:
  engine::GameObject& root_;
  RunInHouseLevel& level_;
  std::vector<Platform> route_;
  int count_ = 0;
  std::string Next(const std::string& what);
};

// The course templates, in map order.
std::vector<engine::PrefabPtr> MakeCourses();

}  // namespace race::content
