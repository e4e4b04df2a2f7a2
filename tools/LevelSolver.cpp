// The solution counter the level tool uses: the frontier sweep, with the path search behind it.
#include "LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Deducer.h"

namespace lumo::pathgrid::tools {

SolveResult LevelSolver::Solve(const Puzzle& puzzle, int limit, uint64_t nodeBudget, uint64_t stateBudget) {
  // Most boards the generator tries settle in a few branches of the path search, far quicker
  // than any sweep; the sweep takes the rest.
  Solver search(puzzle);
  const uint64_t quick = nodeBudget == 0 ? kQuickBranches : std::min(nodeBudget, kQuickBranches);
  Solver::Deductions known;
  SolveResult quickResult = search.Solve(limit, quick, &known);
  if (!quickResult.aborted) return quickResult;
  uint64_t states = 0;
  {
    // A sweep's cost swings with where it starts, often tenfold between a sweep from one side and
    // one from another, and no cheap look at the board tells which wins. So several race: the one
    // whose states so far plus a guess at those to come (its last step's, times the cells left,
    // scaled by how they grew over the last row) is lowest takes the next cell, and the first to
    // finish answers. Square boards race a sweep from each side; others sweep along their longer
    // side, from either end.
    if (known.owner.empty()) known = search.Deduce();  // the search did not branch at its root
    if (!known.solvable) return SolveResult{};
    const bool square = puzzle.rows == puzzle.cols;
    const int orientations[4] = {0, 3, square ? 4 : 1, square ? 7 : 2};
    std::vector<std::unique_ptr<FrontierSolver>> sweeps;
    for (int orientation : orientations) {
      sweeps.push_back(std::make_unique<FrontierSolver>(puzzle, orientation));
      sweeps.back()->Restrict(known);
      sweeps.back()->Begin(limit);
    }
    // Each sweep's states after every cell so far, to see how they grew over the last row.
    const size_t row = static_cast<size_t>(std::min(puzzle.rows, puzzle.cols));
    std::vector<std::vector<uint64_t>> made(sweeps.size());
    auto guess = [&](size_t i) {
      const FrontierSolver& sweep = *sweeps[i];
      const double last = static_cast<double>(sweep.LastStepStates());
      double growth = 1;
      if (made[i].size() > row) {
        const double before = static_cast<double>(std::max<uint64_t>(1, made[i][made[i].size() - 1 - row]));
        growth = std::pow(std::clamp(last / before, 1.0, kGrowthCap), kGrowthPower);
      }
      return static_cast<double>(sweep.States()) + kGuessShare * growth * last * sweep.CellsLeft();
    };
    auto total = [&sweeps] {
      uint64_t sum = 0;
      for (const auto& sweep : sweeps) sum += sweep->States();
      return sum;
    };
    // The deducer's tries cost as much as a few ms of sweeping, more than most boards take; so
    // the sweeps are held to its findings only once they have made kDeduceStates states, for the
    // cells they have not swept yet.
    bool deduced = false;
    if (sweeps[0]->Fits()) {
      // Only the sweep that took the last cell has a new guess.
      std::vector<double> guessed(sweeps.size());
      for (size_t i = 0; i < sweeps.size(); ++i) guessed[i] = guess(i);
      for (;;) {
        const size_t pick = static_cast<size_t>(std::min_element(guessed.begin(), guessed.end()) - guessed.begin());
        FrontierSolver* next = sweeps[pick].get();
        if (stateBudget != 0 && total() > stateBudget) break;
        if (!deduced && total() > kDeduceStates) {
          deduced = true;
          known = Deducer(puzzle).Deduce(known);
          if (!known.solvable) {
            SolveResult none;
            none.states = total();
            return none;
          }
          for (const auto& sweep : sweeps) sweep->Restrict(known);
        }
        next->Advance();
        made[pick].push_back(next->LastStepStates());
        guessed[pick] = guess(pick);
        if (next->Finished()) {
          SolveResult result = next->Finish();
          result.states = total();
          return result;
        }
      }
      states = total();
    }
  }
  SolveResult result = search.Solve(limit, nodeBudget);
  result.states = states;
  return result;
}

}  // namespace lumo::pathgrid::tools
