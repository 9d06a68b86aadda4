#pragma once
// The arithmetic behind the race screens, apart from their widgets.

#include <optional>
#include <string>
#include <vector>

namespace race::GameUI {

// The season bar's parts in a bar W units wide with n stages: n bars and
// n - 1 gaps centred by the left padding.
struct BarGeometry {
  float slot = 0;
  float gap = 0;
  float barWidth = 0;
  int leftPadding = 0;
};
// slot = W / n, gap = 0.15 slot, bar = (0.75 + 0.025 n) slot, padding =
// trunc((gap + W - n (bar + gap)) / 2). From six stages on that bar would
// run past the ends, so it is narrowed to what fits. n < 1 counts as 1.
BarGeometry ComputeBarGeometry(float totalWidth, int stageCount);

// The lap label and toast for SetLapCount(current, max), where `current`
// laps are done; nothing at all once lap current + 1 passes max.
struct LapDisplay {
  bool changes = false;
  std::string label;   // "lap/max", or empty for the final-lap text
  bool finalLap = false;
  std::string toast;   // empty: no toast
};
LapDisplay ComputeLapDisplay(int current, int max);

// Which board row each finished runner takes. Fixed laps fill from the top
// in finishing order; elimination fills from the bottom (the first runner out
// takes the last row). Runners beyond the rows get no row.
struct BoardRow {
  int rank = 0;
  int finisher = -1;  // index into the finishing order, -1 for an unknown place ("?")
};
std::vector<BoardRow> FixedRaceRows(int activeRows, int finishedCount);
std::vector<BoardRow> BattleRoyaleRows(int activeRows, int finishedCount);

// "<color=#RRGGBB>name</color>" in place of "*".
std::string ColouredName(const std::string& text, const std::string& name, float r, float g, float b);

}  // namespace race::GameUI
