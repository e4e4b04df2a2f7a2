// A board coordinate: row 0 is the top row, column 0 the left column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace lumo::pathgrid {

struct CellPos {
  int32_t row = 0;
  int32_t col = 0;

  CellPos() = default;
  CellPos(int32_t row, int32_t col) : row(row), col(col) {}

  bool Equals(const CellPos& other) const { return row == other.row && col == other.col; }
  bool operator==(const CellPos& other) const = default;

  // Equal positions hash equally, without building the text form (cheap: the board looks
  // positions up on every drag event).
  size_t GetHashCode() const {
    const uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(col);
    // Folded, so that a 32-bit size_t keeps the row too.
    return static_cast<size_t>(packed ^ (packed >> 32) * 0x9E3779B1u);
  }
  // "row_col", for instance 3_12.
  std::string ToString() const;
};

}  // namespace lumo::pathgrid

template <>
struct std::hash<lumo::pathgrid::CellPos> {
  size_t operator()(const lumo::pathgrid::CellPos& p) const noexcept { return p.GetHashCode(); }
};
