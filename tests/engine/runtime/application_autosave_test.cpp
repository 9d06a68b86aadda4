#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"
#include "engine/runtime/application.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ApplicationAutoSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("engine_autosave_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int OnDisk(Preferences& store, std::string_view key) {
    store.WaitForBackgroundWrites();
    return Preferences::Open(dir_).GetInt(key, -1);
  }
  fs::path dir_;
};

// A race finished and the process killed a second later: the loop itself has
// written the result, without a pause or a quit.
TEST_F(ApplicationAutoSaveTest, TheFrameLoopWritesAChangeWithinASecond) {
  testing::TestWorld tw;  // 1/64 s frames on a fixed clock
  Preferences store = Preferences::Open(dir_);
  Preferences::SetCurrent(&store);
  tw.Step(10);
  Preferences::Current().SetInt("PlayerGoldCount", 3);
  tw.Step(16);  // a quarter of a second
  EXPECT_EQ(OnDisk(store, "PlayerGoldCount"), -1);
  tw.Step(48);
  EXPECT_EQ(OnDisk(store, "PlayerGoldCount"), 3);
  Preferences::SetCurrent(&tw.prefs());
}

TEST_F(ApplicationAutoSaveTest, PauseHandsOverAndShutdownWaits) {
  testing::TestWorld tw;
  Preferences store = Preferences::Open(dir_);
  Preferences::SetCurrent(&store);
  Preferences::Current().SetInt("Move", 1);
  tw.app().SetPaused(true);
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(OnDisk(store, "Move"), 1);
  tw.app().SetPaused(false);
  Preferences::Current().SetInt("Move", 2);
  tw.app().Shutdown();
  // Read straight away: Shutdown has returned only once the write is done.
  EXPECT_EQ(Preferences::Open(dir_).GetInt("Move"), 2);
  Preferences::SetCurrent(&tw.prefs());
}

}  // namespace
}  // namespace engine
