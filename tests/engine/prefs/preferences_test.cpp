/*
 * Exercises the preferences store against real files in a folder private to each test. The usual
 * path is to open a store, set values, save, then open a second store on the same folder, because
 * only a fresh load shows what reached the disk. Other tests plant damaged, oversized or blocked
 * files first and check what is loaded, what is logged and which files remain. Background writes
 * need WaitForBackgroundWrites, a Save or the end of the store before the disk can be examined.
 * Log captures must be in place before the call whose errors they look for.
 */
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

// Reads bytes unchanged, so contents can be compared exactly. A file that cannot be opened gives
// an empty string, the same as an empty file, so callers that care must check that it exists.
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

// Sorted because directory iteration has no defined order. Folders and links are listed too, so
// comparing with an exact list also catches leftover temporaries.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test its own folder, named from the process id and the test name so that parallel
// runs do not meet. The folder is not created here: a test that plants files before the first Open
// has to make it.
class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("engine_prefs_test_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, since stale files would
    // change what Open finds.
    fs::remove_all(dir_);
  }
  void TearDown() override {
    // The error code overload keeps cleanup from throwing when a test never made its folder.
    std::error_code ec;
    // One test takes write permission away from the folder. It is given back here too, because a
    // test that stops early would otherwise leave a folder that cannot be emptied.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "prefs.json"; }

  fs::path dir_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopenExactly) {
  // Values that a decimal text form easily loses: the sign of zero, the smallest normal and
  // subnormal numbers, the largest one, and infinities and NaN, which JSON numbers cannot express.
  // 16777217 is 2^24 + 1, which a float cannot hold, so it is already rounded to 16777216 here.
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
    // The smallest int, written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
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
  // GetString falls back to a default for a missing key, so only HasKey proves that the entry
  // itself came back.
  EXPECT_TRUE(prefs.HasKey("ключ ✓"));
  for (size_t i = 0; i < std::size(floats); ++i) {
    // Bits are compared because == would reject a correct NaN and accept 0.0 in place of -0.0.
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat("f" + std::to_string(i))), std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  }
  // Loading must not count as a change, or each start would cause a needless write.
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
  // A getter of another type gives the caller's fallback and does not convert: the int 3 is not
  // read as 3.0. The fallback of -1 tells a refusal from the built-in default of 0.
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
    // Must also mark the store as changed. Otherwise Save would skip the write and "b" would be
    // back at the next Open.
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_TRUE(Preferences::Open(dir_).Keys().empty());
}

TEST_F(PreferencesTest, SavesAtomicallyAndOnlyWhenChanged) {
  Preferences prefs = Preferences::Open(dir_);
  // Save reports success when there is nothing to write, so callers may call it at any time.
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  // The exact listing shows that the temporary used for the save is gone once the file is in
  // place.
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"prefs.json"});

  // Clean now: a second save must not write, so a file removed behind our back stays removed.
  fs::remove(file());
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(file()));

  prefs.SetInt("a", 1);  // the same value changes nothing
  EXPECT_FALSE(prefs.IsDirty());
  // A real change writes the whole store again, which brings back the file removed above.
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
  // Each case fails as a whole file: cut short, not JSON, the wrong top-level type, an unknown
  // version, values missing or not an object, or a key that is not UTF-8.
  const std::string cases[] = {
      good.substr(0, good.size() / 2),  // half written
      good.substr(0, good.size() - 3),
      "",
      "not json at all",
      "[1, 2, 3]",
      R"({"version": 2, "values": {}})",
      R"({"version": 1})",
      R"({"version": 1, "values": []})",
      "{\"version\": 1, \"values\": {\"\xff\": {\"type\": \"int\", \"value\": 1}}}",
  };
  // Counts from 1 in step with the store's suffixes. Earlier copies stay in the folder, so the
  // third bad file must become prefs.json.corrupt-3.
  int n = 0;
  for (const std::string& bad : cases) {
    ++n;
    WriteAll(file(), bad);
    ScopedLogCapture log;
    Preferences prefs = Preferences::Open(dir_);
    const fs::path aside = dir_ / ("prefs.json.corrupt-" + std::to_string(n));
    EXPECT_TRUE(log.ContainsError("unreadable")) << "case " << n;
    EXPECT_TRUE(prefs.Keys().empty()) << "case " << n;
    // Checked before reading, since ReadAll cannot tell a missing copy from an empty one.
    ASSERT_TRUE(fs::exists(aside)) << "case " << n;
    EXPECT_EQ(ReadAll(aside), bad) << "case " << n;

    // Once the bad file is aside its name is free, so the store must save and reload normally. The
    // next round overwrites this file with its own damage.
    prefs.SetInt("fresh", n);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences::Open(dir_).GetInt("fresh"), n);
  }
  // Every kept copy is still there, none overwritten by a later one.
  for (int i = 1; i <= n; ++i) EXPECT_EQ(ReadAll(dir_ / ("prefs.json.corrupt-" + std::to_string(i))), cases[i - 1]);
}

