#pragma once
// What a sliding piece can do on a board: where a slide stops, which cells a
// player can paint from a start, and whether some reachable stop leaves
// floor that can no longer be painted. Maps and generated boards are checked
// with these; the game itself slides through its tiles.

#include <optional>
#include <vector>

#include "core/layout/direction.h"
#include "painting/level/tile_data.h"

namespace painting {

struct BoardCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

// The piece's start: the first floor cell without a gem, column by column.
std::optional<BoardCell> FindStartCell(const TileDataGrid& board);
// The last floor cell before a wall or the edge, moving from `from`.
BoardCell SlideEnd(const TileDataGrid& board, BoardCell from, EDirection direction);

struct BoardReport {
  int floorCells = 0;
  int paintableCells = 0;     // painted by some sequence of slides from the start
  int reachableStops = 0;
  bool paintable = false;     // every floor cell is paintable from the start
  bool trapFree = false;      // from every reachable stop every floor cell is still paintable
  std::optional<BoardCell> trap;  // a stop that strands floor, when there is one
};

BoardReport AnalyseBoard(const TileDataGrid& board);

}  // namespace painting
