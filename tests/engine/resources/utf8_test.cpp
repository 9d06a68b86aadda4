/*
 * Checks strict UTF-8 handling: validity, counting, decoding, repair and encoding share one rule,
 * that a byte which fits no valid sequence stands for one replacement character.
 */
#include "engine/resources/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, OnlyStrictUtf8IsValid) {
  struct Case {
    const char* name;
    std::string_view text;
    bool valid;
    size_t codePoints;
  };
  // Invalid input is still counted, a bad byte as one code point: "ok" plus two bytes of an
  // unfinished sequence make 4.
  const Case cases[] = {
      {"ascii", "plain", true, 5},
      {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", true, 3},
      {"highest code point", "\xf4\x8f\xbf\xbf", true, 1},
      {"overlong slash", "\xc0\xaf", false, 2},
      {"overlong line break", "\xe0\x80\x8a", false, 3},
      {"surrogate", "\xed\xa0\x80", false, 3},
      {"past U+10FFFF", "\xf4\x90\x80\x80", false, 4},
      {"five-byte form", "\xf8\x88\x80\x80\x80", false, 5},
      {"cut short", "ok\xe2\x82", false, 4},
      {"lone continuation", "\x80", false, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.name;
    EXPECT_EQ(CountCodePoints(c.text), c.codePoints) << c.name;
  }
}

TEST(Utf8Test, InvalidBytesBecomeReplacementCharacters) {
  // The literals are split because a hex escape would take the b as another digit.
  EXPECT_EQ(ToValidUtf8("a\xc0\x8a" "b"), "a\xef\xbf\xbd\xef\xbf\xbd" "b");
  EXPECT_EQ(DecodeUtf8("\xe2\x82\xac\xed\xa0\x80!"), (std::u32string{0x20AC, 0xFFFD, 0xFFFD, 0xFFFD, '!'}));
  const std::string good = "caf\xc3\xa9";
  EXPECT_EQ(ToValidUtf8(good), good);
  std::string out;
  AppendUtf8(out, 0x1F600);
  // A surrogate can't be encoded, so U+FFFD is written in its place.
  AppendUtf8(out, 0xD800);
  EXPECT_EQ(out, "\xf0\x9f\x98\x80\xef\xbf\xbd");
}

}  // namespace
}  // namespace engine
