// Keys pressed at random from a few places of the course: the character never
// leaves the world (the pool's floor and walls hold a swimmer, the fence holds
// a jumper) and its motion stays finite.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "demo_rig.h"

namespace character_kit::testing {
namespace {

struct Start {
  const char* name;
  Vector3 at;
};

class RandomPlay : public ::testing::TestWithParam<Start> {};

TEST_P(RandomPlay, StaysInTheWorldAndFinite) {
  DemoRig rig;
  rig.PlaceAt(GetParam().at);
  std::mt19937 rng(1);
  const KeyCode keys[] = {KeyCode::W,           KeyCode::A, KeyCode::S,        KeyCode::D, KeyCode::Space,
                          KeyCode::LeftControl, KeyCode::J, KeyCode::LeftShift};
  bool held[8] = {};
  for (int f = 0; f < 1500; ++f) {
    if (f % 15 == 0) {
      const int k = static_cast<int>(rng() % 8);
      held[k] = !held[k];
      rig.Key(keys[k], held[k]);
    }
    rig.tw.Step();
    const Vector3 p = rig.Where(), m = rig.kit->moveDirection;
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << f;
    ASSERT_TRUE(std::isfinite(m.x) && std::isfinite(m.y) && std::isfinite(m.z)) << "frame " << f;
    ASSERT_GT(p.y, -4.5f) << "below the pool's floor at frame " << f;
    ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), 41.0f) << "past the fence at frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(From, RandomPlay,
                         ::testing::Values(Start{"ThePool", {-2, 0, -14}}, Start{"TheLadder", {0, 0, 13.5f}},
                                           Start{"TheShaft", {18, 0, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace character_kit::testing
