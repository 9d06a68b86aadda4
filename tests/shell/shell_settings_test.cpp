/*
 * Feeds good and bad text to the settings reader and the promotion list parser. A bad settings
 * entry leaves its default in place, while text that is not a JSON object is refused whole. Local
 * paths must stay below their folders, and a file over the size cap is not read.
 */
#include "shell/shell_settings.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "shell/my_ads.h"
#include "shell/promotion_list.h"

namespace shell {
namespace {

TEST(ShellSettingsFile, KnownTextKeysApplyAndEverythingElseKeepsTheDefault) {
  ShellSettings s;
  engine::ScopedLogCapture log;
  EXPECT_TRUE(ApplySettingsText(R"({"promotionListUrl": "promotions/list.txt", "companyName": 7,
                                    "adServiceAppKey": "key-2", "noSuchKey": "x"})",
                                "settings.json", s));
  EXPECT_EQ(s.promotionListUrl, "promotions/list.txt");
  EXPECT_EQ(s.adServiceAppKey, "key-2");
  EXPECT_EQ(s.companyName, ShellSettings{}.companyName) << "a value that is not text";
  // One warning for the number given as a name, one for the unknown key; neither makes the call
  // fail.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

  // The last text breaks off after a known key, which must not be half applied.
  for (const char* broken : {"", "not json", "[1, 2]", R"({"promotionListUrl": )"}) {
    ShellSettings untouched;
    EXPECT_FALSE(ApplySettingsText(broken, "settings.json", untouched)) << broken;
    EXPECT_EQ(untouched.promotionListUrl, "") << broken;
  }
}

TEST(LocalPromotionList, OnlyPlainRelativePathsBelowItsFoldersAreRead) {
  engine::ScopedLogCapture log;
  EXPECT_TRUE(MyAds::ReadLocalFile("promotions/list.txt", 64 * 1024));
  EXPECT_FALSE(MyAds::ReadLocalFile("promotions/list.txt", 16)) << "over the cap";
  // The third path starts inside promotions but climbs out; the fourth stays inside but names no
  // file.
  for (const char* outside : {"../README.md", "/etc/passwd", "promotions/../../README.md", "promotions/missing.txt"})
    EXPECT_FALSE(MyAds::ReadLocalFile(outside, 64 * 1024)) << outside;

  PromotionListLimits local;
  local.localIcons = true;
  const std::string record = "x*0,promo_a,App A,market://details?id=com.example.a,com.example.a,45,";
  EXPECT_EQ(ParsePromotionList(record + "promotions/blocks.png,Fun", local).apps.size(), 1u);
  // A bad icon path costs the whole record.
  EXPECT_TRUE(ParsePromotionList(record + "../secret.png,Fun", local).apps.empty());
  EXPECT_TRUE(ParsePromotionList(record + "promotions/blocks.png,Fun").apps.empty()) << "a downloaded list names https icons";
}

}  // namespace
}  // namespace shell
