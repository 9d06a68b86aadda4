#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/testing/mutate.h"

namespace engine {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A damaged preferences file never crashes the store, and whatever the store
// does not understand is kept aside byte for byte, never thrown away.
TEST(PrefsDamageTest, DamagedFilesLoadOrAreKeptAside) {
  const auto dir = std::filesystem::temp_directory_path() / ("collection-prefs-damage-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string good;
  {
    Preferences p = Preferences::Open(dir);
    p.SetInt("Gold", 120);
    p.SetFloat("SoundVolume", 0.75f);
    p.SetString("Nickname", "Runner");
    ASSERT_TRUE(p.Save());
    good = ReadAll(dir / "prefs.json");
  }
  ScopedLogCapture quiet;
  SystemRandom rng(11);
  for (int i = 0; i < 300; ++i) {
    for (const auto& f : std::filesystem::directory_iterator(dir)) std::filesystem::remove(f.path());
    const std::string damaged = testing::Mutate(good, rng);
    { std::ofstream(dir / "prefs.json", std::ios::binary) << damaged; }
    Preferences p = Preferences::Open(dir);
    if (p.Keys().empty() && !damaged.empty()) {
      // Refused: the damaged bytes must still be on disk somewhere.
      bool kept = false;
      for (const auto& f : std::filesystem::directory_iterator(dir))
        if (ReadAll(f.path()) == damaged) kept = true;
      EXPECT_TRUE(kept) << "a refused file was lost";
    }
    p.GetInt("Gold");
    p.GetString("Nickname");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
