/*
 * Checks the text form of a saved board, both as SaveBoardText writes it and as ParseBoardText
 * reads it. Fixed seeds give real deals, whose text is either split into its fields for a look at
 * each, or read back and compared with the board it came from. The tests for broken texts start
 * from a good one and spoil a single part of it, so that each refusal has one cause. The undo
 * records are a JSON text inside one field and get a test of their own.
 */
#include <gtest/gtest.h>

#include "cards/core/deal.h"
#include "cards/core/game.h"
#include "cards/core/save_codec.h"
#include "engine/log/log.h"
#include "tests/cards/random_source.h"

using namespace cards;

namespace {

SoluteBoard Dealt(unsigned seed) {
  SoluteBoard b;
  Restart(b, cards_test::Seeded(seed));
  return b;
}

// Starts with one empty field, so ten fields come from nine asterisks and empty fields keep their
// place, including one at the end. The tests address fields by number and depend on this.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == '*') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

TEST(SavedBoard, FreshDealTextShape) {
  SoluteBoard b = Dealt(5);
  const std::string text = SaveBoardText(b, -1);
  const std::vector<std::string> f = Fields(text);
  ASSERT_EQ(f.size(), 10u);
  EXPECT_EQ(f[0], "-1");
  EXPECT_EQ(f[3], "");  // no undo record: two "*" in a row
  EXPECT_NE(text.find("**"), std::string::npos);
  EXPECT_EQ(f[4], "0_1_2_3_4_5_6");
  EXPECT_EQ(f[5], "0");
  EXPECT_EQ(f[8], "");  // empty waste
  // Foundations are empty: the column field ends in four empty texts.
  EXPECT_EQ(f[2].substr(f[2].size() - 4), "----");
  // Entry i: the value at deal position i, the face of card i, and its box.
  const std::string first = std::to_string(b.CardValues[0]) + "_" + (b.IsFaceUp(0) ? "1" : "0") + "_1";
  // The dash after the entry is part of the match; without it a longer last number, such as 12 for
  // 1, would pass too.
  EXPECT_EQ(f[1].substr(0, first.size() + 1), first + "-");
}

TEST(SavedBoard, RoundTripKeepsEverything) {
  SoluteBoard b = Dealt(8);
  b.MODEDRAW = SoliteGameData::eModeDraw::ThreeCard;
  // Four draws of three move 12 of the 24 stock cards to the waste and leave four undo records, so
  // fields that are empty in a fresh deal are filled here.
  for (int i = 0; i < 4; ++i) Draw(b);
  b.Time = 65;
  for (int level : {-1, 25}) {
    const std::string text = SaveBoardText(b, level);
    std::string error;
    std::optional<LoadedBoard> loaded = ParseBoardText(text, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->level, level);
    EXPECT_TRUE(loaded->hasDrawMode);
    EXPECT_EQ(loaded->board, b);
    // Saving the loaded board again must give the same text, which also catches a difference that
    // board equality might not see.
    EXPECT_EQ(SaveBoardText(loaded->board, level), text);
  }
}

TEST(SavedBoard, UndoRecordJson) {
  const SoluteUndo u(4, 3, 5, std::vector<int>{37, 30}, true);
  EXPECT_EQ(UndoToJson(u), R"({"Index":4,"Collum":3,"CollumDes":5,"ListCard":[37,30],"IsFlip":true})");
  EXPECT_EQ(UndoFromJson(UndoToJson(u)), u);
  // The record of a recycle: the single 100 in place of a list is stored as a list with one
  // element.
  EXPECT_EQ(UndoToJson(SoluteUndo(100, 11, 11, 100, false)),
            R"({"Index":100,"Collum":11,"CollumDes":11,"ListCard":[100],"IsFlip":false})");
}

TEST(SavedBoard, NineFieldTextLeavesTheDrawModeToTheSetting) {
  const std::string text = SaveBoardText(Dealt(3), -1);
  // Cutting at the last asterisk drops the tenth field, the draw mode. Such a text must still
  // load, with hasDrawMode telling the caller to take the mode from elsewhere.
  std::optional<LoadedBoard> loaded = ParseBoardText(text.substr(0, text.rfind('*')));
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->hasDrawMode);
}

TEST(SavedBoard, BrokenTextsAreRefusedWithAReason) {
  const std::string good = SaveBoardText(Dealt(9), -1);
  std::vector<std::string> f = Fields(good);
  auto join = [](const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "*" : "") + fields[i];
    return out;
  };
  // Works on a copy of the good fields, so no case carries over the damage of another.
  auto with = [&](size_t field, std::string value) {
    std::vector<std::string> copy = f;
    copy[field] = std::move(value);
    return join(copy);
  };
  // Column 6 ends with a card; drop it (missing) or repeat the one below it (duplicate).
  std::string columns = f[2];
  // Column 6 is followed by four empty foundations, each behind a dash, so the last four dashes
  // begin where column 6 ends.
  const size_t lastOfSix = columns.rfind("----");
  // Takes the text between the dash before column 6 and that end: in "x-a_b_c----" it is a_b_c.
  // The column holds seven cards in a fresh deal, so it is not empty.
  const std::string col6 = columns.substr(columns.rfind('-', lastOfSix - 1) + 1, lastOfSix - columns.rfind('-', lastOfSix - 1) - 1);
  const std::string shortCol6 = col6.substr(0, col6.rfind('_'));
  // Adds the first card of the column's text once more at its end, giving eight cards with one of
  // them twice.
  const std::string dupCol6 = col6 + "_" + col6.substr(0, col6.find('_'));
  auto replaceCol6 = [&](const std::string& replacement) {
    std::string c = columns;
    // Searching backwards from the end of column 6 hits the column itself and not an equal run of
    // digits earlier in the field.
    c.replace(c.rfind(col6, lastOfSix), col6.size(), replacement);
    return with(2, c);
  };
  struct Case {
    const char* what;
    std::string text;
  };
  // The row with too few fields is cut before the third asterisk and keeps three. The count 9 is
  // more than the seven cards of column 6, and 77 is above 51, the highest card value.
  const Case cases[] = {
      {"a missing card", replaceCol6(shortCol6)},
      {"a duplicate card", replaceCol6(dupCol6)},
      {"too few fields", good.substr(0, good.find('*', good.find('*', good.find('*') + 1) + 1))},
      {"a face-down count out of range", with(4, "0_1_2_3_4_5_9")},
      {"a face-down count too short", with(4, "0_1_2")},
      {"a negative time", with(5, "-4")},
      {"a word for a number", with(6, "many")},
      {"a bad undo record", with(3, "{\"Index\":1}")},
      {"a bad draw mode", with(9, "7")},
      {"a card value out of range", with(7, f[7] + "_77")},
      {"an empty text", ""},
      {"no separators at all", "hello"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a reason left by an earlier one cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(ParseBoardText(c.text, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
