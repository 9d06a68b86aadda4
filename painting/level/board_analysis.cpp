/*
 * Explores a board by breadth-first search over the cells where a slide can stop. Closure flags
 * the stops and the crossed cells from one cell; AnalyseBoard runs it from the start cell, then
 * again from the stops it found, to see whether one of them leaves floor out of reach.
 */
#include "painting/level/board_analysis.h"

#include <deque>

namespace painting {

namespace {

constexpr EDirection kMoves[] = {EDirection::Up, EDirection::Down, EDirection::Left, EDirection::Right};

void Step(EDirection d, int& dx, int& dy) {
  dx = d == EDirection::Right ? 1 : d == EDirection::Left ? -1 : 0;
  dy = d == EDirection::Up ? 1 : d == EDirection::Down ? -1 : 0;
}

bool Floor(const TileDataGrid& b, int x, int y) { return b.Contains(x, y) && b.at(x, y).IsFree; }

// Stops reachable from `start` and the cells their slides cross, as flags per cell.
void Closure(const TileDataGrid& b, BoardCell start, std::vector<char>& stops, std::vector<char>& painted) {
  // Cells are numbered column by column: with a height of 5, (2, 3) is 2 * 5 + 3 = 13.
  // AnalyseBoard reads `stops` by the same formula, so the two must change together.
  const auto index = [&](BoardCell c) { return static_cast<size_t>(c.x) * static_cast<size_t>(b.height()) + static_cast<size_t>(c.y); };
  stops.assign(static_cast<size_t>(b.width()) * static_cast<size_t>(b.height()), 0);
  painted.assign(stops.size(), 0);
  std::deque<BoardCell> open{start};
  stops[index(start)] = 1;
  painted[index(start)] = 1;
  while (!open.empty()) {
    const BoardCell at = open.front();
    open.pop_front();
    for (EDirection d : kMoves) {
      int dx = 0, dy = 0;
      Step(d, dx, dy);
      BoardCell c = at;
      while (Floor(b, c.x + dx, c.y + dy)) {
        c = {c.x + dx, c.y + dy};
        painted[index(c)] = 1;
      }
      // A stop is flagged as it is queued, so it enters the queue once and the search ends; a
      // slide blocked at once ends on `at`, which is flagged already.
      if (!stops[index(c)]) {
        stops[index(c)] = 1;
        open.push_back(c);
      }
    }
  }
}

}  // namespace

std::optional<BoardCell> FindStartCell(const TileDataGrid& board) {
  for (int x = 0; x < board.width(); ++x)
    for (int y = 0; y < board.height(); ++y)
      if (board.at(x, y).IsFree && !board.at(x, y).SpawnWithGem) return BoardCell{x, y};
  return std::nullopt;
}

BoardCell SlideEnd(const TileDataGrid& board, BoardCell from, EDirection direction) {
  int dx = 0, dy = 0;
  Step(direction, dx, dy);
  while (Floor(board, from.x + dx, from.y + dy)) from = {from.x + dx, from.y + dy};
  return from;
}

BoardReport AnalyseBoard(const TileDataGrid& board) {
  BoardReport report;
  report.floorCells = board.FreeCount();
  const std::optional<BoardCell> start = FindStartCell(board);
  // Without a start both verdicts stay false, even on a board with no floor.
  if (!start) return report;
  std::vector<char> stops, painted;
  Closure(board, *start, stops, painted);
  for (char p : painted) report.paintableCells += p;
  for (char s : stops) report.reachableStops += s;
  report.paintable = report.paintableCells == report.floorCells;
  report.trapFree = report.paintable;
  if (!report.paintable) return report;
  std::vector<char> fromStops, fromPainted;
  for (int x = 0; x < board.width() && report.trapFree; ++x)
    for (int y = 0; y < board.height() && report.trapFree; ++y) {
      if (!stops[static_cast<size_t>(x) * static_cast<size_t>(board.height()) + static_cast<size_t>(y)]) continue;
      Closure(board, {x, y}, fromStops, fromPainted);
      int count = 0;
      for (char p : fromPainted) count += p;
      // The search stops at the first trap in column order, so `trap` names one stop and not the
      // full set.
      if (count != report.floorCells) {
        report.trapFree = false;
        report.trap = BoardCell{x, y};
      }
    }
  return report;
}

}  // namespace painting
