/*
 * Builds a data folder holding a plain list, links and a pipe, and checks that
 * MyAds::ReadLocalFile gives back the plain list and refuses the rest.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "shell/my_ads.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Lists and icons in the data folder are read; a link there is refused, even
// one whose name is fine, since it leads wherever it points.
TEST(LocalPromotionFile, LinksInTheDataFolderAreRefused) {
  // The process id keeps runs side by side apart; remove_all clears what an earlier run with the
  // same id left.
  const fs::path dir = fs::temp_directory_path() / ("local_promotion_file_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "promotions");
  fs::create_directories(dir / "elsewhere");
  std::ofstream(dir / "elsewhere" / "secret.txt") << "not a promotion list";
  std::ofstream(dir / "promotions" / "own.txt") << "x*0,promo_a";
  fs::create_symlink(dir / "elsewhere" / "secret.txt", dir / "promotions" / "list.txt");
  fs::create_symlink(dir / "elsewhere", dir / "linked");
  fs::create_symlink("/etc/passwd", dir / "passwd.txt");
  ::mkfifo((dir / "promotions" / "pipe.txt").c_str(), 0600);

  // Names given to ReadLocalFile are taken relative to the folder of the current store.
  engine::Preferences store = engine::Preferences::Open(dir);
  engine::Preferences::SetCurrent(&store);
  {
    engine::ScopedLogCapture log;
    EXPECT_EQ(MyAds::ReadLocalFile("promotions/own.txt", 1024), "x*0,promo_a");
    for (const char* linked : {"promotions/list.txt", "linked/secret.txt", "passwd.txt"}) {
      // Cleared for each name, so each refusal must log its own error.
      log.Clear();
      EXPECT_FALSE(MyAds::ReadLocalFile(linked, 64 * 1024)) << linked;
      EXPECT_TRUE(log.ContainsError("goes through a link")) << linked;
    }
    // A plain blocking open of a pipe with no writer waits for one, so a reader that did not check
    // the file's kind could hang here.
    EXPECT_FALSE(MyAds::ReadLocalFile("promotions/pipe.txt", 1024)) << "not a file";
  }
  engine::Preferences::SetCurrent(nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace shell
