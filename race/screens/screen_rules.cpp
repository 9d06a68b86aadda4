/*
 * Pure functions that turn race and season figures into bar sizes, lap texts, board rows and
 * coloured names. They keep no state and touch no widget, so the same input gives the same result.
 */
#include "race/screens/screen_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace race::GameUI {

BarGeometry ComputeBarGeometry(float totalWidth, int stageCount) {
  const int n = std::max(stageCount, 1);
  BarGeometry g;
  g.slot = totalWidth / static_cast<float>(n);
  g.gap = 0.15f * g.slot;
  g.barWidth = (0.75f + 0.025f * static_cast<float>(n)) * g.slot;
  const float fitting = (totalWidth - static_cast<float>(n - 1) * g.gap) / static_cast<float>(n);
  // Width 600 with 3 stages: slot 200, gap 30, bar 165, which is under the fitting 180, and a
  // padding of 22.5 cut to 22. With 6 stages the bar would be 90 and is held to 87.5.
  g.barWidth = std::min(g.barWidth, fitting);
  g.leftPadding = static_cast<int>(std::trunc((g.gap + totalWidth - static_cast<float>(n) * (g.barWidth + g.gap)) / 2));
  return g;
}

LapDisplay ComputeLapDisplay(int current, int max) {
  LapDisplay d;
  const int lap = current + 1;
  // With max 3, current 0 gives "1/3" without a toast, 1 gives "2/3" with one, 2 gives the final
  // lap and 3 gives nothing.
  if (lap > max) return d;
  d.changes = true;
  if (lap == max) {
    d.finalLap = true;
    d.toast = "FINAL ROUND";
  } else {
    d.label = std::to_string(lap) + "/" + std::to_string(max);
    if (lap != 1) d.toast = "ROUND " + std::to_string(lap) + "/" + std::to_string(max);
  }
  return d;
}

std::vector<BoardRow> FixedRaceRows(int activeRows, int finishedCount) {
  std::vector<BoardRow> rows(static_cast<size_t>(std::max(activeRows, 0)));
  for (int r = 0; r < activeRows; ++r) rows[static_cast<size_t>(r)] = {r + 1, r < finishedCount ? r : -1};
  return rows;
}

std::vector<BoardRow> BattleRoyaleRows(int activeRows, int finishedCount) {
  std::vector<BoardRow> rows(static_cast<size_t>(std::max(activeRows, 0)));
  const int last = activeRows - 1;
  for (int r = 0; r < activeRows; ++r) rows[static_cast<size_t>(r)] = {r + 1, -1};
  for (int j = 0; j < finishedCount; ++j) {
    // Four rows and two runners out: finisher 0 gets row 3 with rank 4, finisher 1 gets row 2 with
    // rank 3.
    const int row = last - j;
    if (row < 0) break;
    rows[static_cast<size_t>(row)] = {row + 1, j};
  }
  return rows;
}

std::string ColouredName(const std::string& text, const std::string& name, float r, float g, float b) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char hex[8];
  std::snprintf(hex, sizeof(hex), "%02X%02X%02X", byte(r), byte(g), byte(b));
  const std::string coloured = std::string("<color=#") + hex + ">" + name + "</color>";
  std::string out = text;
  // The search resumes after the inserted text, so a "*" inside the name is not replaced again and
  // the loop ends.
  for (size_t star = out.find('*'); star != std::string::npos; star = out.find('*', star + coloured.size()))
    out.replace(star, 1, coloured);
  return out;
}

}  // namespace race::GameUI
