#pragma once
// Arcade progress and classic best times as values, with their stored text.
//
// Progress text: one record per map, each introduced by "*"; inside it one
// record per level, "+" then unlocked flag, stars and score joined by "-".
// Level L (counted from 0 over all maps) lies on map L / 20 + 1 at place L % 20 + 1.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cards {

struct MapData {
  int Level = 1;  // place in its map, from 1
  int Star = 0;
  int Score = 0;  // never negative: the text uses "-" as separator
  bool IsLock = true;
  MapData() = default;
  MapData(int level, int unlocked, int star, int score) : Level(level), Star(star), Score(score), IsLock(unlocked == 0) {}
  friend bool operator==(const MapData&, const MapData&) = default;
};

using AllMaps = std::map<int, std::vector<MapData>>;

inline constexpr int kLevelsPerMapArithmetic = 20;

std::string NewProgressText(int mapNumber, int levelPerMap);
// Empty when any record is broken (a missing field, a field that is not a number).
std::optional<AllMaps> ParseProgressText(std::string_view text);
std::string ProgressText(const AllMaps& maps);

// Stars and score of an arcade win in `seconds` (rate R = 60): 3 below 2R,
// 2 below 3R, else 1; the score never falls below 1.
struct StarResult {
  int stars;
  int score;
};
StarResult StarsForTime(int seconds, int rate = 60);

// Enters a classic time into the best three (best first); an equal time goes below.
void InsertBestTime(std::array<int, 3>& best, int time);

// Records the won level: `current` is the level played (from 0), `record`
// its new stars and score; unlocks the next level (or the next map's first).
// Returns the next level. The map is derived from the level itself.
int RecordWin(AllMaps& maps, int current, const MapData& record);

// The map the map panel opens on, and the place (from 0) of its first level without a score.
struct OpeningMap {
  int map;
  int place;
};
OpeningMap CheckCurrentMap(const AllMaps& maps, int levelPerMap);

}  // namespace cards
