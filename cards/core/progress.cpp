/*
 * Turns arcade progress into its stored text and back, and works out the results of wins. Map and
 * level numbers are not written: they follow from the position in the text, counted from 1, so
 * maps must be numbered from 1 without gaps to come back the same. A score of 0 marks a level
 * without a win, and the choice of the opening map relies on it.
 */
#include "cards/core/progress.h"

#include "cards/core/text_fields.h"

#include <algorithm>

namespace cards {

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
  const std::vector<std::string_view> parts = SplitFields(text, '*');
  if (parts.size() < 2) return std::nullopt;
  // Part 0 is what stands before the first "*" and is not looked at, so map numbers start at 1.
  for (size_t k = 1; k < parts.size(); ++k) {
    std::vector<MapData> levels;
    const std::vector<std::string_view> records = SplitFields(parts[k], '+');
    if (records.size() < 2) return std::nullopt;
    for (size_t p = 1; p < records.size(); ++p) {
      const std::vector<std::string_view> fields = SplitFields(records[p], '-');
      if (fields.size() != 3) return std::nullopt;
      std::optional<int> flag = ParseCount(fields[0]), stars = ParseCount(fields[1]), score = ParseCount(fields[2]);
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

// With r = 60, a time of 100 gives 3 stars and 8000, 150 gives 2 and 7500, 200 gives 1 and 1000.
StarResult StarsForTime(int t, int r) {
  if (t < 2 * r) return {3, (3 * r - t) * 100};
  if (t < 3 * r) return {2, (5 * r - t) * 50};
  // A slow win keeps a score of 1: 0 reads as unplayed, and a negative one would break the stored text.
  return {1, std::max(20 * r - t, 1)};
}

// Lower places shift down first, so 60 entered into 50, 70, 90 gives 50, 60, 70 and 90 drops out.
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
  // Level 39 lies on map 2, level 40 on map 3.
  const int map = current / kLevelsPerMapArithmetic + 1;
  auto it = maps.find(map);
  if (it == maps.end()) return next;
  auto& levels = it->second;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].Level != record.Level) continue;
    // The new result replaces the old one even when it is worse. The lock is then cleared, because
    // a record built by default is locked.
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

}  // namespace cards
