/*
 * Feeds short texts to CSVReader::Read and checks which lines reach the callback, with which
 * fields and index. ReadAll collects the callbacks for most tests; the others pass their own
 * callback to throw from it or to replace the line splitter.
 */
#include "core/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

struct Line {
  std::vector<std::string> fields;
  int index;
};

std::vector<Line> ReadAll(std::string_view text) {
  std::vector<Line> lines;
  // The fields are copied so that they outlive the callback.
  CSVReader::Read(text, [&](const std::vector<std::string>& f, int i) { lines.push_back({f, i}); });
  return lines;
}

TEST(CSVReaderTest, SkipsTheHeaderAndEmptyLinesAndStopsAtEnd) {
  const auto lines = ReadAll("name,score\nann,3\nbob,4\n\nend,x\ncarl,5\n");
  // The header, the empty line and what follows "end" are dropped, leaving ann and bob.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].index, 1);
  EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"ann", "3"}));
  EXPECT_EQ(lines[1].index, 2);
}

TEST(CSVReaderTest, EveryCommaSplits) {
  const auto lines = ReadAll("h\na,,b\n\"x,y\",z\nend");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"a", "", "b"}));
  // Quotes have no special meaning: the comma inside them splits too, and they stay in the fields.
  EXPECT_EQ(lines[1].fields, (std::vector<std::string>{"\"x", "y\"", "z"}));
}

TEST(CSVReaderTest, StopWordMustBeTheWholeFirstField) {
  const auto lines = ReadAll("h\nending,1\nend ,2\nEND,3\nend\nafter,4");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].fields[0], "END");
}

TEST(CSVReaderTest, CarriageReturnsStayInTheLines) {
  const auto lines = ReadAll("h\r\na,1\r\n\r\nend\r\nb,2");
  // "\r" alone is not an empty line, and "end\r" is not the stop word.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].fields[1], "1\r");
  EXPECT_EQ(lines[3].fields[0], "b");
}

TEST(CSVReaderTest, AFailingLineIsLoggedAndReadingGoesOn) {
  engine::ScopedLogCapture log;
  std::vector<int> seen;
  // std::stoi throws on "x"; the reader logs the exception and still delivers "3".
  CSVReader::Read("h\n1\nx\n3", [&](const std::vector<std::string>& f, int) { seen.push_back(std::stoi(f[0])); });
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_TRUE(log.ContainsError("stoi"));
}

TEST(CSVReaderTest, CustomLineSplitterAndStartLine) {
  std::vector<int> indices;
  CSVReader::Read(
      "a;b;c;d", [&](const std::vector<std::string>&, int i) { indices.push_back(i); },
      [](std::string_view text) {
        std::vector<std::string> out;
        for (char c : text)
          if (c != ';') out.emplace_back(1, c);
        return out;
      },
      2);
  // The splitter yields four one-letter lines; starting at 2 leaves c and d, numbered by their
  // place in the whole text.
  EXPECT_EQ(indices, (std::vector<int>{2, 3}));
}

}  // namespace
