// The humanoid motions the kit's character and the race's runners both play
// (standing, running, the flip, falling, on a wall, off a wall) are written once
// for both; these are the poses each character's clip takes at a few moments, so
// that sharing the motion moves neither figure.

#include <gtest/gtest.h>

#include <string>

#include "content/figures/humanoid.h"
#include "content/figures/runner_clips.h"
#include "content/scenes/character_kit/kit_figure.h"
#include "engine/anim/skeleton.h"

namespace character_kit::testing {
namespace {

// The moments sampled, as parts of the clip's length.
constexpr float kPhases[] = {0, 0.3f, 0.55f, 0.85f};

struct Sampled {
  unsigned written = 0;  // a bit a bone the clip moves, the top bit the hips' offset
  float digest[4] = {};  // the pose at each of kPhases, weighed into one number
};

// Every bone's turn and the hips' offset, each weighed by where it is, so that a
// bone moved, left out or swapped for another changes the number.
float Digest(const engine::Pose& pose) {
  float sum = 0;
  for (int b = 0; b < pose.boneCount(); ++b) {
    const engine::Quaternion& q = pose.rotations[static_cast<size_t>(b)];
    sum += static_cast<float>(b + 1) * (q.x + 2 * q.y + 3 * q.z + 4 * q.w);
  }
  return sum + 10 * (pose.rootOffset.x + 2 * pose.rootOffset.y + 3 * pose.rootOffset.z);
}

Sampled Sample(const engine::AnimationClip& clip) {
  Sampled s;
  for (int i = 0; i < 4; ++i) {
    engine::Pose pose;
    pose.Reset(figures::kHumanBoneCount);
    clip.SamplePose(kPhases[i] * clip.length, pose);
    s.digest[i] = Digest(pose);
    if (i == 0) {
      for (int b = 0; b < pose.boneCount(); ++b)
        if (pose.written[static_cast<size_t>(b)]) s.written |= 1u << b;
      if (pose.rootWritten) s.written |= 1u << 31;
    }
  }
  return s;
}

struct Case {
  const char* clip;
  engine::AnimationClipPtr (*get)();
  Sampled expected;
};

TEST(FigureClipPoses, EachSharedMotionHoldsItsPosesOnBothFigures) {
  const Case cases[] = {
      {"Kit Idle",
       [] { return demo::Clips().idle; },
       {0x80000374u, {610.48608f, 609.67371f, 608.55396f, 609.85553f}}},
      {"Kit Run",
       [] { return demo::Clips().run; },
       {0x8001fb72u, {568.43988f, 578.63605f, 565.74713f, 579.65192f}}},
      {"Kit Flip",
       [] { return demo::Clips().flip; },
       {0x8000db63u, {548.25537f, 472.97812f, 459.81107f, 483.72330f}}},
      {"Kit Fall",
       [] { return demo::Clips().fall; },
       {0x0000db70u, {566.20728f, 559.38220f, 552.06390f, 565.12115f}}},
      {"Kit Wall Slide",
       [] { return demo::Clips().wallSlide; },
       {0x0000db70u, {522.17041f, 522.23340f, 522.20563f, 522.21014f}}},
      {"Kit Wall Jump",
       [] { return demo::Clips().wallJump; },
       {0x0000db62u, {526.05573f, 589.72284f, 586.19373f, 584.56604f}}},
      {"Idle",
       [] { return figures::Runner().idle; },
       {0x80004b74u, {610.21350f, 609.40112f, 608.28137f, 609.58295f}}},
      {"Jog",
       [] { return figures::Runner().jog; },
       {0x8001fb77u, {578.43420f, 584.67932f, 579.19525f, 583.43201f}}},
      {"Run",
       [] { return figures::Runner().run; },
       {0x8001fb77u, {567.08313f, 578.93237f, 566.39618f, 578.98456f}}},
      {"Sprint",
       [] { return figures::Runner().sprint; },
       {0x8001fb77u, {560.88873f, 575.38287f, 559.63959f, 576.12201f}}},
      {"Dash",
       [] { return figures::Runner().dash; },
       {0x8001fb77u, {556.19360f, 572.61029f, 554.57330f, 573.85773f}}},
      {"Double Jump",
       [] { return figures::Runner().doubleJump; },
       {0x8000db73u, {548.25537f, 473.55545f, 464.46249f, 492.88266f}}},
      {"Fall",
       [] { return figures::Runner().fall; },
       {0x0000db72u, {566.30090f, 559.47583f, 552.15759f, 565.21484f}}},
      {"Wall Cling",
       [] { return figures::Runner().wallCling; },
       {0x8000db72u, {519.65472f, 519.71771f, 519.68994f, 519.69446f}}},
      {"Wall Jump",
       [] { return figures::Runner().wallJump; },
       {0x0000db72u, {526.53723f, 590.10138f, 586.33728f, 584.39001f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    const engine::AnimationClipPtr clip = c.get();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, c.clip);
    const Sampled s = Sample(*clip);
    EXPECT_EQ(s.written, c.expected.written);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.digest[i], c.expected.digest[i], 1e-3f) << "at phase " << kPhases[i];
  }
}

}  // namespace
}  // namespace character_kit::testing
