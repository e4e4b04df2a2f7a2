// Exact solver: finds the solutions of a level (up to a limit) by extending paths from their end dots.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Puzzle.h"

namespace lumo::pathgrid::tools {

// One solution: per line, the path from its endA to its endB (cell indices of the puzzle).
using Solution = std::vector<std::vector<int>>;

struct SolveResult {
  int count = 0;                    // solutions found, at most the limit
  bool aborted = false;             // the node budget ran out before the search ended
  std::vector<Solution> solutions;  // the first `count` solutions
  uint64_t nodes = 0;               // branching decisions taken: the measure of the level's difficulty
  uint64_t forced = 0;              // moves made by propagation without branching
  uint64_t states = 0;              // states made by the frontier sweep (FrontierSolver), 0 when it did not run
};

// The puzzle must be well formed (ends distinct, on playable cells, no cell holding two ends);
// LevelChecker::Structure tells.
class Solver {
 public:
  explicit Solver(const Puzzle& puzzle);

  // What holds in every solution, found by propagation at the root without branching: the line
  // covering each cell where it is known (-1 elsewhere) and the path steps known, as pairs of
  // neighbouring cells (puzzle cell indices). `solvable` false when the board has no solution.
  // Deducer adds, per cell, the lines that may cover it (bit per line; empty when not known) and
  // the steps no solution takes.
  struct Deductions {
    bool solvable = true;
    std::vector<int> owner;
    std::vector<std::pair<int, int>> steps;
    std::vector<uint64_t> allowed;
    std::vector<std::pair<int, int>> barred;
  };
  Deductions Deduce();

  // Searches until `limit` solutions are found or the tree is exhausted; `nodeBudget` 0 = no budget.
  // When the search branches, `root` (if given) receives what Deduce would tell, at no extra cost.
  SolveResult Solve(int limit = 2, uint64_t nodeBudget = 0, Deductions* root = nullptr);

 private:
  static constexpr int kWall = -2;
  static constexpr int kEmpty = -1;

  struct Move {
    int line;
    int end;
    int from;  // the head before the move
    int to;    // the cell entered, or the partner's head when the move joins the line
    bool joins;
  };

  void Apply(int line, int end, int to);
  void UndoTo(size_t mark);
  bool Propagate();
  bool CheckCell(int cell, bool& progressed);
  bool CheckHead(int line, int end, bool& progressed);
  bool CheckRegions();
  bool HeadsTouch(int line) const;
  bool CheckCuts();
  bool TouchesHead(int cell) const;
  int FreeAround(int cell) const;
  int Shade(int cell) const;  // +1 or -1 on a checkerboard
  bool Augment(int region);
  int Options(int line, int end, int* out) const;
  void MarkAround(int cell);
  // Propagates and tests the regions, recording a finished board; true when this node is done.
  bool Settle();
  bool Narrow(int& bestLine, int& bestEnd);
  Deductions Known() const;  // from the board as it stands
  Deductions* root_ = nullptr;
  int ToIndex(int p) const { return (p / width_ - 1) * cols_ + (p % width_ - 1); }
  void Search();
  void Record();

  int width_ = 0;
  int cols_ = 0;
  int lineCount_ = 0;
  int open_ = 0;             // lines not joined yet
  std::vector<int> owner_;   // padded grid: kWall, kEmpty or the line index
  std::vector<int> headOf_;  // padded grid: line * 2 + end for a head, else -1
  std::vector<int> head_;    // line * 2 + end -> padded cell
  std::vector<char> joined_;
  std::vector<std::vector<int>> trail_;  // line * 2 + end -> padded cells entered from that end
  std::vector<Move> log_;
  std::vector<int> dirty_;
  std::vector<uint32_t> dirtyStamp_;
  uint32_t stamp_ = 1;
  std::vector<int> region_;
  std::vector<uint32_t> regionStamp_;
  uint32_t regionEpoch_ = 1;
  struct Frame {
    int cell;
    int dir;
  };
  std::vector<Frame> stack_;
  std::vector<int> disc_;
  struct Cut {
    int cell;    // discovery number of a cut cell
    int lo, hi;  // discovery numbers of the part of its region it cuts off
  };
  std::vector<Cut> cuts_;
  std::vector<int> headDisc_;
  std::vector<int> headDiscCount_;
  std::vector<int> balance_;  // region -> shade surplus of its empty cells
  std::vector<int> low_;
  std::vector<char> touch_;                   // the cell, or the walk's subtree below it, is next to a head
  std::vector<std::vector<int>> candidates_;  // region -> lines that can serve it
  std::vector<int> matchOfLine_;
  std::vector<char> visitStamp_;
  int offsets_[4] = {0, 0, 0, 0};
  int limit_ = 2;
  // Two independent 64-bit halves make a false match of two boards practically impossible.
  struct Key {
    uint64_t a = 0, b = 0;
    void Toggle(const Key& other) {
      a ^= other.a;
      b ^= other.b;
    }
  };
  Key HeadKey(int k, int cell) const { return headKey_[static_cast<size_t>(k) * cells_ + cell]; }
  void ToggleHash(const Move& m);
  int cells_ = 0;
  Key hash_;
  std::vector<Key> cellKey_, headKey_, joinKey_;
  std::unordered_map<uint64_t, uint64_t> dead_;  // key.a -> key.b of boards without a solution
  uint64_t budget_ = 0;
  SolveResult result_;
};

}  // namespace lumo::pathgrid::tools
