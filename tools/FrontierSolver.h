// Exact solution counter by dynamic programming over the frontier of a cell-by-cell sweep.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Puzzle.h"
#include "Solver.h"

namespace lumo::pathgrid::tools {

// Sweeps the board cell by cell along its shorter side. A state is what crosses the frontier
// between swept and unswept cells: per crossing edge, the line it belongs to when the swept part
// already ties it to an end dot, or a mark pairing it with the other open end of the same loose
// piece. Boards that reach one state are merged, so each state keeps only a count (capped at the
// limit) and one back pointer per counted board, from which the solutions are rebuilt.
// The puzzle must be well formed (LevelChecker::Structure tells).
class FrontierSolver {
 public:
  // The widest frontier a state holds: the shorter side of the board, at most this.
  static constexpr int kMaxWidth = 15;
  // The most lines a state can name: labels of lines stay below those of loose pieces.
  static constexpr int kMaxLines = 55;

  explicit FrontierSolver(const Puzzle& puzzle, int orientation = 0);
  ~FrontierSolver();
  FrontierSolver(const FrontierSolver&) = delete;
  FrontierSolver& operator=(const FrontierSolver&) = delete;

  // Narrows the sweep to boards that agree with what is known to hold in every solution (from
  // Solver::Deduce or Deducer): known path steps are taken, barred steps and those the known ones
  // rule out are not, and a line never enters a cell it may not cover. Call before Begin or
  // Solve, or between two Advance calls: the cells not swept yet are held to it.
  void Restrict(const Solver::Deductions& known);

  // Whether the board is narrow enough and has few enough lines for this solver.
  bool Fits() const { return fits_; }

  // Counts up to `limit` solutions; `stateBudget` 0 = no budget, otherwise the sweep gives up
  // (aborted) once it has made that many states, reported in `states`.
  SolveResult Solve(int limit = 2, uint64_t stateBudget = 0);

  // The exact number of solutions, saturating at `cap`, without back pointers (so no solutions
  // to show): how far a candidate is from one answer, for the generator. Aborted as in Solve.
  struct CountResult {
    uint64_t count = 0;
    bool aborted = false;
    uint64_t states = 0;
  };
  CountResult Count(uint64_t cap, uint64_t stateBudget = 0);

  // The same sweep a cell at a time, so that sweeps in several orientations can race:
  // Begin, then Advance until Finished, then Finish for the result.
  void Begin(int limit = 2);
  bool Finished() const { return !fits_ || step_ >= height_ * width_; }
  void Advance();
  uint64_t States() const { return states_; }
  // The states after the last swept cell, and the cells left to sweep.
  uint64_t LastStepStates() const { return current_.size(); }
  int CellsLeft() const { return fits_ ? height_ * width_ - step_ : 0; }
  SolveResult Finish() const;

 private:
  static constexpr int kSlots = 16;  // kMaxWidth edges going down plus the one going right
  // Plain data, so that room for a step's states is made without writing it (see Sweep).
  struct Key {
    uint64_t a, b;
    bool operator==(const Key& o) const { return a == o.a && b == o.b; }
  };
  // A vector that grows without zeroing what the sweep writes over anyway.
  template <class T>
  struct Unzeroed : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = Unzeroed<U>;
    };
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  template <class T>
  using Buffer = std::vector<T, Unzeroed<T>>;
  // A back pointer: the state's index in the previous step times four plus the choice (bit 0:
  // edge down from the cell, bit 1: edge right). The boards a state counts come in runs, one run
  // per parent state, so which of the parent's boards one is follows from its place in its run.
  // (A step of 2^30 states, the most this holds, would need 16 GiB for its keys alone.)
  using Witness = uint32_t;
  // Room for witnesses, carved step by step; kept between solves (see Scratch).
  struct WitnessBlock {
    std::unique_ptr<Witness[]> data;
    size_t room = 0;
  };
  struct Step {
    uint32_t block = 0;  // the step's witnesses, per state `limit` entries, start here
    size_t offset = 0;
  };
  // Memory a sweep uses only while it builds a step, or gives back when it is done; one per thread.
  struct Scratch;
  static Scratch& Local();

  template <bool kCountOnly>
  void Sweep();
  Witness* Room(size_t room);
  static constexpr uint8_t kPiece = 64;  // labels from here on are ends of loose pieces
  static bool IsPiece(uint8_t label) { return label >= kPiece; }
  bool Doomed(const Key& key, int t) const;
  void Rebuild(uint32_t index, int board, SolveResult& result) const;

  bool fits_ = false;
  int height_ = 0;
  int width_ = 0;
  int lineCount_ = 0;
  std::vector<char> playable_;       // swept order (transposed when the board is wider than tall)
  std::vector<uint8_t> dot_;         // line + 1 of the end dot on the cell, 0 for none
  std::vector<uint8_t> entryDot_;    // per step and frontier edge, line + 1 of the dot on the cell it enters
  std::vector<uint16_t> dotPlaces_;  // per step, the frontier edges entering a dot's cell
  // The same for the lines that may cover the cell (bit per line; a dot's own, or from Restrict).
  std::vector<uint64_t> entryLines_;
  // Per swept cell, what is known of its steps down and right.
  enum : uint8_t { kDownTaken = 1, kDownBarred = 2, kRightTaken = 4, kRightBarred = 8 };
  std::vector<uint8_t> rule_;
  std::vector<int> sweptOf_;  // cell index of the puzzle -> swept cell
  template <typename T>
  void FillEntries(const std::vector<T>& onCell, std::vector<T>& entries, T outside) const;
  // Per step (filled at row ends, where the crossing test runs), the unswept dots on the board's
  // edge below the frontier.
  struct Outline {
    uint64_t lines = 0;         // lines with a dot there
    uint64_t buried = 0;        // lines with one dot there, enclosed by a line with both there
    std::vector<uint8_t> open;  // line + 1 of the other lines with one dot there, in order round the edge
    bool crossed = false;       // two lines with both dots there alternate
  };
  std::vector<Outline> outlines_;
  std::vector<int> original_;  // swept cell -> cell index of the puzzle
  std::vector<std::pair<int, int>> ends_;
  int limit_ = 2;
  std::vector<Step> steps_;
  std::vector<WitnessBlock> blocks_;
  uint32_t block_ = 0;            // the block the next step's witnesses go in
  size_t blockUsed_ = 0;          // and how much of it earlier steps took
  Buffer<Key> current_;           // states after the last swept cell
  Buffer<uint8_t> currentCount_;  // their counts (boards counted, at most the limit)
  // Marks, in the counts of the step being built, a state that can lead to no solution.
  static constexpr int kDeadCount = 255;
  static constexpr uint64_t kDeadTotal = ~uint64_t{0};
  // Count mode: no steps kept, counts saturate at cap_ instead of limit_.
  bool countOnly_ = false;
  uint64_t cap_ = 0;
  std::vector<uint64_t> currentTotal_;
  int step_ = 0;  // cells swept
  uint64_t states_ = 0;
};

}  // namespace lumo::pathgrid::tools