// One entry that does not read costs that entry only: the rest of every game's
// progress loads, the broken entry is named in the log, and the file as it was
// stays on disk (in place until the next save, and as a kept copy).
TEST_F(PreferencesTest, AnEntryThatDoesNotReadIsLeftOutAndTheRestLoad) {
  // entry is spliced into an otherwise good file, and logged is the text the error must contain.
  struct Case {
    const char* entry;
    const char* logged;
  };
  // The first two lie just outside or well beyond the int range of -2147483648 to 2147483647. The
  // rest have a fraction, a value of the wrong type, an unsupported type or a missing field.
  const Case cases[] = {
      {R"("Money": {"type": "int", "value": 3000000000})", "\"Money\" has a bad int value 3000000000"},
      {R"("Money": {"type": "int", "value": -2147483649})", "\"Money\" has a bad int value"},
      // Past 2^63 and 2^64 - 1: once read as -1 and kept.
      {R"("Money": {"type": "int", "value": 9223372036854775808})", "\"Money\" has a bad int value"},
      {R"("Money": {"type": "int", "value": 18446744073709551615})", "\"Money\" has a bad int value"},
      {R"("Money": {"type": "int", "value": 1.5})", "\"Money\" has a bad int value"},
      {R"("Money": {"type": "int", "value": "lots"})", "\"Money\" has a bad int value"},
      {R"("Money": {"type": "bool", "value": true})", "\"Money\" has a bad bool value"},
      {R"("Money": {"type": "float", "value": null})", "\"Money\" has a bad float value"},
      {R"("Money": {"type": "string", "value": 7})", "\"Money\" has a bad string value"},
      {R"("Money": {"value": 7})", "\"Money\" has no type and value"},
      {R"("Money": 7)", "\"Money\" has no type and value"},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    // The bad entry sits between good ones, so loading must carry on past it and also keep what
    // came before.
    const std::string text = std::string(R"({"version": 1, "values": {)") +
                             R"("CurrentLevel": {"type": "int", "value": 2147483647}, )" + c.entry +
                             R"(, "Volume": {"type": "float", "value": 0.25},)" +
                             R"( "DATA_GAME_KLONDIKE": {"type": "string", "value": "board"}}})";
    fs::create_directories(dir_);
    WriteAll(file(), text);
    ScopedLogCapture log;
    Preferences prefs = Preferences::Open(dir_);
    EXPECT_TRUE(log.ContainsError(c.logged)) << c.entry;
    // "unreadable" is the wording for refusing a whole file, which must not happen for one bad
    // entry.
    EXPECT_FALSE(log.ContainsError("unreadable")) << c.entry;
    // Keys come back sorted: "DATA_GAME_KLONDIKE" precedes "Volume" although the file lists it
    // last.
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"CurrentLevel", "DATA_GAME_KLONDIKE", "Volume"})) << c.entry;
    EXPECT_EQ(prefs.GetInt("CurrentLevel"), 2147483647);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("DATA_GAME_KLONDIKE"), "board");
    // Nothing is lost if the process dies before the next save...
    EXPECT_EQ(ReadAll(file()), text) << c.entry;
    EXPECT_EQ(ReadAll(dir_ / ("prefs.json.corrupt-" + std::to_string(n))), text) << c.entry;
    // ...and that save is due, so the next start reads the file cleanly.
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_TRUE(prefs.Save());
    // A new capture, because the first one already holds the error from the damaged load.
    ScopedLogCapture reopenLog;
    EXPECT_EQ(Preferences::Open(dir_).GetInt("CurrentLevel"), 2147483647);
    EXPECT_EQ(reopenLog.Count(LogLevel::Error), 0) << c.entry;
  }
}

