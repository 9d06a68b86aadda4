#include "engine/prefs/preferences.h"

#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("engine_prefs_test_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "prefs.json"; }

  fs::path dir_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopenExactly) {
  const float floats[] = {0.1f,
                          -0.0f,
                          1.17549435e-38f,
                          1.401298464e-45f,  // smallest subnormal
                          std::numeric_limits<float>::max(),
                          16777217.0f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  {
    Preferences prefs = Preferences::Open(dir_);
    prefs.SetInt("Money", -2147483647 - 1);
    prefs.SetInt("BestScore", 42);
    prefs.SetString("nick", "Zoë \"the\" ✓\nsecond line");
    prefs.SetString("ключ ✓", "");
    for (size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
    ASSERT_TRUE(prefs.Save());
  }
  Preferences prefs = Preferences::Open(dir_);
  EXPECT_EQ(prefs.GetInt("Money"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetInt("BestScore"), 42);
  EXPECT_EQ(prefs.GetString("nick"), "Zoë \"the\" ✓\nsecond line");
  EXPECT_TRUE(prefs.HasKey("ключ ✓"));
  for (size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat("f" + std::to_string(i))), std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  }
  EXPECT_FALSE(prefs.IsDirty());
  // A person can read the file.
  const std::string text = ReadAll(file());
  EXPECT_NE(text.find("\"BestScore\""), std::string::npos);
  EXPECT_NE(text.find("\"version\": 1"), std::string::npos);
}

TEST_F(PreferencesTest, ValuesKeepTheirType) {
  Preferences prefs;
  prefs.SetInt("i", 3);
  prefs.SetFloat("f", 2.5f);
  prefs.SetString("s", "x");
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetString("missing"), "");
  prefs.SetFloat("i", 1.5f);  // another type replaces the value
  EXPECT_EQ(prefs.GetInt("i", -1), -1);
  EXPECT_EQ(prefs.GetFloat("i"), 1.5f);
}

TEST_F(PreferencesTest, DeleteAndHasKeyPersist) {
  {
    Preferences prefs = Preferences::Open(dir_);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save());
  }
  {
    Preferences prefs = Preferences::Open(dir_);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 2);
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_TRUE(Preferences::Open(dir_).Keys().empty());
}

TEST_F(PreferencesTest, SavesAtomicallyAndOnlyWhenChanged) {
  Preferences prefs = Preferences::Open(dir_);
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"prefs.json"});

  // Clean now: a second save must not write, so a file removed behind our back stays removed.
  fs::remove(file());
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(file()));

  prefs.SetInt("a", 1);  // the same value changes nothing
  EXPECT_FALSE(prefs.IsDirty());
  prefs.SetInt("a", 2);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(Preferences::Open(dir_).GetInt("a"), 2);
}

TEST_F(PreferencesTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
  std::string good;
  {
    Preferences prefs = Preferences::Open(dir_);
    prefs.SetString("DATA_GAME_KLONDIKE", "a saved board that matters");
    prefs.SetInt("Money", 300);
    ASSERT_TRUE(prefs.Save());
    good = ReadAll(file());
  }
  const std::string cases[] = {
      good.substr(0, good.size() / 2),  // half written
      good.substr(0, good.size() - 3),
      "",
      "not json at all",
      "[1, 2, 3]",
      R"({"version": 2, "values": {}})",
      R"({"version": 1, "values": {"Money": {"type": "int", "value": "lots"}}})",
      R"({"version": 1, "values": {"Money": {"type": "bool", "value": true}}})",
      R"({"version": 1, "values": {"Money": {"type": "int", "value": 3000000000}}})",
      // Past 2^63 and 2^64 - 1: once read as -1 and kept.
      R"({"version": 1, "values": {"Money": {"type": "int", "value": 9223372036854775808}}})",
      R"({"version": 1, "values": {"Money": {"type": "int", "value": 18446744073709551615}}})",
      R"({"version": 1})",
      "{\"version\": 1, \"values\": {\"\xff\": {\"type\": \"int\", \"value\": 1}}}",
  };
  int n = 0;
  for (const std::string& bad : cases) {
    ++n;
    WriteAll(file(), bad);
    ScopedLogCapture log;
    Preferences prefs = Preferences::Open(dir_);
    const fs::path aside = dir_ / ("prefs.json.corrupt-" + std::to_string(n));
    EXPECT_TRUE(log.ContainsError("unreadable")) << "case " << n;
    EXPECT_TRUE(prefs.Keys().empty()) << "case " << n;
    ASSERT_TRUE(fs::exists(aside)) << "case " << n;
    EXPECT_EQ(ReadAll(aside), bad) << "case " << n;

    prefs.SetInt("fresh", n);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences::Open(dir_).GetInt("fresh"), n);
  }
  // Every kept copy is still there, none overwritten by a later one.
  for (int i = 1; i <= n; ++i) EXPECT_EQ(ReadAll(dir_ / ("prefs.json.corrupt-" + std::to_string(i))), cases[i - 1]);
}

