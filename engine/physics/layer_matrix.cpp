/*
 * Edits one cell of the symmetric layer table, checking both layers before either is used as a
 * shift or an index.
 */
#include "engine/physics/layer_matrix.h"

#include <string>

#include "engine/log/log.h"

namespace engine {

bool LayerMatrix::SetIgnore(int a, int b, bool ignore, std::string_view caller) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Error(std::string(caller) + ": layers must be 0 to 31 (got " + std::to_string(a) + " and " +
               std::to_string(b) + ")");
    return false;
  }
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    // Both mirrored bits change together: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row
    // 5.
    rows_[static_cast<size_t>(a)] &= ~bitB;
    rows_[static_cast<size_t>(b)] &= ~bitA;
  } else {
    rows_[static_cast<size_t>(a)] |= bitB;
    rows_[static_cast<size_t>(b)] |= bitA;
  }
  return true;
}

}  // namespace engine
