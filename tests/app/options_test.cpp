/*
 * Runs argument lists through ParseOptions and checks the outcome it returns, where an empty error
 * string means success. A table of cases covers acceptance and the wording of refusals, and a
 * separate test reads back the parsed values.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

struct FlagCase {
  std::vector<std::string> args;
  bool ok;
  // Looked for as a substring of the error, and only when ok is false, so accepted cases leave it
  // empty.
  std::string errorFragment;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FlagCase's namespace;
// failures then show the arguments.
void PrintTo(const FlagCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class OptionsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(OptionsTest, ParsesOrExplains) {
  const auto r = ParseOptions(GetParam().args);
  EXPECT_EQ(r.error.empty(), GetParam().ok) << r.error;
  if (!GetParam().ok) {
    EXPECT_NE(r.error.find(GetParam().errorFragment), std::string::npos) << r.error;
  }
}

// The sign matters per option: -3 is refused for --frames, while -5 passes for --seed.
INSTANTIATE_TEST_SUITE_P(Table, OptionsTest,
                         ::testing::Values(FlagCase{{"--headless", "--frames", "600"}, true, ""},
                                           FlagCase{{"--frames"}, false, "needs a value"},
                                           FlagCase{{"--frames", "ten"}, false, "whole number"},
                                           FlagCase{{"--frames", "-3"}, false, "whole number"},
                                           FlagCase{{"--seed", "12x"}, false, "whole number"},
                                           FlagCase{{"--bogus"}, false, "unknown option '--bogus'"},
                                           FlagCase{{"--scene", "Logo", "--data-dir", "/tmp/x",
                                                     "--input-script", "s.txt", "--screenshot", "a.png",
                                                     "--seed", "-5"},
                                                    true, ""}));

TEST(OptionsTest, KeepsValues) {
  const auto r = ParseOptions({"--scene", "Game", "--seed", "42", "--frames", "7", "--headless"});
  ASSERT_TRUE(r.error.empty());
  EXPECT_EQ(r.options.scene, "Game");
  EXPECT_EQ(r.options.seed, 42);
  EXPECT_EQ(r.options.frames, 7);
  EXPECT_TRUE(r.options.headless);
  EXPECT_FALSE(r.options.unpaced);
  // A second parse shows --unpaced turning on the flag that was false without it.
  EXPECT_TRUE(ParseOptions({"--unpaced", "--frames", "600"}).options.unpaced);
}

}  // namespace
}  // namespace app
