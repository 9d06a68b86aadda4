/*
 * Checks the parser that turns downloaded text into promoted apps and two interstitial delays.
 * Records are split at stars and their fields at commas, and text before the first star is
 * ignored. A record with a bad field is dropped whole and noted as a problem, while the good ones
 * around it are kept. The helper checks for keys, integers and display text are also tested on
 * their own.
 */
#include "shell/promotion_list.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"

namespace {

// A sound record as the list writes it: a line break before it, one after the description.
std::string Record(const std::string& key, const std::string& bonus = "45",
                   const std::string& link = "market://details?id=com.example.a",
                   const std::string& icon = " https://img.example.org/a=s144 ") {
  // This makes eight comma-separated fields, the fewest a record may have. The bonus is the sixth
  // and also supplies the delays; the spaces around the icon address are there to be trimmed.
  return "\n0," + key + ",App " + key + "," + link + ",com.example." + key + "," + bonus + "," + icon +
         ", A fun game \n";
}

struct ListCase {
  const char* name;
  std::string text;
  size_t records;
  // An empty value means the list did not set that delay, which is different from a delay of 0.
  std::optional<float> firstDelay, laterDelay;
  bool problems;
};

class PromotionListTable : public ::testing::TestWithParam<ListCase> {};

TEST_P(PromotionListTable, KeepsOnlyCompleteRecords) {
  // The capture has to exist before the parse, or the error line would be missed.
  engine::ScopedLogCapture log;
  const ListCase& c = GetParam();
  const PromotionList list = ParsePromotionList(c.text);
  EXPECT_EQ(list.apps.size(), c.records);
  EXPECT_EQ(list.firstDelayBetweenInterstitial, c.firstDelay);
  EXPECT_EQ(list.delayBetweenInterstitial, c.laterDelay);
  EXPECT_EQ(!list.problems.empty(), c.problems);
  // Problems and the logged error go together: a row without problems must not log one either.
  EXPECT_EQ(log.ContainsError("promotion list"), c.problems);
}

// The first two kept records set the delays, not the first two written. In BadInteger the record
// with "4x5" is dropped, so 20 becomes the first delay and 25 the later one. Values are clamped to
// 0 to 3600, so 99999 gives 3600 and -20 gives 0. A trailing star adds no record and is not a
// problem.
INSTANTIATE_TEST_SUITE_P(
    Table, PromotionListTable,
    ::testing::Values(
        ListCase{"NoStar", Record("a"), 0, {}, {}, false},
        ListCase{"Empty", "", 0, {}, {}, false},
        ListCase{"TwoRecords", "header*" + Record("a", "45") + "*" + Record("b", "30"), 2, 45.0f, 30.0f, false},
        ListCase{"OneRecordSetsOnlyTheFirstDelay", "x*" + Record("a", "12"), 1, 12.0f, {}, false},
        ListCase{"TrailingStar", "x*" + Record("a") + "*" + Record("b") + "*", 2, 45.0f, 45.0f, false},
        ListCase{"SevenFields", "x*\n0,a,App,market://details?id=com.example.a,com.example.a,5,https://i.example/a*" +
                                    Record("b", "20"),
                 1, 20.0f, {}, true},
        ListCase{"BadInteger", "x*" + Record("a", "4x5") + "*" + Record("b", "20") + "*" + Record("c", "25"), 2, 20.0f,
                 25.0f, true},
        ListCase{"IntegerWithSpacesAndSign", "x*" + Record("a", " +15 ") + "*" + Record("b", "-7"), 2, 15.0f, 0.0f,
                 false},
        ListCase{"DelaysAreClamped", "x*" + Record("a", "99999") + "*" + Record("b", "-20"), 2, 3600.0f, 0.0f, false},
        ListCase{"OverflowIsNotAnInteger", "x*" + Record("a", "99999999999"), 0, {}, {}, true},
        ListCase{"SystemKeyRefused", "x*" + Record("FIRSTTIMETOPLAYZZZ") + "*" + Record("_isRate") + "*" +
                                         Record("RateManager_Anything") + "*" + Record("ok"),
                 1, 45.0f, {}, true},
        ListCase{"KeyMustBePlain", "x*" + Record("a b") + "*" + Record("../prefs") + "*" + Record(""), 0, {}, {}, true},
        ListCase{"LinkMustBeAllowed", "x*" + Record("a", "1", "file:///etc/passwd") + "*" +
                                          Record("b", "2", "http://example.org/") + "*" +
                                          Record("c", "3", " https://example.org/"),
                 0, {}, {}, true},
        ListCase{"IconMustBeHttp", "x*" + Record("a", "1", "market://details?id=com.example.a", "ftp://i.example/a"),
                 0, {}, {}, true},
        ListCase{"IconMustBeHttps", "x*" + Record("a", "1", "market://details?id=com.example.a", "http://i.example/a"),
                 0, {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PromotionList, FieldsAreReadAsTheListWritesThem) {
  // Also covers a line break before the leading 0, fields beyond the eighth, which are ignored,
  // and an icon address with two size marks, both of which change from s144 to s256.
  const PromotionList list = ParsePromotionList(
      "ignored,text*\r\n0,promo_a,  App A ,https://example.org/a,com.example.a,45, https://img.example.org/x=s144/y=s144 ,"
      "  Fun game\t\r\n,extra,fields*");
  ASSERT_EQ(list.apps.size(), 1u);
  const ClassMyAds& a = list.apps[0];
  EXPECT_EQ(a._dbName, "promo_a");
  EXPECT_EQ(a.Name, "  App A ") << "the name is not trimmed";
  EXPECT_EQ(a._link, "https://example.org/a");
  EXPECT_EQ(a.PackName, "com.example.a");
  EXPECT_EQ(a.Bonus, 45);
  EXPECT_EQ(a.LinkImage, "https://img.example.org/x=s256/y=s256");
  EXPECT_EQ(a._des, "Fun game");
  EXPECT_EQ(a.StateSave, 0);
}

TEST(PromotionList, NamesAreShownAsPlainText) {
  // The description literal is split after \x01 because the compiler would otherwise take the
  // following "e" as another hex digit. Only the escape byte itself is removed from the name, so
  // the printable "[31m" stays.
  const PromotionList list =
      ParsePromotionList("x*\n0,k,A\x1b[31m\x07pp\xff,https://example.org/a,com.example.a,1,https://i.example/a,d\x01" "esc");
  ASSERT_EQ(list.apps.size(), 1u);
  EXPECT_EQ(list.apps[0].Name, "A[31mpp");
  EXPECT_EQ(list.apps[0]._des, "desc");
  // The limit counts characters, not bytes: these three take five bytes in UTF-8.
  EXPECT_EQ(PlainDisplayText("\xc3\xa9t\xc3\xa9 long name", 3), "\xc3\xa9t\xc3\xa9");
  // Overlong forms of a line break and a NUL, a surrogate and a value past
  // U+10FFFF are invalid, not the characters a lenient decoder makes of them.
  EXPECT_EQ(PlainDisplayText("A\xc0\x8a" "B\xe0\x80\x80" "C\xed\xa0\x80" "D\xf4\x90\x80\x80" "E", 20), "ABCDE");
}

TEST(PromotionList, SizeAndRecordCapsHold) {
  PromotionListLimits limits;
  limits.maxRecords = 3;
  std::string text = "x";
  for (int i = 0; i < 10; ++i) text += "*" + Record("k" + std::to_string(i));
  EXPECT_EQ(ParsePromotionList(text, limits).apps.size(), 3u);
  // One record alone is longer than 100 bytes. Text over the limit is refused as a whole, not cut,
  // so no records and no delay come from it.
  limits.maxBytes = 100;
  const PromotionList refused = ParsePromotionList(text, limits);
  EXPECT_TRUE(refused.apps.empty());
  EXPECT_FALSE(refused.firstDelayBetweenInterstitial);
  EXPECT_FALSE(refused.problems.empty());
}

TEST(PromotionList, OnlyTheMakersPackagesWhenAPrefixIsSet) {
  PromotionListLimits limits;
  limits.requiredPackagePrefix = "com.example.b";
  // Record builds the package from the key, so "a" becomes com.example.a and fails the prefix
  // while "b" matches it.
  const PromotionList list = ParsePromotionList("x*" + Record("a") + "*" + Record("b"), limits);
  ASSERT_EQ(list.apps.size(), 1u);
  EXPECT_EQ(list.apps[0]._dbName, "b");
}

// The catalog saves launched state in the preferences under the record's key. A key such as
// _isRate would therefore overwrite the rate dialog's own value, which is why names the app uses
// itself are refused.
TEST(PromotionKey, SystemKeysAndOddNamesAreRefused) {
  EXPECT_TRUE(IsAllowedPromotionKey("promo_snake2"));
  EXPECT_FALSE(IsAllowedPromotionKey("CurrentLevel"));
  EXPECT_FALSE(IsAllowedPromotionKey("NoAds"));
  EXPECT_FALSE(IsAllowedPromotionKey("PurchasedStoreItems_Tshirt"));
  EXPECT_FALSE(IsAllowedPromotionKey("AdsManager_FirstInterstitial8"));
  EXPECT_FALSE(IsAllowedPromotionKey(std::string(65, 'a')));
  EXPECT_FALSE(IsAllowedPromotionKey("key\n"));
}

// Spaces and line breaks around the number are accepted, as is one sign; anything else, inside or
// after the digits, refuses the whole text.
TEST(ListInteger, StrictForm) {
  EXPECT_EQ(ParseListInteger("45"), 45);
  EXPECT_EQ(ParseListInteger(" -3\r\n"), -3);
  EXPECT_EQ(ParseListInteger("+7"), 7);
  EXPECT_FALSE(ParseListInteger(""));
  EXPECT_FALSE(ParseListInteger("4.5"));
  EXPECT_FALSE(ParseListInteger("+-5"));
  EXPECT_FALSE(ParseListInteger("0x10"));
  EXPECT_FALSE(ParseListInteger("1 2"));
}

}  // namespace
