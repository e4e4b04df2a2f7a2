// Root deductions by constraint propagation over cells and steps, with failed-choice probing.
#include "Deducer.h"

#include <algorithm>

namespace lumo::pathgrid::tools {

namespace {
uint64_t Bit(int line) { return uint64_t{1} << line; }
}  // namespace

Deducer::Deducer(const Puzzle& puzzle) {
  cells_ = puzzle.rows * puzzle.cols;
  lineCount_ = static_cast<int>(puzzle.lines.size());
  need_.assign(cells_, 0);
  lines_.assign(cells_, 0);
  links_.assign(static_cast<size_t>(cells_) * 4, Link{0, 0});
  linkCount_.assign(cells_, 0);
  taken_.assign(cells_, 0);
  open_.assign(cells_, 0);
  far_.assign(cells_, 0);
  queued_.assign(cells_, 0);
  reach_.assign(cells_, 0);
  changed_.assign(cells_, 0);
  cellWay_.assign(cells_, 0);
  if (lineCount_ > 64) return;  // Deduce tells nothing more
  const uint64_t all = lineCount_ == 64 ? ~uint64_t{0} : Bit(lineCount_) - 1;
  for (int cell = 0; cell < cells_; ++cell) {
    far_[cell] = cell;
    if (!puzzle.IsPlayable(cell)) continue;
    need_[cell] = 2;
    lines_[cell] = all;
  }
  for (int line = 0; line < lineCount_; ++line) {
    first_.push_back(puzzle.lines[line].endA);
    second_.push_back(puzzle.lines[line].endB);
    for (int dot : {puzzle.lines[line].endA, puzzle.lines[line].endB}) {
      need_[dot] = 1;
      lines_[dot] = Bit(line);
    }
  }
  for (int cell = 0; cell < cells_; ++cell) {
    if (!need_[cell]) continue;
    const int r = puzzle.Row(cell), c = puzzle.Col(cell);
    // Right and down: each step is made once, from its upper or left cell.
    const int nr[2] = {r, r + 1}, nc[2] = {c + 1, c};
    for (int d = 0; d < 2; ++d) {
      if (!puzzle.InBounds(nr[d], nc[d])) continue;
      const int other = puzzle.Index(nr[d], nc[d]);
      if (!need_[other]) continue;
      const int step = static_cast<int>(stepCells_.size());
      stepCells_.push_back({cell, other});
      links_[cell * 4 + linkCount_[cell]++] = Link{other, step};
      links_[other * 4 + linkCount_[other]++] = Link{cell, step};
    }
  }
  // The cells along the board's edge, clockwise from the top left corner.
  if (puzzle.rows >= 2 && puzzle.cols >= 2) {
    for (int c = 0; c < puzzle.cols; ++c) ring_.push_back(puzzle.Index(0, c));
    for (int r = 1; r < puzzle.rows; ++r) ring_.push_back(puzzle.Index(r, puzzle.cols - 1));
    for (int c = puzzle.cols - 2; c >= 0; --c) ring_.push_back(puzzle.Index(puzzle.rows - 1, c));
    for (int r = puzzle.rows - 2; r >= 1; --r) ring_.push_back(puzzle.Index(r, 0));
  }
  // Unused links lead back to the cell by one more step, always barred, so that every cell has
  // four links.
  const int none = static_cast<int>(stepCells_.size());
  for (int cell = 0; cell < cells_; ++cell)
    for (int k = linkCount_[cell]; k < 4; ++k) links_[cell * 4 + k] = Link{cell, none};
  state_.assign(stepCells_.size() + 1, kOpen);
  state_[none] = kBarred;
  for (int cell = 0; cell < cells_; ++cell) open_[cell] = linkCount_[cell];
}

[[gnu::always_inline]] inline void Deducer::Mark(int cell) {
  if (!probing_) changed_[cell] = 1;
  if (queued_[cell]) return;
  queued_[cell] = 1;
  queue_.push_back(cell);
}

[[gnu::always_inline]] inline bool Deducer::Narrow(int cell, uint64_t lines) {
  const uint64_t now = lines_[cell] & lines;
  if (now == lines_[cell]) return true;
  if (!now) return false;
  trail_.push_back(Change{0, cell, lines_[cell]});
  lines_[cell] = now;
  reachStale_ = true;
  Mark(cell);
  for (int k = 0; k < 4; ++k) Mark(links_[cell * 4 + k].cell);
  return true;
}

bool Deducer::Take(int step) {
  if (state_[step] != kOpen) return state_[step] == kTaken;
  const auto [a, b] = stepCells_[step];
  if (taken_[a] == need_[a] || taken_[b] == need_[b]) return false;
  // Taken steps form chains; a step joining the two ends of one chain would close a loop.
  const int fa = far_[a], fb = far_[b];
  if (fa == b) return false;
  // The chains' old ends point back at a and b, so the step's entry need only name fa and fb.
  trail_.push_back(Change{1, step, static_cast<uint32_t>(fa) | static_cast<uint64_t>(fb) << 32});
  state_[step] = kTaken;
  ++taken_[a];
  ++taken_[b];
  --open_[a];
  --open_[b];
  far_[fa] = fb;
  far_[fb] = fa;
  Mark(a);
  Mark(b);
  // The chain's new ends, when neighbours, may not be joined.
  for (int k = 0; k < 4; ++k)
    if (links_[fa * 4 + k].cell == fb && state_[links_[fa * 4 + k].step] == kOpen && !Bar(links_[fa * 4 + k].step))
      return false;
  return Narrow(a, lines_[b]) && Narrow(b, lines_[a]);
}

[[gnu::always_inline]] inline bool Deducer::Bar(int step) {
  if (state_[step] != kOpen) return state_[step] == kBarred;
  const auto [a, b] = stepCells_[step];
  trail_.push_back(Change{1, step, kOpen});
  state_[step] = kBarred;
  --open_[a];
  --open_[b];
  reachStale_ = true;
  Mark(a);
  Mark(b);
  return true;
}

[[gnu::always_inline]] inline bool Deducer::CheckCell(int cell) {
  const Link* links = &links_[cell * 4];
  const uint64_t mine = lines_[cell];
  // A line stays only where it can come in and (off a dot) go out again: lines held by two
  // neighbours across steps still possible. An open step to a neighbour sharing no line is barred.
  // Without branches: which way a link goes is hard to foresee.
  uint64_t once = 0, twice = 0;
  unsigned cut = 0;
  for (int k = 0; k < 4; ++k) {
    const uint8_t state = state_[links[k].step];
    uint64_t theirs = lines_[links[k].cell];
    const bool disjoint = state == kOpen && !(theirs & mine);
    cut |= unsigned{disjoint} << k;
    theirs &= state == kBarred || disjoint ? 0 : ~uint64_t{0};
    twice |= once & theirs;
    once |= theirs;
  }
  for (; cut; cut &= cut - 1) Bar(links[__builtin_ctz(cut)].step);  // open, so it cannot fail
  if (!Narrow(cell, need_[cell] == 1 ? once : twice)) return false;
  const int need = need_[cell];
  if (taken_[cell] > need || taken_[cell] + open_[cell] < need) return false;
  if (open_[cell] == 0) return true;
  if (taken_[cell] == need) {
    for (int k = 0; k < 4; ++k)
      if (state_[links[k].step] == kOpen && !Bar(links[k].step)) return false;
  } else if (taken_[cell] + open_[cell] == need) {
    for (int k = 0; k < 4; ++k)
      if (state_[links[k].step] == kOpen && !Take(links[k].step)) return false;
  }
  return true;
}

// Every line's cells lie where its first dot reaches through cells that may be its own, without
// passing another dot, and its second dot must be among them. All lines flood at once, one bit each.
bool Deducer::Reach() {
  reachStale_ = false;
  std::fill(reach_.begin(), reach_.end(), 0);
  work_.clear();
  for (int line = 0; line < lineCount_; ++line) {
    reach_[first_[line]] |= Bit(line);
    work_.push_back(first_[line]);
  }
  while (!work_.empty()) {
    const int cell = work_.back();
    work_.pop_back();
    const uint64_t from = reach_[cell];
    for (int k = 0; k < 4; ++k) {
      const Link& link = links_[cell * 4 + k];
      if (state_[link.step] == kBarred) continue;
      const uint64_t add = from & lines_[link.cell] & ~reach_[link.cell];
      if (!add) continue;
      reach_[link.cell] |= add;
      if (need_[link.cell] == 2) work_.push_back(link.cell);
    }
  }
  for (int line = 0; line < lineCount_; ++line)
    if (!(reach_[second_[line]] & Bit(line))) return false;
  for (int cell = 0; cell < cells_; ++cell)
    if (need_[cell] && !Narrow(cell, reach_[cell])) return false;
  return true;
}

bool Deducer::Propagate() {
  bool ok = true;
  while (ok) {
    while (ok && !queue_.empty()) {
      const int cell = queue_.back();
      queue_.pop_back();
      queued_[cell] = 0;
      ok = CheckCell(cell);
    }
    if (!ok || !reachStale_) break;
    // Tries test the steps and lines near the choice only: the flood costs far more than it
    // finds there. It runs once a round of tries ends.
    if (!flood_) break;
    ok = Reach();
  }
  if (!ok) {
    for (int cell : queue_) queued_[cell] = 0;
    queue_.clear();
    reachStale_ = false;
  }
  return ok;
}

void Deducer::Undo(size_t mark) {
  while (trail_.size() > mark) {
    const Change change = trail_.back();
    trail_.pop_back();
    if (change.what == 0) {
      lines_[change.index] = change.old;
    } else {
      const auto [a, b] = stepCells_[change.index];
      if (state_[change.index] == kTaken) {
        --taken_[a];
        --taken_[b];
        far_[static_cast<uint32_t>(change.old)] = a;
        far_[change.old >> 32] = b;
      }
      ++open_[a];
      ++open_[b];
      state_[change.index] = kOpen;
    }
  }
}

// Tries every way of one choice (each line `cell` may take, or `step` taken and barred) and keeps
// what holds in every way that does not fail: a way that fails is ruled out, and a cell's lines
// or a step's state that all the others agree on hold. False when no way is left.
bool Deducer::Split(int cell, int step) {
  uint64_t ways[64];
  int n = 0;
  if (cell >= 0) {
    for (uint64_t rest = lines_[cell]; rest; rest &= rest - 1) ways[n++] = rest & (~rest + 1);
  } else {
    n = 2;
  }
  const bool stale = reachStale_;
  probing_ = true;
  agreedCells_.clear();
  agreedSteps_.clear();
  int live = 0;
  uint64_t dead = 0;
  for (int w = 0; w < n; ++w) {
    const size_t mark = trail_.size();
    bool ok = cell >= 0 ? Narrow(cell, ways[w]) : w == 0 ? Take(step) : Bar(step);
    ok = ok && Propagate();
    if (!ok) {
      dead |= cell >= 0 ? ways[w] : uint64_t{1} << w;
    } else if (live++ == 0) {
      // Only what the first surviving way changed can hold in all of them.
      ++way_;
      for (size_t i = mark; i < trail_.size(); ++i) {
        const Change& change = trail_[i];
        if (change.what == 1) {
          agreedSteps_.push_back({change.index, state_[change.index]});
        } else if (cellWay_[change.index] != way_) {
          cellWay_[change.index] = way_;  // the first entry holds the lines before the way
          agreedCells_.push_back({change.index, change.old, lines_[change.index]});
        }
      }
    } else {
      // A cell a later way leaves as it was, or a step it sets otherwise, agrees no more.
      std::erase_if(agreedCells_, [this](Agreed& agreed) {
        if (lines_[agreed.cell] == agreed.before) return true;
        agreed.lines |= lines_[agreed.cell];
        return false;
      });
      std::erase_if(agreedSteps_, [this](const std::pair<int, uint8_t>& agreed) {
        return state_[agreed.first] != agreed.second;
      });
    }
    Undo(mark);
  }
  probing_ = false;
  reachStale_ = stale;
  if (live == 0) return false;
  const size_t before = trail_.size();
  bool ok = true;
  if (dead) ok = cell >= 0 ? Narrow(cell, ~dead) : dead == 1 ? Bar(step) : Take(step);
  if (live > 1) {
    for (const Agreed& agreed : agreedCells_)
      if (ok) ok = Narrow(agreed.cell, agreed.lines);
    for (const auto& [x, state] : agreedSteps_)
      if (ok) ok = state == kTaken ? Take(x) : Bar(x);
  }
  if (trail_.size() == before) return true;
  gained_ = true;
  return ok && Propagate();  // no flood yet: Probe runs it at the round's end
}

// One round of tries; false when the board has no solution. A try can only fail now where the
// board changed near it since the last round, so later rounds try only there.
bool Deducer::Probe() {
  near_.assign(cells_, 0);
  for (int cell = 0; cell < cells_; ++cell) {
    if (!changed_[cell]) continue;
    near_[cell] = 1;
    for (int k = 0; k < 4; ++k) near_[links_[cell * 4 + k].cell] = 1;
  }
  std::fill(changed_.begin(), changed_.end(), 0);
  flood_ = false;
  bool ok = true;
  for (int step = 0; ok && step < static_cast<int>(stepCells_.size()); ++step)
    if (state_[step] == kOpen && (near_[stepCells_[step].first] || near_[stepCells_[step].second]))
      ok = Split(-1, step);
  for (int cell = 0; ok && cell < cells_; ++cell)
    if (near_[cell] && (lines_[cell] & (lines_[cell] - 1))) ok = Split(cell, -1);
  flood_ = true;
  return ok && Propagate();
}

// A line with both dots on the board's edge cuts the board in two, each side holding one stretch
// of the edge between its dots. A line with a dot on one stretch stays on that side: it covers
// no cell of the other stretch (those cells lie on the other side unless the cutting line takes
// them), and a line with a dot on each stretch would cross the cutting line.
bool Deducer::Enclose() {
  const int n = static_cast<int>(ring_.size());
  std::vector<int> at(cells_, -1);
  for (int i = 0; i < n; ++i) at[ring_[i]] = i;
  for (int line = 0; line < lineCount_; ++line) {
    int p = at[first_[line]], q = at[second_[line]];
    if (p < 0 || q < 0) continue;
    if (p > q) std::swap(p, q);
    uint64_t inside = 0, outside = 0;  // lines with a dot on the stretch (p, q), and on the rest
    for (int i = 0; i < n; ++i)
      if (i != p && i != q && need_[ring_[i]] == 1) (i > p && i < q ? inside : outside) |= lines_[ring_[i]];
    if (inside & outside) return false;
    for (int i = 0; i < n; ++i)
      if (i != p && i != q && need_[ring_[i]] && !Narrow(ring_[i], ~(i > p && i < q ? outside : inside)))
        return false;
  }
  return true;
}

Solver::Deductions Deducer::Deduce(const Solver::Deductions& known) {
  Solver::Deductions out = known;
  if (lineCount_ > 64 || !known.solvable) return out;
  const size_t mark = trail_.size();
  bool ok = true;
  for (int cell = 0; ok && cell < static_cast<int>(known.owner.size()); ++cell)
    if (known.owner[cell] >= 0) ok = Narrow(cell, Bit(known.owner[cell]));
  for (const auto& [a, b] : known.steps)
    for (int k = 0; ok && k < 4; ++k)
      if (links_[a * 4 + k].cell == b) ok = Take(links_[a * 4 + k].step);
  ok = ok && Enclose();
  for (int cell = 0; cell < cells_; ++cell) Mark(cell);
  reachStale_ = true;
  ok = ok && Propagate();
  gained_ = true;
  for (int round = 0; ok && gained_ && round < kMaxRounds; ++round) {
    gained_ = false;
    ok = Probe();
  }
  out = Solver::Deductions{};
  out.solvable = ok;
  if (ok) {
    out.owner.assign(cells_, -1);
    out.allowed = lines_;
    for (int cell = 0; cell < cells_; ++cell)
      if (need_[cell] && !(lines_[cell] & (lines_[cell] - 1))) out.owner[cell] = __builtin_ctzll(lines_[cell]);
    for (size_t step = 0; step < stepCells_.size(); ++step) {
      if (state_[step] == kTaken) out.steps.push_back(stepCells_[step]);
      if (state_[step] == kBarred) out.barred.push_back(stepCells_[step]);
    }
  }
  for (int cell : queue_) queued_[cell] = 0;
  queue_.clear();
  Undo(mark);
  return out;
}

}  // namespace lumo::pathgrid::tools
