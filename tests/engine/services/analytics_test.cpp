/*
 * Tests the analytics sink that appends events as JSON objects, one per line, to analytics.jsonl
 * in a given folder, and the in-memory fake that counts them. The file tests work in a private
 * temporary folder and read the file back as lines.
 */
#include "engine/services/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  // Process id and test name keep parallel runs apart; the first removal clears what an aborted
  // run may have left.
  TempDir() {
    path = fs::temp_directory_path() / ("services-analytics-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

// A file that can't be opened yields an empty vector, so a missing file shows up as a wrong line
// count.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(JsonLinesAnalytics, AppendsOneObjectPerEventInTheDataFolder) {
  TempDir dir;
  {
    // The test never creates "data", so the sink has to. The block ends its lifetime before a
    // second one opens the same file.
    JsonLinesAnalytics analytics(dir.path / "data");
    analytics.LogEvent("Game", "PlaySnake", "Click");
    analytics.LogEvent("Internstital", "ShowInterstitial", "InterMyAds");
  }
  JsonLinesAnalytics again(dir.path / "data");
  again.LogEvent("Rate", "star", "3");
  const auto lines = Lines(dir.path / "data" / "analytics.jsonl");
  // Two lines from the first sink and one from the second: reopening appends and does not
  // truncate.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"event":"Game","parameter":"PlaySnake","value":"Click"})");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["value"], "3");
}

TEST(JsonLinesAnalytics, OutsideTextCannotBreakTheLineFormat) {
  TempDir dir;
  JsonLinesAnalytics analytics(dir.path);
  // The quote and the newline must be escaped; written raw, this one event would spill into two
  // lines and the count of 2 would fail.
  analytics.LogEvent("Myads", "CheckMyAds", "OK\"},\n{\"event\":\"forged");
  // The explicit length covers "OK" plus two bytes that are not valid UTF-8.
  analytics.LogEvent("Myads", "CheckMyAds", std::string("OK\xff\xfe", 4));
  const auto lines = Lines(dir.path / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["value"], "OK\"},\n{\"event\":\"forged");
  // Only validity is checked, because JSON text can't carry those raw bytes unchanged.
  EXPECT_TRUE(nlohmann::json::accept(lines[1]));
}

TEST(JsonLinesAnalytics, DisabledOrWithoutFolderKeepsNothing) {
  TempDir dir;
  JsonLinesAnalytics off(dir.path);
  off.SetEnabled(false);
  off.LogEvent("Game", "PlaySnake", "Click");
  // Neither constructing the sink nor a disabled LogEvent may create the file.
  EXPECT_FALSE(fs::exists(dir.path / "analytics.jsonl"));
  JsonLinesAnalytics none;
  none.LogEvent("Game", "PlaySnake", "Click");
  EXPECT_TRUE(none.file().empty());
}

TEST(JsonLinesAnalytics, AnUnwritableFileIsLoggedOnceAndDoesNotStopTheGame) {
  TempDir dir;
  fs::create_directories(dir.path / "analytics.jsonl");  // a folder where the file should be
  // In place before the sink is built, so an error logged during construction would count too.
  ScopedLogCapture log;
  JsonLinesAnalytics analytics(dir.path);
  analytics.LogEvent("Game", "PlaySnake", "Click");
  analytics.LogEvent("Game", "PlaySnake", "Click");
  // Two failing events, one message: the failure is not repeated for every event.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsError("analytics.jsonl"));
}

TEST(FakeAnalytics, RecordsTriples) {
  FakeAnalytics analytics;
  analytics.LogEvent("Game", "PlaySnake", "Click");
  analytics.LogEvent("Game", "PlaySnake", "Click");
  EXPECT_EQ(analytics.Count("Game", "PlaySnake", "Click"), 2);
  EXPECT_EQ(analytics.events().front(), (FakeAnalytics::Event{"Game", "PlaySnake", "Click"}));
}

}  // namespace
}  // namespace engine
