#include <gtest/gtest.h>

#include "engine/input/scripted_input_source.h"
#include "engine/log/log.h"
#include "engine/testing/mutate.h"

namespace engine {
namespace {

// Damaged scripts are refused with a line number or accepted whole; never a crash.
TEST(ScriptDamageTest, DamagedScriptsAreRefusedOrAcceptedCleanly) {
  const std::string good =
      "# tap, drag, keys\n0 screen 540 960 96\n10 touch down 1 100 200\n12 touch move 1 120 240\n14 touch up 1\n"
      "20 mouse down 0 10 10\n21 mouse up 0\n30 key down Space\n31 key up Space\n40 axis Horizontal -1\n50 back\n60 quit\n";
  ASSERT_TRUE(ScriptedInputSource::Parse(good));
  ScopedLogCapture quiet;
  SystemRandom rng(7);
  for (int i = 0; i < 2000; ++i) {
    const auto r = ScriptedInputSource::Parse(testing::Mutate(good, rng));
    if (!r) {
      EXPECT_GT(r.errorLine, 0);
      EXPECT_FALSE(r.error.empty());
    }
  }
}

}  // namespace
}  // namespace engine
