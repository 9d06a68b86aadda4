// Poses from bone key frames: a bone's turn at key times, cross-fades and
// blend trees mixing poses, layers replacing bones, and the skin matrices an
// animator hands its renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 64.0f;

// Hips at 1 m, a spine above them, an arm sticking out to the right.
SkeletonPtr SmallSkeleton() {
  auto s = std::make_shared<Skeleton>();
  s->AddBone("Hips", -1, Vector3(0, 1, 0));
  s->AddBone("Spine", "Hips", Vector3(0, 0.5f, 0));
  s->AddBone("Arm", "Spine", Vector3(0.2f, 0, 0));
  return s;
}

// The arm's turn about z goes 0 → 90 → 0 over one second, with straight segments.
AnimationClipPtr Wave(bool loop = true) {
  auto c = std::make_shared<AnimationClip>("Wave", 1.0f, loop);
  AnimationCurve z({Keyframe(0, 0, 180, 180), Keyframe(0.5f, 90, 180, -180), Keyframe(1, 0, -180, -180)});
  c->SetBoneRotation(2, {}, {}, z);
  return c;
}

// The spine bent 40° forward about x, hips 0.3 lower.
AnimationClipPtr Crouch() {
  auto c = std::make_shared<AnimationClip>("Crouch", 1.0f, true);
  c->SetBoneRotation(1, AnimationCurve::Constant(0, 1, 40), {}, {});
  c->SetHipOffset({}, AnimationCurve::Constant(0, 1, -0.3f), {});
  return c;
}

float ZDegrees(const Quaternion& q) { return EulerAngles(q).z; }

TEST(SkeletonTest, BoneMatricesCarryChildrenWithTheirParents) {
  const SkeletonPtr s = SmallSkeleton();
  Pose pose;
  pose.Reset(s->boneCount());
  pose.rotations[1] = Euler(0, 0, 90);  // the spine leans to the left
  pose.rootOffset = Vector3(0, -0.5f, 0);
  std::vector<Matrix4x4> m;
  ComputeBoneMatrices(*s, pose, m);
  ASSERT_EQ(m.size(), 3u);
  const Vector3 arm(m[2][3]);
  // Hips at 0.5, spine 0.5 above; the arm's 0.2 to the right turns 90° about z into 0.2 up.
  EXPECT_NEAR(arm.x, 0, 1e-5f);
  EXPECT_NEAR(arm.y, 1.2f, 1e-5f);
  EXPECT_NEAR(arm.z, 0, 1e-5f);
}

TEST(SkeletonTest, ABadParentMakesARootInsteadOfReadingPastTheBones) {
  Skeleton s;
  s.AddBone("Root", -1, Vector3(0));
  EXPECT_EQ(s.AddBone("Lost", 7, Vector3(1, 0, 0)), 1);
  EXPECT_EQ(s.bone(1).parent, -1);
  EXPECT_EQ(s.AddBone("Orphan", "Nobody", Vector3(0)), 2);
  EXPECT_EQ(s.bone(2).parent, -1);
}

TEST(SkeletalClipTest, ABoneTurnsAsItsKeysSayAtKeyTimesAndBetween) {
  const AnimationClipPtr wave = Wave();
  struct Case {
    float time, degrees;
  } cases[] = {{0, 0}, {0.25f, 45}, {0.5f, 90}, {0.75f, 45}, {1, 0}};
  for (const Case& c : cases) {
    Pose pose;
    pose.Reset(3);
    wave->SamplePose(c.time, pose);
    EXPECT_TRUE(pose.written[2]) << c.time;
    EXPECT_FALSE(pose.written[1]) << c.time;
    EXPECT_NEAR(DeltaAngle(0, ZDegrees(pose.rotations[2])), c.degrees, 0.01f) << "at " << c.time << " s";
  }
}

TEST(SkeletalClipTest, TracksOfBonesTheSkeletonLacksAreSkipped) {
  auto c = std::make_shared<AnimationClip>("Big", 1, true);
  c->SetBoneRotation(9, AnimationCurve::Constant(0, 1, 30), {}, {});
  Pose pose;
  pose.Reset(3);
  c->SamplePose(0.5f, pose);
  for (uint8_t w : pose.written) EXPECT_FALSE(w);
}

class SkeletalAnimatorTest : public ::testing::Test {
 protected:
  Animator& Make(std::shared_ptr<AnimatorController> c) {
    GameObject& go = tw.Create("Figure");
    Animator& a = go.AddComponent<Animator>(c);
    a.SetSkeleton(SmallSkeleton());
    return a;
  }
  testing::TestWorld tw{kFrame};
};

