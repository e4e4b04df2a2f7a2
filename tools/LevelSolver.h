// The solution counter the level tool uses: the frontier sweep, with the path search behind it.
#pragma once

#include <cstdint>

#include "FrontierSolver.h"
#include "Puzzle.h"
#include "Solver.h"

namespace lumo::pathgrid::tools {

class LevelSolver {
 public:
  // States after which the frontier sweep gives up and hands the level to the path search. The
  // generator keeps only levels proven within half of it (Generator::kProofStates), so every
  // shipped level fits with room to spare; a state keeps a few dozen bytes.
  static constexpr uint64_t kStateBudget = 2000000;
  // Branches the path search gets first, before the sweep.
  static constexpr uint64_t kQuickBranches = 2;
  // The share of a sweep's last step that the race takes as the states of each step to come: as
  // many (the states rise and fall again, and this guesses best on the shipped and 15 x 15 boards).
  static constexpr double kGuessShare = 1.0;
  // A sweep whose states still climb goes on climbing for a while: its guess grows by its growth
  // over the last row (at most kGrowthCap) to this power, so that sweeps climbing steeply yield
  // to the others sooner. A falling sweep keeps the plain guess, which already favours it. (Over
  // the master packs, 7% fewer states in all and 8-20% fewer on the worst board of each; higher
  // powers (0.5) let a 15 x 15 board past the state budget.)
  static constexpr double kGrowthPower = 0.35;
  static constexpr double kGrowthCap = 16.0;
  // States after which the sweeps are held to Deducer's findings as well (see Solve): about what
  // its tries cost on a big board.
  static constexpr uint64_t kDeduceStates = 30000;

  // Up to `limit` solutions of a well-formed puzzle. A short path search settles easy boards; then
  // frontier sweeps from several sides race when the board is narrow enough (`stateBudget` for
  // all together), held to what the path search's root propagation and, on boards that take
  // more, Deducer prove; the path search (with `nodeBudget` branches, 0 = none) takes boards they
  // cannot take or give up on. `aborted` only when both gave up.
  static SolveResult Solve(const Puzzle& puzzle, int limit = 2, uint64_t nodeBudget = 0,
                           uint64_t stateBudget = kStateBudget);
};

}  // namespace lumo::pathgrid::tools
