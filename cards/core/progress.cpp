#include "cards/core/progress.h"

#include <algorithm>
#include <charconv>

namespace {

std::optional<int> ParseInt(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::string NewProgressText(int mapNumber, int levelPerMap) {
  std::string text;
  for (int m = 0; m < mapNumber; ++m) {
    text += "*";
    for (int l = 0; l < levelPerMap; ++l) text += (m == 0 && l == 0) ? "+1-0-0" : "+0-0-0";
  }
  return text;
}

std::optional<AllMaps> ParseProgressText(std::string_view text) {
  AllMaps maps;
  const std::vector<std::string_view> parts = Split(text, '*');
  if (parts.size() < 2) return std::nullopt;
  for (size_t k = 1; k < parts.size(); ++k) {
    std::vector<MapData> levels;
    const std::vector<std::string_view> records = Split(parts[k], '+');
    if (records.size() < 2) return std::nullopt;
    for (size_t p = 1; p < records.size(); ++p) {
      const std::vector<std::string_view> fields = Split(records[p], '-');
      if (fields.size() != 3) return std::nullopt;
      std::optional<int> flag = ParseInt(fields[0]), stars = ParseInt(fields[1]), score = ParseInt(fields[2]);
      if (!flag || !stars || !score || *stars > 3) return std::nullopt;
      levels.emplace_back(static_cast<int>(p), *flag, *stars, *score);
    }
    maps[static_cast<int>(k)] = std::move(levels);
  }
  return maps;
}

std::string ProgressText(const AllMaps& maps) {
  std::string text;
  for (const auto& [number, levels] : maps) {
    text += "*";
    for (const MapData& m : levels)
      text += "+" + std::to_string(m.IsLock ? 0 : 1) + "-" + std::to_string(m.Star) + "-" + std::to_string(m.Score);
  }
  return text;
}

StarResult StarsForTime(int t, int r) {
  if (t < 2 * r) return {3, (3 * r - t) * 100};
  if (t < 3 * r) return {2, (5 * r - t) * 50};
  // A slow win keeps a score of 1: 0 reads as unplayed, and a negative one would break the stored text.
  return {1, std::max(20 * r - t, 1)};
}

void InsertBestTime(std::array<int, 3>& best, int time) {
  if (time < best[0]) {
    best[2] = best[1];
    best[1] = best[0];
    best[0] = time;
  } else if (time < best[1]) {
    best[2] = best[1];
    best[1] = time;
  } else if (time < best[2]) {
    best[2] = time;
  }
}

int RecordWin(AllMaps& maps, int current, const MapData& record) {
  const int next = current + 1;
  const int map = current / kLevelsPerMapArithmetic + 1;
  auto it = maps.find(map);
  if (it == maps.end()) return next;
  auto& levels = it->second;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].Level != record.Level) continue;
    levels[i] = record;
    levels[i].IsLock = false;
    if (i + 1 < levels.size()) {
      levels[i + 1].IsLock = false;
    } else if (auto after = maps.find(map + 1); after != maps.end() && !after->second.empty()) {
      after->second[0].IsLock = false;
    }
    break;
  }
  return next;
}

OpeningMap CheckCurrentMap(const AllMaps& maps, int levelPerMap) {
  for (const auto& [number, levels] : maps)
    for (size_t i = 0; i < levels.size(); ++i)
      if (levels[i].Score == 0) return {number, static_cast<int>(i)};
  // Every level has a score: the last map (never below the first).
  return {std::max(static_cast<int>(maps.size()) - 1, 1), levelPerMap - 1};
}
