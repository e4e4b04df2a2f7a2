// The free cells of a board that paths are being laid on, and the choices the path builders make there.
#pragma once

#include <vector>

#include "Rng.h"

namespace lumo::pathgrid::tools {

class CoverBoard {
 public:
  // `cells` are cell kinds; only playable ones start free.
  CoverBoard(int rows, int cols, const std::vector<int>& cells);

  int Neighbours(int cell, int* out) const;  // up to four, in bounds
  int Degree(int cell) const;                // free neighbours
  bool Free(int cell) const { return free_[cell] != 0; }
  int Remaining() const { return remaining_; }
  const std::vector<int>& Colour() const { return colour_; }  // line per cell, -1 while free

  // The free cell with the fewest free neighbours, ties at random: where a wall or a line leaves
  // the least room, so a path started there hugs it. -1 when none is free.
  int MostCornered(Rng& rng) const;
  // Of `candidates`, the one with the fewest free neighbours, ties at random.
  int LeastFree(const int* candidates, int n, Rng& rng) const;
  // Whether a free piece of fewer than `cells` cells lies next to `cell`.
  bool PocketNear(int cell, int cells);

  void Take(int cell, int line);

 private:
  int rows_, cols_;
  std::vector<char> free_;
  std::vector<int> colour_;
  int remaining_ = 0;
  std::vector<int> queue_;
  std::vector<unsigned> seen_;
  unsigned epoch_ = 0;
};

}  // namespace lumo::pathgrid::tools
