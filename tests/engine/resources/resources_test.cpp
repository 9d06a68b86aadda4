/*
 * Builds a throwaway content folder and checks how resource names are turned into files inside it.
 * SetUp writes the files and then points the global root at them; TearDown must put the old root
 * back, since other tests in the process share it. Loading tries the name as given or with a text
 * extension, and listing uses the same idea of what a text resource is.
 */
#include "engine/resources/resources.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on side by side out of each other's folders.
    base_ = fs::temp_directory_path() / ("engine_resources_test_" + std::to_string(::getpid()));
    fs::remove_all(base_);
    root_ = base_ / "content";
    Write("Texts/LangTexts.xml", "<Texts/>");
    Write("Loc/EN.xml", "<en/>");
    Write("Loc/sub/TR.xml", "<tr/>");
    Write("Loc/icon.png", "\x89PNG");
    Write("Levels/level1.txt", "txt");
    Write("Levels/level1.tmx", "tmx");
    Write("bom.txt", "\xEF\xBB\xBFhello");
    // Lies beside the root and really exists, so the paths that climb to it fail by refusal and
    // not because nothing is there.
    std::ofstream(base_ / "secret.txt") << "outside";
    previousRoot_ = Resources::root();
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    Resources::SetRoot(previousRoot_);
    fs::remove_all(base_);
  }
  // Creates missing folders first, and writes in binary so that bytes such as the byte order mark
  // land unchanged.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }

  fs::path base_, root_, previousRoot_;
};

TEST_F(ResourcesTest, DefaultRootIsTheContentFolderOfTheSources) {
  // Read before SetUp changed the root, so this also relies on earlier tests having restored it.
  EXPECT_EQ(previousRoot_, fs::path(COLLECTION_SOURCE_DIR) / "content");
}

TEST_F(ResourcesTest, LoadsWithOrWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("Texts/LangTexts.xml"), "<Texts/>");
  EXPECT_EQ(Resources::LoadText("Texts/LangTexts"), "<Texts/>");
  EXPECT_EQ(Resources::LoadText("Levels/level1.tmx"), "tmx");
  EXPECT_EQ(Resources::LoadText("Levels/level1"), "txt");  // .txt is preferred when names collide
  EXPECT_EQ(Resources::LoadText("bom"), "hello");
  ScopedLogCapture log;
  EXPECT_EQ(Resources::LoadText("Loc/icon"), std::nullopt);  // not a text resource
  EXPECT_EQ(Resources::LoadText("Texts/Missing"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(ResourcesTest, PathsOutsideTheRootAreRefused) {
  const char* refused[] = {"/etc/passwd", "\\share\\x", "C:/x", "..", "../secret", "../secret.txt", "Texts/../../secret",
                           "Texts/..", "Texts\\..\\..\\secret", ""};
  for (const char* path : refused) {
    // A capture for each path, so that one path's error can't pass for another's.
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::IsSafePath(path)) << path;
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_TRUE(log.ContainsError("refused")) << path;
  }
  // Only a part that is exactly two dots climbs; dots inside a name, or three of them, are
  // ordinary.
  const char* allowed[] = {"a..b", "..a/b", "a/.../b", "./Texts/LangTexts", "Texts//LangTexts"};
  for (const char* path : allowed) EXPECT_TRUE(Resources::IsSafePath(path)) << path;
  EXPECT_EQ(Resources::LoadText("./Texts/LangTexts"), "<Texts/>");
}

TEST_F(ResourcesTest, ListsTextResourcesRecursivelyInOrder) {
  EXPECT_EQ(Resources::List("Loc"), (std::vector<std::string>{"Loc/EN.xml", "Loc/sub/TR.xml"}));
  // Plain byte order: .tmx before .txt, and the capitals before the b of bom.txt. The picture is
  // left out.
  EXPECT_EQ(Resources::List(), (std::vector<std::string>{"Levels/level1.tmx", "Levels/level1.txt", "Loc/EN.xml",
                                                         "Loc/sub/TR.xml", "Texts/LangTexts.xml", "bom.txt"}));
  EXPECT_TRUE(Resources::List("Nowhere").empty());
  ScopedLogCapture log;
  EXPECT_TRUE(Resources::List("..").empty());
  EXPECT_TRUE(log.ContainsError("refused"));
}

}  // namespace
}  // namespace engine