TEST_F(PreferencesTest, AFileLargerThanTheCapIsRefusedAndKept) {
  fs::create_directories(dir_);
  // Well formed, so only its size refuses it.
  std::string text = R"({"version": 1, "values": {"Pad": {"type": "string", "value": ")";
  // The padding alone reaches the cap, so the JSON around it puts the file over by a few dozen
  // bytes.
  text.append(Preferences::kMaxFileBytes, 'x');
  text += "\"}}}";
  WriteAll(file(), text);
  ScopedLogCapture log;
  Preferences prefs = Preferences::Open(dir_);
  EXPECT_TRUE(log.ContainsError("larger than 8 MiB"));
  EXPECT_TRUE(prefs.Keys().empty());
  EXPECT_EQ(fs::file_size(dir_ / "prefs.json.corrupt-1"), text.size());

  // Nor is a file that large ever written: the next start would refuse it.
  prefs.SetString("Pad", std::string(Preferences::kMaxFileBytes, 'x'));
  // Drops the message from loading, so the next check can only be met by the failed save.
  log.Clear();
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log.ContainsError("would be larger than 8 MiB"));
  EXPECT_FALSE(fs::exists(file()));
  // Refusing an oversized save is not final: the change stays pending, and a smaller value lets
  // the next Save through.
  prefs.SetString("Pad", "small");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences::Open(dir_).GetString("Pad"), "small");
}

TEST_F(PreferencesTest, TemporaryFilesLeftByCutSavesAreRemovedAtStart) {
  // Covers a temporary with the plain name and one with a numbered suffix. In the second round
  // Money is already 300, so that Save has nothing to write.
  for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-4242-7"}) {
    {
      Preferences prefs = Preferences::Open(dir_);
      prefs.SetInt("Money", 300);
      ASSERT_TRUE(prefs.Save());
    }
    // Stands for a save cut off midway. It must be neither loaded in place of the real file nor
    // left in the folder.
    WriteAll(dir_ / name, "{\"version\": 1, \"val");
    ScopedLogCapture log;
    Preferences prefs = Preferences::Open(dir_);
    EXPECT_EQ(prefs.GetInt("Money"), 300);
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"prefs.json"}) << name;
  }
}

// Whatever else stands under a temporary's name (a folder, a link to a file
// elsewhere) is neither removed, written through, nor in the way of a save.
TEST_F(PreferencesTest, AStaleTemporaryOfAnyKindDoesNotBlockSaves) {
  const fs::path outside = dir_ / "outside.txt";
  fs::create_directories(dir_);
  WriteAll(outside, "not the store's");
  // The folder has content, so a plain remove cannot delete it.
  fs::create_directories(dir_ / "prefs.json.tmp" / "inside");
  fs::create_symlink(outside, dir_ / "prefs.json.tmp-1-0");
  // Each round opens with the value the previous one saved last: 0 for the missing key in round 1,
  // then 1, then 2. Both ways of saving run in each round, since either could stumble over the
  // occupied names.
  for (int round = 1; round <= 3; ++round) {
    ScopedLogCapture log;
    Preferences prefs = Preferences::Open(dir_);
    EXPECT_EQ(prefs.GetInt("Money"), round - 1);
    prefs.SetInt("Money", round);
    ASSERT_TRUE(prefs.Save()) << round;
    prefs.SetInt("Money", round * 10);
    prefs.SaveInBackground();
    // Without this wait the Open below could read the file from before the background write.
    prefs.WaitForBackgroundWrites();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Preferences::Open(dir_).GetInt("Money"), round * 10);
    // Goes back from round * 10 to round, which is what the next pass expects to find.
    prefs.SetInt("Money", round);
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.tmp" / "inside"));
  EXPECT_EQ(ReadAll(outside), "not the store's");
  EXPECT_EQ(FilesIn(dir_),
            (std::vector<std::string>{"outside.txt", "prefs.json", "prefs.json.tmp", "prefs.json.tmp-1-0"}));
}

