// Level generator: random path covers of a board, repaired until the solver proves one solution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LevelSolver.h"
#include "Puzzle.h"
#include "Rng.h"

namespace lumo::pathgrid::tools {

class CoverBoard;

struct GeneratorOptions {
  int rows = 7;
  int cols = 7;
  std::string shape = "rect";  // one of Generator::Shapes()
  int minLines = 0;            // 0: chosen from the board size
  int maxLines = 0;
  uint64_t seed = 1;
  int minPathCells = 3;         // shortest line, end dots included
  uint64_t nodeBudget = 50000;  // a candidate the path search cannot settle within this is dropped

  bool InBoundsFor(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
};

class Generator {
 public:
  explicit Generator(const GeneratorOptions& options);

  static const std::vector<std::string>& Shapes();
  static bool IsShape(const std::string& name);

  // States within which a level's one answer must be proven to be kept: half of what check
  // allows, so that check keeps room when a change to the solver costs some board more states.
  static constexpr uint64_t kProofStates = LevelSolver::kStateBudget / 2;

  // The next level with exactly one solution (stored in its lines), or nothing when
  // `maxAttempts` candidates failed.
  std::optional<Puzzle> Next(int maxAttempts = 100000);

  struct Stats {
    uint64_t candidates = 0, unique = 0, multiple = 0, none = 0, aborted = 0, rejected = 0, repairFailed = 0;
    uint64_t nodes = 0, states = 0;
    uint64_t grown = 0, counts = 0, repaired = 0, moves = 0;  // the long-line builder's work
  };
  uint64_t Attempts() const { return attempts_; }
  const Stats& stats() const { return stats_; }
  int MinLines() const { return minLines_; }
  int MaxLines() const { return maxLines_; }

 private:
  using Paths = std::vector<std::vector<int>>;

  std::vector<int> MakeCells();
  int Steps(const CoverBoard& board, int line, int tip, int* out) const;
  bool Cover(const std::vector<int>& cells, Paths& paths);
  bool MergeShort(Paths& paths);
  bool Acceptable(const Puzzle& puzzle) const;
  bool IsUnique(const std::vector<int>& cells, const Paths& paths);
  bool IsUnique(const Puzzle& puzzle);
  bool MergeKeepingUnique(const std::vector<int>& cells, Paths& paths);
  bool TransferKeepingUnique(const std::vector<int>& cells, Paths& paths);
  bool MakesPool(const std::vector<int>& colour, int cell, int line) const;
  bool TouchesOwn(const std::vector<int>& colour, int cell, int line, int tip) const;
  static int StairSteps(const std::vector<int>& path);
  static int StairLimit(const std::vector<int>& path);
  bool Connected(const std::vector<int>& cells) const;
  bool UsesLongLines() const;
  std::optional<Puzzle> NextLong(const std::vector<int>& cells);
  bool Grow(const std::vector<int>& cells, int target, Paths& paths);
  int CheapestOrientation(const Puzzle& puzzle);
  uint64_t CountSolutions(const Puzzle& puzzle, uint64_t cap, int orientation);
  bool Repair(const std::vector<int>& cells, Paths& paths, uint64_t& count, int& orientation);
  struct PieceMove {
    int a, end, b, k;  // line a's end (0 front, 1 back) touches line b's k-th cell
    bool towardFront;  // a takes b's cells from there to b's front, else to its back
  };
  std::vector<PieceMove> PieceMoves(const Paths& paths, const std::vector<char>* near);
  bool Apply(const std::vector<int>& cells, const Paths& paths, const PieceMove& move, int longest, Paths& moved) const;
  bool Tidy(const std::vector<int>& cells, const Paths& paths, const std::vector<int>& changed) const;
  Puzzle Build(const std::vector<int>& cells, const Paths& paths) const;
  bool Adjacent(int a, int b) const;

  GeneratorOptions options_;
  Rng rng_;
  int minLines_ = 0;
  int maxLines_ = 0;
  uint64_t attempts_ = 0;
  Stats stats_;
};

}  // namespace lumo::pathgrid::tools
