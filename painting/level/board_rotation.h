#pragma once
// The board rotations of the level records. `_90` reflects the board across
// its main diagonal (a transposition, not a quarter turn), `_180` is the half
// turn, `_270` reflects it across the other diagonal; any other value leaves
// the board as read.

#include "painting/level/tile_data.h"

namespace painting {

enum class EFieldRotation { _90 = 1, _180 = 2, _270 = 3, _360 = 4 };

// Whether the rotation swaps the board's width and height.
bool SwapsSides(EFieldRotation rotation);
// The cell (x', y') of the rotated board that source cell (x, y) becomes.
void RotatedCell(int width, int height, EFieldRotation rotation, int x, int y, int& outX, int& outY);
// The whole board rotated; every record carries its new position.
TileDataGrid RotateBoard(const TileDataGrid& board, EFieldRotation rotation);

}  // namespace painting