// The clock is handed in, so these are the times a frame loop would pass.
TEST_F(PreferencesTest, AChangeReachesTheDiskWithinTheSecondAfterIt) {
  Preferences prefs = Preferences::Open(dir_);
  // Finishes any write under way, then reads through a separate store, so unsaved memory cannot
  // pass for saved data. A result of -1 means the key is not on disk.
  const auto onDisk = [&](std::string_view key) {
    prefs.WaitForBackgroundWrites();
    return Preferences::Open(dir_).GetInt(key, -1);
  };
  prefs.SetInt("PlayerGoldCount", 12);
  // The first call that sees the change starts the delay at 100.0. Half the delay later nothing is
  // written, and at the full delay one write takes both keys, including BestScore, which was set
  // in between.
  prefs.AutoSave(100.0);
  prefs.AutoSave(100.0 + Preferences::kAutoSaveDelay / 2);
  EXPECT_EQ(onDisk("PlayerGoldCount"), -1);  // changes made together go out together
  prefs.SetInt("BestScore", 7);
  prefs.AutoSave(100.0 + Preferences::kAutoSaveDelay);
  // Looked at before any wait: handing the values to the background write is enough to clear the
  // flag.
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_EQ(onDisk("PlayerGoldCount"), 12);
  EXPECT_EQ(onDisk("BestScore"), 7);

  // A change made every frame does not hold the writes back: the disk is never
  // more than the delay behind.
  const int delayFrames = static_cast<int>(Preferences::kAutoSaveDelay * 60);
  for (int frame = 0; frame <= 60; ++frame) {
    prefs.SetInt("Frame", frame);
    prefs.AutoSave(200.0 + frame / 60.0);
    // The first frames find no key and get -1, which the allowed lag covers. After that the value
    // on disk may trail by at most delayFrames.
    EXPECT_GE(onDisk("Frame"), frame - delayFrames) << frame;
  }
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(onDisk("Frame"), 60);
}

TEST_F(PreferencesTest, AFailedBackgroundWriteIsLoggedAndTriedAgain) {
  // Opened before the folder is put in the file's place. A store that finds a folder there at Open
  // refuses to write at all, and this test needs a write that is tried and fails.
  Preferences prefs = Preferences::Open(dir_);
  // A folder with something in it cannot be renamed over.
  fs::create_directories(file() / "blocker");
  prefs.SetInt("Money", 5);
  prefs.AutoSave(0.0);
  prefs.AutoSave(Preferences::kAutoSaveDelay);
  prefs.WaitForBackgroundWrites();
  // Starts after the failed write has finished, which shows that the error is logged by the next
  // AutoSave call and not by the background work itself.
  ScopedLogCapture log;
  prefs.AutoSave(1.0);
  EXPECT_TRUE(log.ContainsError("cannot replace"));
  EXPECT_TRUE(prefs.IsDirty());
  fs::remove_all(file());
  prefs.AutoSave(2.0);  // not yet: a failing disk is not tried every frame
  prefs.WaitForBackgroundWrites();
  EXPECT_FALSE(fs::exists(file()));
  // The wait runs from the call at 1.0 that noticed the failure. By now the obstacle is gone, so
  // the retry succeeds without a new change.
  prefs.AutoSave(1.0 + Preferences::kRetryDelay);
  prefs.WaitForBackgroundWrites();
  EXPECT_EQ(Preferences::Open(dir_).GetInt("Money"), 5);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"prefs.json"});
}

