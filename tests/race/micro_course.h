#pragma once
// One runner on a few boxes, racing from the first step: for the runner's own
// rules (jumps, probes, dispatch) without a whole race around it.
#include "content/scenes/race/course_kit.h"
#include "content/scenes/race/race_layers.h"
#include "content/scenes/race/runner_templates.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/material.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/race_hooks.h"
#include "race/run_s2_remote_settings.h"

namespace race::testing {

class MicroCourse {
 public:
  explicit MicroCourse(bool computer = false) {
    ClearRaceState();
    RunS2RemoteSettings::ResetToDefaults();
    content::ApplyRaceLayerMatrix(true);
    tw.Create("Routines").AddComponent<BasicRoutineHandler>();
    root = &tw.Create("Course");
    course = std::make_unique<content::CourseBuilder>(*root, "Micro");
    runner = &content::BuildRunner({"Runner", engine::Color(1, 1, 1, 1)}, computer, engine::Material::Create());
  }
  ~MicroCourse() {
    ClearRaceState();
    content::ApplyRaceLayerMatrix(false);
  }

  // Puts the runner at (x, y) and starts it racing.
  void Start(float x = 0, float y = 1.05f) {
    tw.Step();
    runner->SetActivePlayer();
    runner->GetRigidbody()->SetPosition({x, y, 0});
    runner->OnGameStarted(nullptr);
  }
  void Floor(float x0, float x1, float top = 0) { course->Floor({x0, x1, top}); }

  engine::Rigidbody& body() { return *runner->GetRigidbody(); }
  float now() const { return engine::Time::time(); }
  bool StepUntil(const std::function<bool()>& done, int frames = 600) { return tw.StepUntil(done, frames); }

  engine::testing::TestWorld tw{1.0 / 60.0};
  engine::GameObject* root = nullptr;
  std::unique_ptr<content::CourseBuilder> course;
  Controller* runner = nullptr;
};

}  // namespace race::testing
