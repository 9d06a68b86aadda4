/*
 * Checks rich text from markup to runs and back: parsing into styled runs, stripping to bare
 * characters, the colour a run is drawn in, and writing a colour as hex digits. The parser is
 * driven by a table whose runs are compared field by field. The last test feeds the hex writer's
 * output into a colour tag, so the two must agree on the six-digit form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/rich_text.h"

namespace engine {
namespace {

// A run as the table states it. The defaults stand for an unstyled run: no colour of its own, and
// size 0 where no tag set one.
struct Expected {
  Expected(std::string t, std::optional<Color> c = std::nullopt, bool b = false, bool i = false, float s = 0)
      : text(std::move(t)), color(c), bold(b), italic(i), size(s) {}
  std::string text;
  std::optional<Color> color;
  bool bold;
  bool italic;
  float size;
};

struct Case {
  const char* markup;
  std::vector<Expected> runs;
};

const Color kRed = Color::red();
const Color kBlue = Color::blue();

TEST(RichTextTest, MarkupParsesIntoStyledRuns) {
  // A closing tag ends the open tag of its own kind even when the two are not nested: with italic
  // opened before bold and closed first, x has both styles and y stays bold. Closing an inner
  // colour brings the outer one back, so c is red again. Eight hex digits carry alpha last, and 80
  // gives 128 / 255.
  const Case cases[] = {
      {"plain", {{"plain"}}},
      {"", {}},
      {"<color=red>R</color>G", {{"R", kRed}, {"G"}}},
      {"<color=#00FF00>x</color>", {{"x", Color(0, 1, 0, 1)}}},
      {"<color=#FF000080>x</color>", {{"x", Color(1, 0, 0, 128.0f / 255.0f)}}},
      {"<color=\"blue\">q</color>", {{"q", kBlue}}},
      {"<COLOR=Red>up</COLOR>", {{"up", kRed}}},
      {"<color=red>a<color=blue>b</color>c</color>", {{"a", kRed}, {"b", kBlue}, {"c", kRed}}},
      {"a<b>b</b>c", {{"a"}, {"b", std::nullopt, true}, {"c"}}},
      {"<i><b>x</i>y</b>", {{"x", std::nullopt, true, true}, {"y", std::nullopt, true}}},
      {"<size=40>big</size>", {{"big", std::nullopt, false, false, 40}}},
      // Left open: runs to the end.
      {"<color=red>unclosed", {{"unclosed", kRed}}},
      // Not markup: stays as written.
      {"</color>x", {{"</color>x"}}},
      {"<color=nope>x</color>", {{"<color=nope>x</color>"}}},
      {"<color=#12>x", {{"<color=#12>x"}}},
      {"<size=big>x", {{"<size=big>x"}}},
      {"a < b and c > d", {{"a < b and c > d"}}},
      {"<u>x</u>", {{"<u>x</u>"}}},
      {"<<b>x", {{"<"}, {"x", std::nullopt, true}}},
      // An empty tag pair leaves nothing behind, and its neighbours join.
      {"a<b></b>b", {{"ab"}}},
      // Six-digit colours as the race texts build them for runner names.
      {"Bob <color=#1A2B3C>Ann</color> out", {{"Bob "}, {"Ann", Color(0x1A / 255.0f, 0x2B / 255.0f, 0x3C / 255.0f, 1)}, {" out"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const std::vector<TextRun> runs = ParseRichText(c.markup);
    // Fatal, because the loop indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      // Fatal as well: the channel checks dereference both optionals.
      ASSERT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << i;
      if (runs[i].color) {
        EXPECT_NEAR(runs[i].color->r, c.runs[i].color->r, 1e-5f);
        EXPECT_NEAR(runs[i].color->g, c.runs[i].color->g, 1e-5f);
        EXPECT_NEAR(runs[i].color->b, c.runs[i].color->b, 1e-5f);
        EXPECT_NEAR(runs[i].color->a, c.runs[i].color->a, 1e-5f);
      }
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << i;
      EXPECT_EQ(runs[i].italic, c.runs[i].italic) << i;
      EXPECT_EQ(runs[i].size, c.runs[i].size) << i;
    }
  }
}

TEST(RichTextTest, StrippingKeepsOnlyTheCharacters) {
  EXPECT_EQ(StripRichText("<color=red>The script</color> \"x\"<b>!</b>"), "The script \"x\"!");
  // A closing tag with nothing open is plain text to the parser, so stripping keeps it too.
  EXPECT_EQ(StripRichText("</b>"), "</b>");
}

TEST(RichTextTest, ARunsColourFadesWithTheWidget) {
  TextRun tinted, plain;
  tinted.text = "x";
  tinted.color = Color(1, 0, 0, 0.5f);
  plain.text = "y";
  const Color widget(0.2f, 0.3f, 0.4f, 0.5f);
  // A run's own colour replaces the widget's red, green and blue, but the alphas multiply: 0.5 *
  // 0.5 = 0.25. A run without a colour takes the widget's unchanged.
  EXPECT_EQ(RunColor(tinted, widget), Color(1, 0, 0, 0.25f));
  EXPECT_EQ(RunColor(plain, widget), widget);
}

TEST(RichTextTest, HtmlRgbWritesWhatTheColourTagReadsBack) {
  struct Case {
    Color color;
    const char* hex;
  };
  // Channels are clamped, then rounded to the nearest byte: 0.5 * 255 = 127.5 becomes 80, 0.002 *
  // 255 = 0.51 becomes 01, -1 becomes 00 and 2 becomes FF. NaN is written as 00, and alpha is left
  // out.
  for (const Case c : {Case{Color(1, 0.5f, 0, 0.2f), "FF8000"}, Case{FromBytes(18, 52, 171), "1234AB"},
                       Case{Color(-1, 2, 0.002f, 1), "00FF01"}, Case{Color(NAN, 0, 0, 1), "000000"}}) {
    EXPECT_EQ(HtmlRgb(c.color), c.hex);
  }
  const Color name = FromBytes(200, 16, 3);
  const std::vector<TextRun> runs = ParseRichText("out: <color=#" + HtmlRgb(name) + ">Ann</color>");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].text, "Ann");
  ASSERT_TRUE(runs[1].color.has_value());
  // Exact, unlike the table's tolerance: a colour made from bytes must survive the trip unchanged.
  // The channels 16 and 3 are written as 10 and 03, so a lost leading zero would show.
  EXPECT_EQ(*runs[1].color, name);
}

}  // namespace
}  // namespace engine
