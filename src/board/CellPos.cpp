// A board coordinate: text form and hash.
#include "board/CellPos.h"

namespace lumo::pathgrid {

size_t CellPos::GetHashCode() const {
  const uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) |
                          static_cast<uint32_t>(col);
  // A 64-bit finaliser spreads small coordinates over the whole table.
  uint64_t h = packed * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return static_cast<size_t>(h);
}

std::string CellPos::ToString() const {
  return std::to_string(row) + "_" + std::to_string(col);
}

}  // namespace lumo::pathgrid
