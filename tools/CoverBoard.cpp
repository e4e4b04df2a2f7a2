// The free cells of a board that paths are being laid on.
#include "CoverBoard.h"

#include "Puzzle.h"

namespace lumo::pathgrid::tools {

// Tracks which cells are still free while lines are laid, with cells numbered row by row: on 5
// columns, cell 7 is row 1, column 2. Builders choose a cell by its number of free neighbours,
// claim it with Take and use PocketNear to spot pieces too small to fill.
CoverBoard::CoverBoard(int rows, int cols, const std::vector<int>& cells)
    : rows_(rows), cols_(cols), free_(cells.size(), 0), colour_(cells.size(), -1), seen_(cells.size(), 0) {
  for (size_t i = 0; i < cells.size(); ++i) {
    free_[i] = cells[i] == static_cast<int>(CellKind::Playable);
    remaining_ += free_[i];
  }
}

int CoverBoard::Neighbours(int cell, int* out) const {
  const int r = cell / cols_, c = cell % cols_;
  int n = 0;
  if (r > 0) out[n++] = cell - cols_;
  if (c + 1 < cols_) out[n++] = cell + 1;
  if (r + 1 < rows_) out[n++] = cell + cols_;
  if (c > 0) out[n++] = cell - 1;
  return n;
}

int CoverBoard::Degree(int cell) const {
  int nb[4];
  const int n = Neighbours(cell, nb);
  int d = 0;
  for (int i = 0; i < n; ++i) d += free_[nb[i]];
  return d;
}

// Starting at 5, above the four possible neighbours, lets the first candidate win. The k-th tie
// replaces the choice with chance 1/k, so three tied cells get a third each. Gives -1 without
// candidates.
int CoverBoard::LeastFree(const int* candidates, int n, Rng& rng) const {
  int best = -1, bestDegree = 5, ties = 0;
  for (int i = 0; i < n; ++i) {
    const int d = Degree(candidates[i]);
    if (d < bestDegree) {
      bestDegree = d;
      best = candidates[i];
      ties = 1;
    } else if (d == bestDegree && rng.Below(++ties) == 0) {
      best = candidates[i];
    }
  }
  return best;
}

int CoverBoard::MostCornered(Rng& rng) const {
  int best = -1, bestDegree = 5, ties = 0;
  for (int i = 0; i < static_cast<int>(free_.size()); ++i) {
    if (!free_[i]) continue;
    const int d = Degree(i);
    if (d < bestDegree) {
      bestDegree = d;
      best = i;
      ties = 1;
    } else if (d == bestDegree && rng.Below(++ties) == 0) {
      best = i;
    }
  }
  return best;
}

bool CoverBoard::PocketNear(int cell, int cells) {
  int nb[4];
  const int n = Neighbours(cell, nb);
  for (int i = 0; i < n; ++i) {
    if (!free_[nb[i]]) continue;
    // A new epoch makes all cells unseen without clearing the array.
    ++epoch_;
    queue_.assign(1, nb[i]);
    seen_[nb[i]] = epoch_;
    // Stops once `cells` are found, so large areas cost little.
    for (size_t h = 0; h < queue_.size() && static_cast<int>(queue_.size()) < cells; ++h) {
      int around[4];
      const int k = Neighbours(queue_[h], around);
      for (int j = 0; j < k; ++j)
        if (free_[around[j]] && seen_[around[j]] != epoch_) {
          seen_[around[j]] = epoch_;
          queue_.push_back(around[j]);
        }
    }
    if (static_cast<int>(queue_.size()) < cells) return true;
  }
  return false;
}

// The cell must be free, as remaining_ drops unconditionally.
void CoverBoard::Take(int cell, int line) {
  free_[cell] = 0;
  colour_[cell] = line;
  --remaining_;
}

}  // namespace lumo::pathgrid::tools
