// A level as the level tool works on it: the board's cell kinds and its lines, with or without the solution paths.
#pragma once

#include <string>
#include <vector>

#include "board/CellKind.h"

namespace lumo::pathgrid::tools {

struct PuzzleLine {
  int endA = 0;           // cell index (row * cols + col) of the first end dot
  int endB = 0;           // cell index of the second end dot
  std::vector<int> path;  // solution path from endA to endB, both included; empty when unknown
};

struct Puzzle {
  std::string id;
  int rows = 0;
  int cols = 0;
  std::vector<int> cells;  // row-major cell kinds, rows * cols entries
  std::vector<PuzzleLine> lines;

  int Index(int row, int col) const { return row * cols + col; }
  int Row(int index) const { return index / cols; }
  int Col(int index) const { return index % cols; }
  bool InBounds(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
  bool IsPlayable(int index) const { return cells[index] == static_cast<int>(CellKind::Playable); }
  int PlayableCount() const;
  bool HasSolution() const;
};

}  // namespace lumo::pathgrid::tools
