#pragma once
// Line-by-line reading of comma-separated text: no quoting or escaping, every
// comma splits; empty lines are skipped and a line whose first field is
// exactly "end" stops the reading.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CSVReader {
 public:
  // The line's fields and its index among all lines of the file (from 0).
  using ReadCSVLine = std::function<void(const std::vector<std::string>& fields, int lineIndex)>;
  using ParseCSVToLines = std::function<std::vector<std::string>(std::string_view file)>;

  // `file` is the text of a text resource. Lines before startLine are skipped.
  // A callback that throws has its message logged, and reading goes on.
  static void Read(std::string_view file, const ReadCSVLine& readCSVLine, const ParseCSVToLines& parseCSVToLines,
                   int startLine);
  // With ReadLines, from line 1: the first line is a header.
  static void Read(std::string_view file, const ReadCSVLine& readCSVLine);
  // The text cut at every "\n"; carriage returns stay in the lines.
  static std::vector<std::string> ReadLines(std::string_view textAsset);
};
