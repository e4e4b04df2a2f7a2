// The solution counter the level tool uses: the frontier sweep, with the path search behind it.
#include "LevelSolver.h"

namespace lumo::pathgrid::tools {

SolveResult LevelSolver::Solve(const Puzzle& puzzle, int limit, uint64_t nodeBudget, uint64_t stateBudget) {
  uint64_t states = 0;
  {
    FrontierSolver sweep(puzzle);
    if (sweep.Fits()) {
      SolveResult result = sweep.Solve(limit, stateBudget);
      if (!result.aborted) return result;
      states = result.states;
    }
  }
  Solver search(puzzle);
  SolveResult result = search.Solve(limit, nodeBudget);
  result.states = states;
  return result;
}

}  // namespace lumo::pathgrid::tools
