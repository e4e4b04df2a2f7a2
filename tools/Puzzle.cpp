// A level as the level tool works on it.
#include "Puzzle.h"

namespace lumo::pathgrid::tools {

int Puzzle::PlayableCount() const {
  int n = 0;
  for (int kind : cells) n += kind == static_cast<int>(CellKind::Playable);
  return n;
}

bool Puzzle::HasSolution() const {
  if (lines.empty()) return false;
  for (const PuzzleLine& line : lines)
    if (line.path.size() < 2) return false;
  return true;
}

}  // namespace lumo::pathgrid::tools