// Save (as at quit) waits for a write under way, so the last state is what stays.
TEST_F(PreferencesTest, SaveLandsAfterABackgroundWrite) {
  Preferences prefs = Preferences::Open(dir_);
  for (int i = 1; i <= 50; ++i) {
    // A large value makes the writes take time, and its letter differs from one round to the next,
    // so there is a change to write each time.
    prefs.SetString("Board", std::string(10000, static_cast<char>('a' + i % 26)));
    prefs.SetInt("Move", i);
    prefs.SaveInBackground();
  }
  prefs.SetInt("Move", 51);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences::Open(dir_).GetInt("Move"), 51);
  prefs.SetInt("Move", 52);
  // Nothing waits explicitly after this. The pending write has to move along with the store and be
  // completed when the new owner is destroyed.
  prefs.SaveInBackground();
  { Preferences moved = std::move(prefs); }  // the store going away finishes the write
  EXPECT_EQ(Preferences::Open(dir_).GetInt("Move"), 52);
}

TEST_F(PreferencesTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
  // Root could rename the file despite the permissions below, so the failure would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directories(dir_);
  WriteAll(file(), "{\"version\": 1, \"values\": {\"Money\": ");
  // Read and execute let the store open the file, but renaming it needs write permission on the
  // folder.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  ScopedLogCapture log;
  Preferences prefs = Preferences::Open(dir_);
  EXPECT_TRUE(log.ContainsError("cannot be moved aside"));
  prefs.SetInt("Money", 1);
  EXPECT_FALSE(prefs.Save());
  fs::permissions(dir_, fs::perms::owner_all);
  // This is the only copy of the damaged data, so a failed Save must leave it as it was.
  EXPECT_EQ(ReadAll(file()), "{\"version\": 1, \"values\": {\"Money\": ");
}

TEST_F(PreferencesTest, AStoreThatCannotBeReadIsNeverWritten) {
  // Whatever stands under the store's name and cannot be read is left alone.
  fs::create_directories(file());
  // Content that would show whether the store had removed or replaced the folder.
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
  // The path runs through a regular file, so no folder can be created there, whatever the
  // permissions.
  Preferences prefs = Preferences::Open(dir_ / "blocker" / "data");
  EXPECT_TRUE(log.ContainsError("cannot create the data folder"));
  prefs.SetInt("Money", 5);
  EXPECT_EQ(prefs.GetInt("Money"), 5);
  EXPECT_FALSE(prefs.Save());  // not a silent success
}

TEST_F(PreferencesTest, InMemoryStoreAndCurrent) {
  Preferences memory;
  memory.SetInt("a", 1);
  // A store with no folder by design reports success, unlike one whose folder could not be made.
  // IsPersistent is what tells a caller that nothing reaches the disk.
  EXPECT_TRUE(memory.Save());
  EXPECT_FALSE(memory.IsPersistent());

  Preferences::Current().SetInt("defaultStoreWorks", 1);
  EXPECT_EQ(Preferences::Current().GetInt("defaultStoreWorks"), 1);
  Preferences mine;
  Preferences::SetCurrent(&mine);
  Preferences::Current().SetString("k", "v");
  EXPECT_EQ(mine.GetString("k"), "v");
  // Current must be reset before mine goes out of scope, or it would refer to a destroyed store.
  Preferences::SetCurrent(nullptr);
  EXPECT_FALSE(Preferences::Current().HasKey("k"));
  // The default store outlives this test, so the key set above is cleared for whatever runs next.
  Preferences::Current().DeleteAll();
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefused) {
  ScopedLogCapture log;
  Preferences prefs;
  // 0xC3 opens a two-byte sequence, but 0x28 cannot continue one. This breaks the value and the
  // next call breaks the key; each logs one error and stores nothing.
  prefs.SetString("k", "\xC3\x28");
  prefs.SetInt("\xFF", 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(prefs.Keys().empty());
}

}  // namespace
}  // namespace engine