TEST_F(PreferencesTest, ATemporaryFileLeftByACutSaveIsRemovedAtStart) {
  {
    Preferences prefs = Preferences::Open(dir_);
    prefs.SetInt("Money", 300);
    ASSERT_TRUE(prefs.Save());
  }
  WriteAll(dir_ / "prefs.json.tmp", "{\"version\": 1, \"val");
  ScopedLogCapture log;
  Preferences prefs = Preferences::Open(dir_);
  EXPECT_EQ(prefs.GetInt("Money"), 300);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferencesTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directories(dir_);
  WriteAll(file(), "{\"version\": 1, \"values\": {\"Money\": ");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  ScopedLogCapture log;
  Preferences prefs = Preferences::Open(dir_);
  EXPECT_TRUE(log.ContainsError("cannot be moved aside"));
  prefs.SetInt("Money", 1);
  EXPECT_FALSE(prefs.Save());
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(ReadAll(file()), "{\"version\": 1, \"values\": {\"Money\": ");
}

TEST_F(PreferencesTest, AStoreThatCannotBeReadIsNeverWritten) {
  // Whatever stands under the store's name and cannot be read is left alone.
  fs::create_directories(file());
  WriteAll(file() / "keep", "data");
  ScopedLogCapture log;
  Preferences prefs = Preferences::Open(dir_);
  EXPECT_TRUE(log.ContainsError("cannot read"));
  prefs.SetInt("Money", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("Money"), 1);  // the session still works from memory
  EXPECT_EQ(ReadAll(file() / "keep"), "data");
}

TEST_F(PreferencesTest, AFolderThatCannotBeMadeKeepsTheStoreInMemory) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "blocker") << "a file where a folder should go";
  ScopedLogCapture log;
  Preferences prefs = Preferences::Open(dir_ / "blocker" / "data");
  EXPECT_TRUE(log.ContainsError("cannot create the data folder"));
  prefs.SetInt("Money", 5);
  EXPECT_EQ(prefs.GetInt("Money"), 5);
  EXPECT_FALSE(prefs.Save());  // not a silent success
}

TEST_F(PreferencesTest, InMemoryStoreAndCurrent) {
  Preferences memory;
  memory.SetInt("a", 1);
  EXPECT_TRUE(memory.Save());
  EXPECT_FALSE(memory.IsPersistent());

  Preferences::Current().SetInt("defaultStoreWorks", 1);
  EXPECT_EQ(Preferences::Current().GetInt("defaultStoreWorks"), 1);
  Preferences mine;
  Preferences::SetCurrent(&mine);
  Preferences::Current().SetString("k", "v");
  EXPECT_EQ(mine.GetString("k"), "v");
  Preferences::SetCurrent(nullptr);
  EXPECT_FALSE(Preferences::Current().HasKey("k"));
  Preferences::Current().DeleteAll();
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefused) {
  ScopedLogCapture log;
  Preferences prefs;
  prefs.SetString("k", "\xC3\x28");
  prefs.SetInt("\xFF", 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(prefs.Keys().empty());
}

}  // namespace
}  // namespace engine
