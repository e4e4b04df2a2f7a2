// The solution counter the level tool uses: the frontier sweep, with the path search behind it.
#include "LevelSolver.h"

#include <algorithm>

namespace lumo::pathgrid::tools {

SolveResult LevelSolver::Solve(const Puzzle& puzzle, int limit, uint64_t nodeBudget, uint64_t stateBudget) {
  // Most boards the generator tries settle in a few branches of the path search, far quicker
  // than any sweep; the sweep takes the rest.
  Solver search(puzzle);
  const uint64_t quick = nodeBudget == 0 ? kQuickBranches : std::min(nodeBudget, kQuickBranches);
  SolveResult quickResult = search.Solve(limit, quick);
  if (!quickResult.aborted) return quickResult;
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
  SolveResult result = search.Solve(limit, nodeBudget);
  result.states = states;
  return result;
}

}  // namespace lumo::pathgrid::tools
