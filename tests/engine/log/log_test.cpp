/*
 * Checks where log lines go: to the innermost live capture, or to standard error when there is
 * none and logging is enabled.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, CaptureReceivesEveryLevelEvenWhenDisabled) {
  ScopedLogCapture capture;
  Log::SetEnabled(false);
  Log::Info("loaded");
  Log::Warning("slow");
  Log::Error("Sound not found: Jump");
  // Switched back on before the ASSERT, which could leave the test early with the shared flag
  // still off.
  Log::SetEnabled(true);
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_TRUE(capture.ContainsError("Sound not found"));
  EXPECT_FALSE(capture.ContainsError("slow"));
  EXPECT_TRUE(capture.ContainsWarning("slow"));
  EXPECT_EQ(capture.Count(LogLevel::Info), 1);
}

TEST(LogTest, NestedCapturesRestoreTheOuterSink) {
  ScopedLogCapture outer;
  {
    ScopedLogCapture inner;
    Log::Error("inner");
    EXPECT_TRUE(inner.ContainsError("inner"));
  }
  Log::Error("outer");
  // The inner line went to the inner capture alone, so the outer one holds a single line.
  ASSERT_EQ(outer.lines().size(), 1u);
  EXPECT_EQ(outer.lines()[0].text, "outer");
}

TEST(LogTest, DisabledDefaultSinkWritesNothing) {
  Log::SetEnabled(false);
  testing::internal::CaptureStderr();
  Log::Error("hidden");
  const std::string silent = testing::internal::GetCapturedStderr();
  // Both outputs are collected before any check, and logging is on again by then.
  Log::SetEnabled(true);
  testing::internal::CaptureStderr();
  Log::Error("shown");
  const std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_EQ(silent, "");
  EXPECT_EQ(shown, "[Error] shown\n");
}

}  // namespace
}  // namespace engine
