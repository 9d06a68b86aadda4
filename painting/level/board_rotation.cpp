/*
 * Maps cells to their place on a turned board by swapping the coordinates, mirroring both, or
 * doing the two in that order.
 */
#include "painting/level/board_rotation.h"

namespace painting {

bool SwapsSides(EFieldRotation rotation) { return rotation == EFieldRotation::_90 || rotation == EFieldRotation::_270; }

void RotatedCell(int width, int height, EFieldRotation rotation, int x, int y, int& outX, int& outY) {
  const bool swap = SwapsSides(rotation);
  const int sizeX = swap ? height : width, sizeY = swap ? width : height;
  outX = swap ? y : x;
  outY = swap ? x : y;
  // Mirroring uses the sizes after the swap: on a board 3 wide and 2 high, `_270` takes (2, 0) to
  // (0, 2) and then to (2 - 1 - 0, 3 - 1 - 2) = (1, 0).
  if (rotation == EFieldRotation::_180 || rotation == EFieldRotation::_270) {
    outX = sizeX - 1 - outX;
    outY = sizeY - 1 - outY;
  }
}

TileDataGrid RotateBoard(const TileDataGrid& board, EFieldRotation rotation) {
  const bool swap = SwapsSides(rotation);
  TileDataGrid out(swap ? board.height() : board.width(), swap ? board.width() : board.height());
  for (int x = 0; x < board.width(); ++x)
    for (int y = 0; y < board.height(); ++y) {
      const TileData& source = board.at(x, y);
      int nx = 0, ny = 0;
      // The position comes from the record, so `xPos` and `yPos` must match the cell it is stored
      // in.
      RotatedCell(board.width(), board.height(), rotation, source.xPos, source.yPos, nx, ny);
      out.at(nx, ny) = TileData(nx, ny, source.IsFree, source.SpawnWithGem);
    }
  return out;
}

}  // namespace painting
