// Root deductions by constraint propagation over cells and steps, with failed-choice probing.
#pragma once

#include <cstdint>
#include <vector>

#include "Puzzle.h"
#include "Solver.h"

namespace lumo::pathgrid::tools {

// Knows, per playable cell, the lines that may still cover it and, per step between neighbouring
// playable cells, whether every solution takes it, none does, or it is open. Propagation runs to
// a fixpoint: a dot takes one step and any other cell two; a step joins cells of one line and a
// step between cells no line shares is never taken; steps never close a loop; a cell keeps only
// the lines it could pass between two neighbours (a dot: its own) and that reach it from their
// first dot. Then each open choice (a cell's line, a step taken or not) is tried: one that leads
// to a contradiction is ruled out, until no try gains. Everything it tells holds in every
// solution; the puzzle must be well formed and have at most 64 lines.
class Deducer {
 public:
  explicit Deducer(const Puzzle& puzzle);

  // What holds in every solution, starting from `known` (Solver::Deduce's, or empty): owners of
  // cells, steps taken, and in addition `allowed` and `barred`.
  Solver::Deductions Deduce(const Solver::Deductions& known = {});

  // Probing rounds at the most: later rounds gain little.
  static constexpr int kMaxRounds = 3;

 private:
  enum : uint32_t { kOpen = 0, kTaken = 1, kBarred = 2 };
  // A cell's word: its four links' states (two bits each), then how many of them are open and
  // taken, and how many it needs. One word, so that a check reads one load and no store aliases
  // the vectors' own pointers (as a byte store would).
  static constexpr int kOpenShift = 8, kTakenShift = 11, kNeedShift = 13;
  static constexpr uint32_t kOneOpen = 1u << kOpenShift, kOneTaken = 1u << kTakenShift;
  struct Link {
    int cell;  // the neighbour
    int step;  // the step to it
  };
  struct Step {
    int a, b;            // its cells, the upper or left one first
    int shiftA, shiftB;  // where its state sits in each cell's word
  };
  struct LineChange {
    int cell;
    uint64_t old;  // its lines before
  };
  struct StepChange {
    uint32_t state;  // what the step was set to
    int step;
    uint64_t ends;  // taken: the ends of the chains it joined (low and high half)
  };
  struct Place {  // where the trails stand
    size_t lines, steps;
    bool operator==(const Place&) const = default;
  };

  static uint32_t Need(uint32_t word) { return word >> kNeedShift & 3; }
  static uint32_t Taken(uint32_t word) { return word >> kTakenShift & 3; }
  uint32_t State(int step) const { return info_[steps_[step].a] >> steps_[step].shiftA & 3; }
  void SetState(int step, uint32_t state);
  bool Take(int step);
  bool Bar(int step);
  bool Narrow(int cell, uint64_t lines);
  bool CheckCell(int cell);
  bool Reach();
  void ClearQueue();
  bool Propagate();
  Place Here() const {
    return {static_cast<size_t>(lineEnd_ - lineTrail_.data()), static_cast<size_t>(stepEnd_ - stepTrail_.data())};
  }
  void Undo(Place mark);
  bool Enclose();
  bool Split(int cell, int step);
  bool Probe();
  void Mark(int cell);
  void MarkBoth(int a, int b);

  int cells_ = 0;
  int cols_ = 0;
  int lineCount_ = 0;
  std::vector<int> first_, second_;  // per line, its dots
  std::vector<int> ring_;            // the cells along the board's edge, in order round it
  std::vector<uint32_t> info_;       // per cell, its word (see above)
  std::vector<uint64_t> lines_;      // per cell, the lines that may cover it; then a cell none may
  std::vector<Link> links_;          // per cell, 4 entries; unused ones lead back to the cell, barred
  std::vector<Step> steps_;
  std::vector<int> through_;  // per cell and link, the neighbour; that last cell when barred
  std::vector<int> far_;      // per cell at the end of a chain of taken steps, the chain's other end
  // What changed, to be undone: room for the most changes there can be, the ends past the last.
  std::vector<LineChange> lineTrail_;
  std::vector<StepChange> stepTrail_;
  LineChange* lineEnd_ = nullptr;
  StepChange* stepEnd_ = nullptr;
  // Cells to check, last in first out, each once: room for every cell and one more. The order
  // shapes the findings (a step taken narrows its cells to the lines they share then, not later),
  // so it stays as it is. The top is a pointer, which no store of a number may alias, so that it
  // can stay in a register.
  std::vector<int> queue_;
  int* queueTop_ = nullptr;
  std::vector<uint32_t> queued_;  // per cell, whether it is in the queue
  bool reachStale_ = true;
  bool flood_ = true;  // Propagate runs Reach
  std::vector<uint64_t> reach_;
  std::vector<int> work_;
  std::vector<uint32_t> waiting_;  // per cell, whether it is in work_
  bool firstRound_ = true;
  Place roundStart_{0, 0};  // where the trails stood when the last round of tries began
  std::vector<char> near_;  // cells next to what changed since the last round
  // What the ways of the choice being tried agree on so far (see Split).
  struct Agreed {
    int cell;
    uint64_t before;  // its lines before the choice
    uint64_t lines;   // the lines it keeps in any way
  };
  bool gained_ = false;
  uint32_t way_ = 0;
  std::vector<uint32_t> cellWay_;        // per cell, the last way that noted it
  std::vector<Agreed> agreedCells_;      // room for every cell
  std::vector<StepChange> agreedSteps_;  // and every step
};

}  // namespace lumo::pathgrid::tools
