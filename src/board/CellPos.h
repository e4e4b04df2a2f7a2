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

  // Equal positions hash equally; mixing both halves avoids building the text form.
  size_t GetHashCode() const;
  // "row_col", for instance 3_12.
  std::string ToString() const;
};

}  // namespace lumo::pathgrid

template <>
struct std::hash<lumo::pathgrid::CellPos> {
  size_t operator()(const lumo::pathgrid::CellPos& p) const noexcept { return p.GetHashCode(); }
};