TEST_F(SkeletalAnimatorTest, ACrossFadeMixesThePosesByItsProgress) {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Duck");
  AnimatorState& stand = c->AddState("Stand", std::make_shared<AnimationClip>("Stand", 1, true));
  AnimatorState& crouch = c->AddState("Crouch", Crouch());
  stand.AddTransition(crouch).AddCondition(AnimatorConditionMode::If, 0, "Duck").SetDuration(0.25f);
  Animator& a = Make(c);
  a.Update(0);
  a.SetTrigger("Duck");
  // Weights after 0, 1/4, 1/2, 3/4 of the fade, then past its end.
  const float expected[] = {0, 0.25f, 0.5f, 0.75f, 1, 1};
  for (int step = 0; step < 6; ++step) {
    a.Update(step == 0 ? 0 : 1.0f / 16.0f);
    const float w = expected[step];
    if (step > 0 && step < 4) {
      ASSERT_TRUE(a.IsInTransition(0)) << step;
      EXPECT_NEAR(a.GetAnimatorTransitionInfo(0).normalizedTime, w, 1e-5f);
    }
    EXPECT_NEAR(a.pose().rootOffset.y, -0.3f * w, 1e-5f) << "step " << step;
    // Turns mix by normalised lerp: within a tenth of a degree of even steps at this angle.
    EXPECT_NEAR(EulerAngles(a.pose().rotations[1]).x, 40 * w, 0.1f) << "step " << step;
  }
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Crouch"));
}

TEST_F(SkeletalAnimatorTest, ABlendTreeMixesTheTwoChildrenAroundTheParameter) {
  BlendTree tree("Speed");
  tree.Add(1, Wave()).Add(0, Crouch()).Add(2, Crouch());
  ASSERT_EQ(tree.children.size(), 3u);
  EXPECT_EQ(tree.children[1].threshold, 1);  // kept in threshold order
  struct Case {
    float value;
    int count, first, second;
    float secondWeight;
  } cases[] = {{-1, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, {0.25f, 2, 0, 1, 0.25f}, {1, 2, 0, 1, 1},
               {1.5f, 2, 1, 2, 0.5f}, {2, 1, 2, 0, 0}, {9, 1, 2, 0, 0}, {NAN, 1, 0, 0, 0}};
  for (const Case& c : cases) {
    const BlendTree::Mix m = tree.Weights(c.value);
    ASSERT_EQ(m.count, c.count) << c.value;
    EXPECT_EQ(m.child[0], c.first) << c.value;
    if (m.count == 2) {
      EXPECT_EQ(m.child[1], c.second) << c.value;
      EXPECT_NEAR(m.weight[1], c.secondWeight, 1e-6f) << c.value;
      EXPECT_NEAR(m.weight[0] + m.weight[1], 1, 1e-6f) << c.value;
    }
  }
}

TEST_F(SkeletalAnimatorTest, ABlendTreeStateFollowsItsParameter) {
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Speed", 0);
  auto tree = std::make_shared<BlendTree>("Speed");
  tree->Add(0, Crouch()).Add(1, Wave());
  c->AddState("Move").blendTree = tree;
  Animator& a = Make(c);
  a.Update(0);
  EXPECT_NEAR(a.pose().rootOffset.y, -0.3f, 1e-5f);
  a.SetFloat("Speed", 0.5f);
  a.Update(0.25f);  // the wave is at 45° a quarter of the way through
  EXPECT_NEAR(a.pose().rootOffset.y, -0.15f, 1e-5f);
  EXPECT_NEAR(ZDegrees(a.pose().rotations[2]), 22.5f, 0.05f);
  a.SetFloat("Speed", 1);
  a.Update(0.25f);
  EXPECT_NEAR(ZDegrees(a.pose().rotations[2]), 90, 0.05f);
  EXPECT_FALSE(a.pose().written[1]);
}

TEST_F(SkeletalAnimatorTest, AHigherLayerReplacesOnlyTheBonesItAnimates) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Crouch", Crouch());
  c->AddLayer("Arms").AddState("Wave", Wave());
  Animator& a = Make(c);
  a.Update(0.5f);
  EXPECT_NEAR(EulerAngles(a.pose().rotations[1]).x, 40, 0.05f);
  EXPECT_NEAR(ZDegrees(a.pose().rotations[2]), 90, 0.05f);
}

TEST_F(SkeletalAnimatorTest, TheRendererBelowGetsSkinMatricesThatMoveARestVertex) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Wave", Wave());
  Animator& a = Make(c);
  GameObject& body = tw.Create("Body");
  body.transform().SetParent(&a.transform(), false);
  auto& renderer = body.AddComponent<SkinnedMeshRenderer>();
  a.Update(0.5f);  // arm up at 90°
  ASSERT_EQ(renderer.skinMatrices().size(), 3u);
  // A vertex of the hand at rest, 0.5 beyond the arm's root (0.2, 1.5, 0): the arm's turn lifts it straight up.
  const Vector3 rest(0.7f, 1.5f, 0);
  const Vector3 moved(renderer.skinMatrices()[2] * Vector4(rest, 1));
  EXPECT_NEAR(moved.x, 0.2f, 1e-5f);
  EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
