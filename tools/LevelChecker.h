// Reads a level file through the game's own level parser and checks what a shipped level must satisfy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LevelSolver.h"
#include "Puzzle.h"

namespace lumo::pathgrid::tools {

struct LevelReport {
  std::string name;               // the file as given
  std::optional<std::string> id;  // the level id, when the first line holds one
  std::optional<Puzzle> puzzle;   // set when the board and the end dots are usable for solving
  std::vector<std::string> faults;
  SolveResult solve;  // filled by Solve()
};

class LevelChecker {
 public:
  // The largest number of lines a level may have: one colour each in the board's palette.
  static constexpr int kMaxLines = 16;
  // Branching decisions after which the solver gives up on a level: shipped levels need well
  // under 100,000, and a hostile file must not keep the tool busy for hours.
  static constexpr uint64_t kNodeBudget = 2000000;

  // Reads and parses a file; faults name what is wrong with its structure.
  static LevelReport Read(const std::string& path);
  // The same for a text already in memory (`name` names it in faults).
  static LevelReport ReadText(const std::string& name, const std::string& text);
  // Structural faults of an in-memory puzzle; with `withPaths` also of its solution paths.
  static std::vector<std::string> Structure(const Puzzle& puzzle, bool withPaths);
  // Runs LevelSolver (up to two solutions) on a readable level.
  static void Solve(LevelReport& report, uint64_t nodeBudget = kNodeBudget,
                    uint64_t stateBudget = LevelSolver::kStateBudget);
  // Adds the faults of the solution: none, more than one, or not the stored one.
  static void Verify(LevelReport& report, uint64_t nodeBudget = kNodeBudget,
                     uint64_t stateBudget = LevelSolver::kStateBudget);
  // Everything: structure, paths, exactly one solution and that it is the stored one.
  static LevelReport Check(const std::string& path);
};

}  // namespace lumo::pathgrid::tools
