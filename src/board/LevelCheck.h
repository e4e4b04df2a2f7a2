// What makes a parsed level playable: the one check that the game runs before it puts a level
// on the board and the level tool runs before anything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/CellPos.h"

namespace lumo::pathgrid {

class LevelCheck {
 public:
  // Boards beyond this many rows or columns are not puzzles any more and would only cost
  // memory and start-up time.
  static constexpr int32_t kMaxSide = 64;

  using CellKinds = std::vector<std::vector<int32_t>>;
  using LinePositionList = std::vector<std::vector<CellPos>>;

  // The first fault that keeps the level off the board, none for a playable level.
  // `coordinateCounts` holds the count of numbers each line had in the file (an odd count
  // leaves its last row without a column).
  static std::optional<std::string> FindFault(int32_t rows, int32_t cols, const CellKinds& cells,
                                              const LinePositionList& lines,
                                              const std::vector<int32_t>& coordinateCounts);

  // "(row,col)", as faults name cells.
  static std::string At(const CellPos& cellPos);
};

}  // namespace lumo::pathgrid
