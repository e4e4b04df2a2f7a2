// Exact solution counter by dynamic programming over the frontier of a cell-by-cell sweep.
#include "FrontierSolver.h"

#include <algorithm>
#include <cstring>

namespace lumo::pathgrid::tools {

namespace {

// Edge labels in a state: 0 no edge, below kPiece the line (plus one) the piece is tied to, from
// kPiece on an end of a loose piece: kPiece plus the place of its other end. Equal frontiers so
// have equal states with no renumbering.

uint64_t Bit(uint8_t line) { return uint64_t{1} << (line - 1); }

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t kHigh = 0x8080808080808080ull;
constexpr uint64_t kPieceBits = 0x4040404040404040ull;  // in each byte, the bit of kPiece

// One bit per byte of `x` that is not zero, byte 0 in bit 0.
uint32_t NonZero(uint64_t x) {
  const uint64_t high = (((x & kLow7) + kLow7) | x) & kHigh;
  return static_cast<uint32_t>(((high >> 7) * 0x0102040810204080ull) >> 56);
}

uint64_t Mix(uint64_t a, uint64_t b) {
  // One wide multiply, its halves folded: the high half hangs on every bit of both words. Labels
  // stay below 128 and both constants have their top bit set, so neither factor is ever zero.
  const unsigned __int128 p = static_cast<unsigned __int128>(a ^ 0x9E3779B97F4A7C15ull) * (b ^ 0xD6E8FEB86659FD93ull);
  return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}

}  // namespace

FrontierSolver::FrontierSolver(const Puzzle& puzzle, int orientation) {
  lineCount_ = static_cast<int>(puzzle.lines.size());
  const bool transpose = puzzle.cols > puzzle.rows || (puzzle.cols == puzzle.rows && (orientation & 4));
  height_ = transpose ? puzzle.cols : puzzle.rows;
  width_ = transpose ? puzzle.rows : puzzle.cols;
  fits_ = width_ >= 1 && width_ <= kMaxWidth && lineCount_ <= kMaxLines;
  if (!fits_) return;
  const int size = height_ * width_;
  playable_.assign(size, 0);
  dot_.assign(size, 0);
  original_.assign(size, 0);
  for (int r = 0; r < height_; ++r)
    for (int c = 0; c < width_; ++c) {
      const int rr = orientation & 1 ? height_ - 1 - r : r, cc = orientation & 2 ? width_ - 1 - c : c;
      const int index = transpose ? puzzle.Index(cc, rr) : puzzle.Index(rr, cc);
      original_[r * width_ + c] = index;
      playable_[r * width_ + c] = puzzle.IsPlayable(index);
    }
  sweptOf_.assign(size, 0);
  std::vector<int>& sweptOf = sweptOf_;
  for (int t = 0; t < size; ++t) sweptOf[original_[t]] = t;
  for (int line = 0; line < lineCount_; ++line) {
    const PuzzleLine& l = puzzle.lines[line];
    dot_[sweptOf[l.endA]] = static_cast<uint8_t>(line + 1);
    dot_[sweptOf[l.endB]] = static_cast<uint8_t>(line + 1);
    ends_.push_back({l.endA, l.endB});
  }
  outlines_.assign(size, Outline{});
  FillEntries<uint8_t>(dot_, entryDot_, 0);
  dotPlaces_.assign(size, 0);
  for (int t = 0; t < size; ++t)
    for (int s = 0; s <= width_; ++s)
      if (entryDot_[t * kSlots + s]) dotPlaces_[t] |= static_cast<uint16_t>(1u << s);
  rule_.assign(size, 0);
  Restrict(Solver::Deductions{});  // the dots alone
  // At the end of each row, the unswept dots on the board's edge, in order round the unswept
  // part: down the right side, along the bottom, up the left side.
  std::vector<int> edge;
  std::vector<uint8_t> dots, stack;
  for (int t = width_ - 1; t < size; t += width_) {  // the crossing test runs at row ends only
    const int r = t / width_, c = t % width_;
    edge.clear();
    dots.clear();
    stack.clear();
    for (int row = r; row < height_; ++row) edge.push_back(row * width_ + width_ - 1);
    for (int col = width_ - 2; col >= 0; --col) edge.push_back((height_ - 1) * width_ + col);
    for (int row = height_ - 2; row > r && width_ > 1; --row) edge.push_back(row * width_);
    uint64_t once = 0, twice = 0;
    // Cells next to the frontier count with it (see Doomed), not here.
    auto nextToFrontier = [&](int cell) {
      const int row = cell / width_, col = cell % width_;
      return row == (col <= c ? r + 1 : r);
    };
    for (int cell : edge)
      if (cell > t && dot_[cell] && !nextToFrontier(cell)) {
        dots.push_back(dot_[cell]);
        const uint64_t bit = Bit(dot_[cell]);
        twice |= once & bit;
        once |= bit;
      }
    // Lines with both dots on the edge are fixed brackets: they must nest, and the dots they
    // enclose cannot be reached from the frontier.
    Outline& outline = outlines_[t];
    outline.lines = once;
    for (uint8_t label : dots) {
      const uint64_t bit = Bit(label);
      if (twice & bit) {
        if (!stack.empty() && stack.back() == label) {
          stack.pop_back();
        } else if (std::find(stack.begin(), stack.end(), label) != stack.end()) {
          outline.crossed = true;
        } else {
          stack.push_back(label);
        }
      } else if (stack.empty()) {
        outline.open.push_back(label);
      } else {
        outline.buried |= bit;
      }
    }
  }
}

// Per step and frontier edge, the value of `onCell` on the cell the edge enters.
template <typename T>
void FrontierSolver::FillEntries(const std::vector<T>& onCell, std::vector<T>& entries, T outside) const {
  const int size = height_ * width_;
  entries.assign(static_cast<size_t>(size) * kSlots, outside);
  auto at = [&](int row, int col) { return row < height_ && col < width_ ? onCell[row * width_ + col] : outside; };
  for (int t = 0; t < size; ++t) {
    const int r = t / width_, c = t % width_;
    for (int s = 0; s < width_; ++s) entries[t * kSlots + s] = s <= c ? at(r + 1, s) : at(r, s);
    entries[t * kSlots + width_] = at(r, c + 1);
  }
}

void FrontierSolver::Restrict(const Solver::Deductions& known) {
  if (!fits_) return;
  const int size = height_ * width_;
  // The lines that may cover each playable cell: its dot's, the known owner's, those allowed.
  std::vector<uint64_t> lines(size, ~uint64_t{0});
  for (int t = 0; t < size; ++t) {
    if (!playable_[t]) continue;
    const int cell = original_[t];
    if (dot_[t]) lines[t] = Bit(dot_[t]);
    if (!known.owner.empty() && known.owner[cell] >= 0) lines[t] &= uint64_t{1} << known.owner[cell];
    if (!known.allowed.empty()) lines[t] &= known.allowed[cell];
  }
  FillEntries<uint64_t>(lines, entryLines_, ~uint64_t{0});
  std::vector<uint8_t> taken(size, 0), listed(size, 0);  // known steps per cell, each counted once
  auto order = [this](int a, int b) {
    return std::pair<int, int>{std::min(sweptOf_[a], sweptOf_[b]), std::max(sweptOf_[a], sweptOf_[b])};
  };
  for (const auto& [a, b] : known.steps) {
    const auto [ta, tb] = order(a, b);
    const uint8_t bit = tb == ta + width_ ? kDownTaken : kRightTaken;
    if (listed[ta] & bit) continue;
    listed[ta] |= bit;
    rule_[ta] |= bit;
    ++taken[ta];
    ++taken[tb];
  }
  for (const auto& [a, b] : known.barred) {
    const auto [ta, tb] = order(a, b);
    rule_[ta] |= tb == ta + width_ ? kDownBarred : kRightBarred;
  }
  // A cell with all its steps known takes no other; cells of two different lines are never joined.
  auto full = [&](int t) { return taken[t] == (dot_[t] ? 1 : 2); };
  for (int t = 0; t < size; ++t) {
    const int r = t / width_, c = t % width_;
    auto bar = [&](int u, uint8_t takenBit, uint8_t barredBit) {
      if (rule_[t] & takenBit) return;
      if (full(t) || full(u) || !(lines[t] & lines[u])) rule_[t] |= barredBit;
    };
    if (r + 1 < height_) bar(t + width_, kDownTaken, kDownBarred);
    if (c + 1 < width_) bar(t + 1, kRightTaken, kRightBarred);
  }
}

// Whether a state can lead to no solution because two lines would have to cross. Below the
// frontier lies one piece of board; the frontier edges run along its top and the board's edge
// round the rest. Pieces of path above the frontier join frontier edges pairwise
// without crossing, and a frontier edge between the two ends of such a piece is shut in by it.
// The edges not shut in and the dots on the board's edge lie in one order round the unswept
// part. A line found twice in that order has no dot left inside the board, so those two ends
// must be joined below the frontier, and two such lines cannot alternate: their paths would cross.
bool FrontierSolver::Doomed(const Key& key, int t) const {
  const Outline& outline = outlines_[t];
  if (outline.crossed) return true;
  // The test runs at row ends only, where the frontier is the row's edges down, in place order
  // (the edge right of the row's last cell is never there).
  uint8_t slots[kSlots];
  std::memcpy(slots, &key, kSlots);
  const uint32_t used = NonZero(key.a) | NonZero(key.b) << 8;
  const uint32_t pieces = NonZero(key.a & kPieceBits) | NonZero(key.b & kPieceBits) << 8;
  // Places shut in by a piece: those between its two ends.
  uint32_t shut = 0;
  for (uint32_t ends = pieces; ends; ends &= ends - 1) {
    const int s = __builtin_ctz(ends), far = slots[s] - kPiece;
    if (far > s) shut |= (1u << far) - (2u << s);
  }
  // Places with a line's edge, and empty places entering a dot's cell (a dot on a cell that an
  // empty place enters lies on the frontier there too), not shut in: in order, what they hold.
  const uint8_t* entered = &entryDot_[static_cast<size_t>(t) * kSlots];
  uint8_t order[kSlots];
  int n = 0;
  uint64_t once = 0, twice = 0;
  for (uint32_t places = ((used & ~pieces) | (dotPlaces_[t] & ~used)) & ~shut; places; places &= places - 1) {
    const int s = __builtin_ctz(places);
    const uint8_t label = slots[s] ? slots[s] : entered[s];
    const uint64_t bit = Bit(label);
    twice |= once & bit;
    once |= bit;
    order[n++] = label;
  }
  const uint64_t toEdge = once & ~twice & outline.lines;
  if (toEdge & outline.buried) return true;
  if (!(twice | toEdge)) return false;
  uint8_t stack[kSlots + 1];
  int top = 0;
  for (int i = 0; i < n; ++i) {
    const uint64_t bit = Bit(order[i]);
    if (twice & bit) {
      if (top > 0 && stack[top - 1] == order[i]) {
        --top;
        continue;
      }
      for (int k = 0; k < top; ++k)
        if (stack[k] == order[i]) return true;
      stack[top++] = order[i];
    } else if (toEdge & bit) {
      stack[top++] = order[i];
    }
  }
  // What is left open must close on the board's edge, innermost first.
  for (uint8_t label : outline.open) {
    if (!(toEdge >> (label - 1) & 1)) continue;
    if (top == 0 || stack[top - 1] != label) return true;
    --top;
  }
  return false;
}

// Table entries: the epoch in the top 16 bits (the entry is in use when it equals the scratch's),
// 16 bits of the key's hash to skip most wrong keys without reading them, the index in keys below.
namespace {
constexpr int kEpochShift = 48, kTagShift = 32;
constexpr uint64_t kIndexMask = 0xFFFFFFFFull;
}  // namespace

// A solve races four sweeps and the level tool solves thousands of boards: memory that is fresh
// each time costs a page fault per 4 KiB written, as much as the sweep's own work on hard boards.
// So the sweeps on a thread share what they need only while they build a step, and hand what they
// kept to the next sweeps when they are done, up to a bound.
struct FrontierSolver::Scratch {
  Buffer<Key> keys;              // states of the step being built
  Buffer<uint8_t> counts;        // their counts, as currentCount_
  std::vector<uint64_t> totals;  // their totals in count mode, as currentTotal_
  std::vector<uint64_t> table;   // open addressing over keys (see Sweep)
  uint32_t epoch = 0;
  std::vector<Buffer<Key>> spareKeys;
  std::vector<Buffer<uint8_t>> spareCounts;
  std::vector<std::vector<uint64_t>> spareTotals;
  std::vector<WitnessBlock> spareBlocks;
  size_t spareRoom = 0;  // witnesses in spareBlocks
};

FrontierSolver::Scratch& FrontierSolver::Local() {
  thread_local Scratch scratch;
  return scratch;
}

namespace {

// What is kept for later sweeps: a few buffers of states of up to a million, witnesses up to 64 MiB.
constexpr size_t kKeptBuffers = 8;
constexpr size_t kKeptStates = size_t{1} << 20;
constexpr size_t kKeptWitnesses = size_t{1} << 24;
constexpr size_t kBlockRoom = size_t{1} << 20;

template <class V>
void Keep(std::vector<V>& spare, V& buffer) {
  if (buffer.capacity() > 1 && buffer.capacity() <= kKeptStates && spare.size() < kKeptBuffers)
    spare.push_back(std::move(buffer));
}

template <class V>
void Take(std::vector<V>& spare, V& buffer) {
  if (buffer.capacity() > 1 || spare.empty()) return;
  buffer = std::move(spare.back());
  spare.pop_back();
}

template <class V>
void Trim(V& buffer) {
  if (buffer.capacity() > kKeptStates) V().swap(buffer);
}

}  // namespace

FrontierSolver::~FrontierSolver() {
  Scratch& scratch = Local();
  Keep(scratch.spareKeys, current_);
  Keep(scratch.spareCounts, currentCount_);
  Keep(scratch.spareTotals, currentTotal_);
  for (WitnessBlock& block : blocks_)
    if (scratch.spareRoom + block.room <= kKeptWitnesses) {
      scratch.spareRoom += block.room;
      scratch.spareBlocks.push_back(std::move(block));
    }
  Trim(scratch.keys);
  Trim(scratch.counts);
  Trim(scratch.totals);
  if (scratch.table.size() > 4 * kKeptStates) std::vector<uint64_t>().swap(scratch.table);
}

SolveResult FrontierSolver::Solve(int limit, uint64_t stateBudget) {
  Begin(limit);
  while (!Finished()) {
    if (stateBudget != 0 && states_ > stateBudget) {
      SolveResult result;
      result.aborted = true;
      result.states = states_;
      return result;
    }
    Advance();
  }
  return Finish();
}

FrontierSolver::CountResult FrontierSolver::Count(uint64_t cap, uint64_t stateBudget) {
  CountResult result;
  if (!fits_) {
    result.aborted = true;
    return result;
  }
  Begin(1);
  countOnly_ = true;
  cap_ = std::clamp<uint64_t>(cap, 1, kDeadTotal - 1);
  steps_.clear();
  Take(Local().spareTotals, currentTotal_);
  currentTotal_.assign(1, 1);
  while (!Finished()) {
    if (stateBudget != 0 && states_ > stateBudget) {
      result.aborted = true;
      break;
    }
    Advance();
  }
  result.states = states_;
  if (!result.aborted && step_ == height_ * width_)
    for (uint32_t i = 0; i < current_.size(); ++i)
      if (current_[i].a == 0 && current_[i].b == 0) result.count = currentTotal_[i];
  countOnly_ = false;
  return result;
}

void FrontierSolver::Begin(int limit) {
  limit_ = std::clamp(limit, 1, kDeadCount - 1);
  countOnly_ = false;
  steps_.assign(fits_ ? height_ * width_ : 0, Step{});
  block_ = 0;
  blockUsed_ = 0;
  Scratch& scratch = Local();
  Take(scratch.spareKeys, current_);
  Take(scratch.spareCounts, currentCount_);
  current_.assign(1, Key{});
  currentCount_.assign(1, 1);
  step_ = 0;
  states_ = 0;
}

void FrontierSolver::Advance() {
  if (countOnly_)
    Sweep<true>();
  else
    Sweep<false>();
}

// One cell of the sweep; count mode (no witnesses, totals for counts) is a separate copy so that
// its tests leave the loop.
template <bool kCountOnly>
void FrontierSolver::Sweep() {
  const size_t L = static_cast<size_t>(limit_);
  const int size = height_ * width_;
  const int W = width_;
  const int t = step_;
  const int r = t / W, c = t % W;
  const bool canDown = r + 1 < height_ && playable_[t + W];
  const bool canRight = c + 1 < W && playable_[t + 1];
  const bool open = playable_[t];
  const uint8_t dot = dot_[t];
  const uint64_t* entered = &entryLines_[static_cast<size_t>(t) * kSlots];
  const uint8_t rule = rule_[t];
  const bool rowEnd = c == W - 1;
  // What the known steps of this cell allow: no edge out, one down, one right, or both (a new piece).
  const bool noneOk = !(rule & (kDownTaken | kRightTaken));
  const bool downOk = canDown && !(rule & (kDownBarred | kRightTaken));
  const bool rightOk = canRight && !(rule & (kRightBarred | kDownTaken));
  const bool bothOk = canDown && canRight && !(rule & (kDownBarred | kRightBarred));

  Scratch& scratch = Local();
  // At most two ways out of each state: room for all the states the step can make, the table at
  // most half full with them (so probes stay short), and room for their witnesses (count mode
  // keeps none).
  const size_t most = current_.size() * 2;
  Buffer<Key>& keys = scratch.keys;
  Buffer<uint8_t>& nextCount = scratch.counts;
  std::vector<uint64_t>& nextTotal = scratch.totals;
  keys.clear();
  keys.resize(most);
  nextCount.clear();
  nextTotal.clear();
  if constexpr (kCountOnly)
    nextTotal.reserve(most);
  else
    nextCount.resize(most);
  size_t tableSize = 1024;
  while (tableSize < most * 2) tableSize *= 2;
  if (scratch.table.size() < tableSize) {
    scratch.table.assign(tableSize, 0);
    scratch.epoch = 0;
  }
  // A new epoch empties the table; when the epochs run out, it is cleared for real.
  if (++scratch.epoch == 1u << 16) {
    std::fill(scratch.table.begin(), scratch.table.end(), 0);
    scratch.epoch = 1;
  }
  uint64_t* const table = scratch.table.data();
  const uint32_t mask = static_cast<uint32_t>(tableSize - 1);
  const uint64_t epoch = scratch.epoch;
  Witness* const witnesses = kCountOnly ? nullptr : Room(most * L);
  // The new states and their counts go in through plain pointers as well, counted in a register:
  // a byte stored may be any object's to the compiler, so a vector's size would be stored and
  // read back after every count. The buffers are sized up front (unzeroed) and cut at the end.
  Key* const made = keys.data();
  uint8_t* const madeCount = nextCount.data();
  uint32_t madeStates = 0;
  // The last step's states and counts, through plain pointers: the compiler must assume that
  // every byte written may change a vector's own fields, and would read them again.
  const Key* const from = current_.data();
  const uint8_t* const fromCount = currentCount_.data();
  const uint64_t* const fromTotal = currentTotal_.data();

  // A board reaching `key`, and its back pointer.
  struct Move {
    Key key;
    uint64_t hash;
    Witness witness;
  };
  // A state found dead when it was made is marked so in its count until the step ends, then
  // counts nothing.
  const bool crossed = rowEnd && outlines_[t].crossed;
  // Place s of a state is byte s % 8 of word s / 8. Kept in registers: writing a word through
  // memory and reading it back whole stalls.
  auto put = [](Key& into, int s, uint8_t label) {
    const int shift = (s & 7) * 8;
    uint64_t& w = s < 8 ? into.a : into.b;
    w = (w & ~(0xFFull << shift)) | (static_cast<uint64_t>(label) << shift);
  };
  const int downShift = (c & 7) * 8, rightShift = (W & 7) * 8;
  const uint64_t downA = c < 8 ? 0xFFull << downShift : 0, downB = c < 8 ? 0 : 0xFFull << downShift;
  const uint64_t rightA = W < 8 ? 0xFFull << rightShift : 0, rightB = W < 8 ? 0 : 0xFFull << rightShift;
  // A line's edge never enters another line's dot (nor a cell known to be another line's); only
  // the edges that change need the test, the others enter the cells they entered before.
  auto fits = [entered](int s, uint8_t label) { return IsPiece(label) || (entered[s] >> (label - 1) & 1); };

  // States whose moves are made before any is settled: enough for the table places to arrive.
  constexpr uint32_t kBatch = 32;
  Move moves[2 * kBatch];
  const uint32_t states = static_cast<uint32_t>(current_.size());
  for (uint32_t first = 0; first < states; first += kBatch) {
    int n = 0;
    uint32_t i = first;
    // The edges out of the cell take `down` and `right` (`choice` says which are there, as in a
    // witness); a piece end that moved tells its other end where it went. The table place is
    // fetched while the rest of the batch is made.
    auto move = [&](const Key& word, uint8_t down, uint8_t right, Witness choice) __attribute__((always_inline)) {
      Move& m = moves[n++];
      m.key.a = (word.a & ~(downA | rightA)) | ((uint64_t{down} << downShift) & downA) |
                ((uint64_t{right} << rightShift) & rightA);
      m.key.b = (word.b & ~(downB | rightB)) | ((uint64_t{down} << downShift) & downB) |
                ((uint64_t{right} << rightShift) & rightB);
      if (IsPiece(down)) put(m.key, down - kPiece, static_cast<uint8_t>(kPiece + c));
      if (IsPiece(right)) put(m.key, right - kPiece, static_cast<uint8_t>(kPiece + W));
      m.hash = Mix(m.key.a, m.key.b);
      m.witness = i << 2 | choice;
      __builtin_prefetch(table + (static_cast<uint32_t>(m.hash) & mask));
    };
    for (const uint32_t last = std::min(states, first + kBatch); i < last; ++i) {
      if (kCountOnly ? !fromTotal[i] : !fromCount[i]) continue;  // a state found dead when it was made
      Key word = from[i];
      const uint8_t up = static_cast<uint8_t>((c < 8 ? word.a : word.b) >> downShift);
      const uint8_t left = static_cast<uint8_t>((W < 8 ? word.a : word.b) >> rightShift);
      if (!open) {
        if (!up && !left && noneOk) move(word, 0, 0, 0);
      } else if (up && left) {
        // Two edges meet in the cell: they join, and nothing leaves it.
        if (dot || !noneOk) continue;
        if (!IsPiece(up) && !IsPiece(left)) {
          if (up != left) continue;  // two different lines meet
        } else if (IsPiece(up) && IsPiece(left)) {
          if (up - kPiece == W) continue;  // a loose piece closing on itself is a loop
          // Two pieces become one: their far ends now pair.
          put(word, up - kPiece, left);
          put(word, left - kPiece, up);
        } else {
          // A loose piece joins a line: its far end now belongs to the line.
          const uint8_t piece = IsPiece(up) ? up : left, line = IsPiece(up) ? left : up;
          put(word, piece - kPiece, line);
          if (!fits(piece - kPiece, line)) continue;
        }
        move(word, 0, 0, 0);
      } else if (up || left) {
        const uint8_t in = up | left;
        if (dot) {
          // The edge ends on the dot.
          if (!noneOk) continue;
          if (!IsPiece(in)) {
            if (in != dot) continue;
          } else {
            put(word, in - kPiece, dot);
            if (!fits(in - kPiece, dot)) continue;
          }
          move(word, 0, 0, 0);
        } else {
          if (downOk && fits(c, in)) move(word, in, 0, 1);
          if (rightOk && fits(W, in)) move(word, 0, in, 2);
        }
      } else if (dot) {
        if (downOk && fits(c, dot)) move(word, dot, 0, 1);
        if (rightOk && fits(W, dot)) move(word, 0, dot, 2);
      } else if (bothOk) {
        move(word, static_cast<uint8_t>(kPiece + W), static_cast<uint8_t>(kPiece + c), 3);
      }
    }
    // Settles each move in turn: a board reaching a state made before counts with it, else the
    // move makes a new state.
    for (int k = 0; k < n; ++k) {
      const Move& m = moves[k];
      const uint64_t mark = epoch << kEpochShift | (m.hash >> kEpochShift) << kTagShift;
      uint32_t h = static_cast<uint32_t>(m.hash) & mask;
      uint64_t entry = table[h];
      for (; entry >> kEpochShift == epoch; entry = table[h]) {
        if ((entry & ~kIndexMask) == mark && made[entry & kIndexMask] == m.key) break;
        h = (h + 1) & mask;
      }
      if (entry >> kEpochShift == epoch) {
        // Another board reaches a state made before.
        const uint32_t index = static_cast<uint32_t>(entry & kIndexMask);
        if constexpr (kCountOnly) {
          uint64_t& total = nextTotal[index];
          const uint64_t add = fromTotal[m.witness >> 2];
          if (total != kDeadTotal) total = cap_ - total < add ? cap_ : total + add;
        } else {
          const size_t have = madeCount[index];
          if (have == kDeadCount || have == L) continue;
          const size_t add = std::min<size_t>(fromCount[m.witness >> 2], L - have);
          Witness* into = witnesses + index * L + have;
          for (size_t b = 0; b < add; ++b) into[b] = m.witness;
          madeCount[index] = static_cast<uint8_t>(have + add);
        }
        continue;
      }
      const uint32_t index = madeStates++;
      table[h] = mark | index;
      made[index] = m.key;
      // The crossing test costs more than the states it saves when run at every cell: once a
      // row, where the frontier runs straight, catches nearly all the same boards a few cells late.
      bool dead = crossed;
      if (rowEnd && !dead) dead = Doomed(m.key, t);
      if constexpr (kCountOnly) {
        nextTotal.push_back(dead ? kDeadTotal : std::min(fromTotal[m.witness >> 2], cap_));
      } else {
        if (dead) {
          madeCount[index] = kDeadCount;
          continue;
        }
        // A new state's boards are all its parent's, up to the limit: mostly one or two, so the
        // first two are written out (a plain loop here becomes a vector loop, slower for so few),
        // the second whether or not it counts: a board that comes later writes over it, and
        // testing costs a mispredicted branch.
        const size_t add = std::min<size_t>(fromCount[m.witness >> 2], L);
        Witness* into = witnesses + index * L;
        const Witness witness = m.witness;
        into[0] = witness;
        if (L > 1) into[1] = witness;
        for (size_t b = 2; b < add; ++b) into[b] = witness;
        madeCount[index] = static_cast<uint8_t>(add);
      }
    }
  }

  keys.resize(madeStates);
  if constexpr (!kCountOnly) nextCount.resize(madeStates);
  states_ += madeStates;
  if constexpr (kCountOnly) {
    if (rowEnd)
      for (uint64_t& total : nextTotal) total = total == kDeadTotal ? 0 : total;
    currentTotal_.swap(nextTotal);
  } else {
    blockUsed_ += keys.size() * L;
    if (rowEnd)
      for (uint8_t& count : nextCount) count = count == kDeadCount ? 0 : count;
    currentCount_.swap(nextCount);
  }
  current_.swap(keys);
  ++step_;
  if (current_.empty()) step_ = size;  // no board gets through: no solution
}

SolveResult FrontierSolver::Finish() const {
  SolveResult result;
  result.states = states_;
  if (!fits_) {
    result.aborted = true;
    return result;
  }
  // After the last cell only the state with nothing crossing the frontier stands for solutions.
  if (step_ == height_ * width_)
    for (uint32_t i = 0; i < current_.size(); ++i) {
      if (current_[i].a != 0 || current_[i].b != 0) continue;
      result.count = currentCount_[i];
      for (int board = 0; board < result.count; ++board) Rebuild(i, board, result);
    }
  return result;
}

// Room for `room` witnesses of step step_, after those of the steps before it.
FrontierSolver::Witness* FrontierSolver::Room(size_t room) {
  while (block_ < blocks_.size() && blocks_[block_].room - blockUsed_ < room) {
    ++block_;
    blockUsed_ = 0;
  }
  if (block_ == blocks_.size()) {
    Scratch& scratch = Local();
    auto spare = std::find_if(scratch.spareBlocks.begin(), scratch.spareBlocks.end(),
                              [room](const WitnessBlock& block) { return block.room >= room; });
    if (spare != scratch.spareBlocks.end()) {
      scratch.spareRoom -= spare->room;
      blocks_.push_back(std::move(*spare));
      scratch.spareBlocks.erase(spare);
    } else {
      // Left unwritten until used: only the pages written cost.
      const size_t size = std::max(room, kBlockRoom);
      blocks_.push_back(WitnessBlock{std::unique_ptr<Witness[]>(new Witness[size]), size});
    }
  }
  steps_[step_] = Step{block_, blockUsed_};
  return blocks_[block_].data.get() + blockUsed_;
}

// Follows one counted board's back pointers from the final state to the first cell.
void FrontierSolver::Rebuild(uint32_t index, int board, SolveResult& result) const {
  const int size = height_ * width_;
  const size_t L = static_cast<size_t>(limit_);
  std::vector<uint8_t> choice(size, 0);
  uint8_t b = static_cast<uint8_t>(board);
  for (int t = size - 1; t >= 0; --t) {
    const Witness* boards = blocks_[steps_[t].block].data.get() + steps_[t].offset + index * L;
    const Witness w = boards[b];  // written: b is below the state's count
    uint8_t parentBoard = 0;      // the place of b in its run
    while (parentBoard < b && boards[b - parentBoard - 1] == w) ++parentBoard;
    choice[t] = w & 3;
    index = w >> 2;
    b = parentBoard;
  }
  std::vector<std::vector<int>> adjacent(size);
  for (int t = 0; t < size; ++t) {
    if (choice[t] & 1) {
      adjacent[original_[t]].push_back(original_[t + width_]);
      adjacent[original_[t + width_]].push_back(original_[t]);
    }
    if (choice[t] & 2) {
      adjacent[original_[t]].push_back(original_[t + 1]);
      adjacent[original_[t + 1]].push_back(original_[t]);
    }
  }
  Solution solution(lineCount_);
  for (int line = 0; line < lineCount_; ++line) {
    int previous = -1, at = ends_[line].first;
    for (;;) {
      solution[line].push_back(at);
      if (at == ends_[line].second) break;
      int step = -1;
      for (int q : adjacent[at])
        if (q != previous) step = q;
      if (step < 0) break;
      previous = at;
      at = step;
    }
  }
  result.solutions.push_back(std::move(solution));
}

}  // namespace lumo::pathgrid::tools
