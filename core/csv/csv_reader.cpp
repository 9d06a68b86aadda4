/*
 * Cuts a text into lines and each line into fields, and hands the fields to a callback line by
 * line. The short Read calls the full one with ReadLines as its line cutter, and both cuts go
 * through Split.
 */
#include "core/csv/csv_reader.h"

#include <exception>

#include "engine/log/log.h"

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    // The rest after the last separator is added even when empty, so there is at least one part
    // and Read can use fields[0] unchecked. "a,,b" gives three parts.
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::vector<std::string> CSVReader::ReadLines(std::string_view textAsset) { return Split(textAsset, '\n'); }

void CSVReader::Read(std::string_view file, const ReadCSVLine& readCSVLine, const ParseCSVToLines& parseCSVToLines,
                     int startLine) {
  if (!readCSVLine || !parseCSVToLines) return;
  const std::vector<std::string> lines = parseCSVToLines(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Compared as signed numbers, so a negative startLine skips nothing.
    if (static_cast<long long>(i) < startLine || lines[i].empty()) continue;
    const std::vector<std::string> fields = Split(lines[i], ',');
    if (fields[0] == "end") return;
    // The try sits inside the loop so that one bad line does not end the reading.
    try {
      readCSVLine(fields, static_cast<int>(i));
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
    } catch (...) {
      engine::Log::Error("CSVReader: line " + std::to_string(i) + " could not be read");
    }
  }
}

void CSVReader::Read(std::string_view file, const ReadCSVLine& readCSVLine) {
  Read(file, readCSVLine, [](std::string_view text) { return ReadLines(text); }, 1);
}
