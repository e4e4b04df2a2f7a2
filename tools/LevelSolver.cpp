// The solution counter the level tool uses: the frontier sweep, with the path search behind it.
#include "LevelSolver.h"

namespace lumo::pathgrid::tools {

SolveResult LevelSolver::Solve(const Puzzle& puzzle, int limit, uint64_t nodeBudget, uint64_t stateBudget) {
  uint64_t states = 0;
  {
    // A sweep's cost swings with where it starts, often tenfold between a sweep from the top and
    // one from the bottom: both run, the one with fewer states so far takes the next cell, and
    // the first to finish answers.
    FrontierSolver down(puzzle, 0), up(puzzle, 3);
    if (down.Fits()) {
      down.Begin(limit);
      up.Begin(limit);
      while (!down.Finished() && !up.Finished() && (stateBudget == 0 || down.States() + up.States() <= stateBudget))
        (down.States() <= up.States() ? down : up).Advance();
      if (down.Finished() || up.Finished()) {
        SolveResult result = (down.Finished() ? down : up).Finish();
        result.states = down.States() + up.States();
        return result;
      }
      states = down.States() + up.States();
    }
  }
  Solver search(puzzle);
  SolveResult result = search.Solve(limit, nodeBudget);
  result.states = states;
  return result;
}

}  // namespace lumo::pathgrid::tools
