// Root deductions by constraint propagation over cells and steps, with failed-choice probing.
#include "Deducer.h"

#include <algorithm>
#include <array>

namespace lumo::pathgrid::tools {

namespace {
uint64_t Bit(int line) { return uint64_t{1} << line; }
}  // namespace

Deducer::Deducer(const Puzzle& puzzle) {
  cells_ = puzzle.rows * puzzle.cols;
  cols_ = puzzle.cols;
  lineCount_ = static_cast<int>(puzzle.lines.size());
  info_.assign(cells_, 0);
  lines_.assign(cells_ + 1, 0);  // and one cell that no line may cover, for barred links
  links_.assign(static_cast<size_t>(cells_) * 4, Link{0, 0});
  far_.assign(cells_, 0);
  lineTrail_.assign(1, LineChange{});
  stepTrail_.assign(1, StepChange{});
  lineEnd_ = lineTrail_.data();
  stepEnd_ = stepTrail_.data();
  queue_.assign(cells_ + 1, 0);
  queueTop_ = queue_.data();
  queued_.assign(cells_, 0);
  reach_.assign(cells_ + 1, 0);
  waiting_.assign(cells_ + 1, 0);
  cellWay_.assign(cells_, 0);
  agreedCells_.assign(cells_ + 1, Agreed{});
  if (lineCount_ > 64) return;  // Deduce tells nothing more
  const uint64_t all = lineCount_ == 64 ? ~uint64_t{0} : Bit(lineCount_) - 1;
  std::vector<uint32_t> need(cells_, 0);  // steps a cell takes: 1 on a dot, 2 elsewhere, 0 not playable
  for (int cell = 0; cell < cells_; ++cell) {
    far_[cell] = cell;
    if (!puzzle.IsPlayable(cell)) continue;
    need[cell] = 2;
    lines_[cell] = all;
  }
  for (int line = 0; line < lineCount_; ++line) {
    first_.push_back(puzzle.lines[line].endA);
    second_.push_back(puzzle.lines[line].endB);
    for (int dot : {puzzle.lines[line].endA, puzzle.lines[line].endB}) {
      need[dot] = 1;
      lines_[dot] = Bit(line);
    }
  }
  std::vector<int> linkCount(cells_, 0);
  for (int cell = 0; cell < cells_; ++cell) {
    if (!need[cell]) continue;
    const int r = puzzle.Row(cell), c = puzzle.Col(cell);
    // Right and down: each step is made once, from its upper or left cell.
    const int nr[2] = {r, r + 1}, nc[2] = {c + 1, c};
    for (int d = 0; d < 2; ++d) {
      if (!puzzle.InBounds(nr[d], nc[d])) continue;
      const int other = puzzle.Index(nr[d], nc[d]);
      if (!need[other]) continue;
      const int step = static_cast<int>(steps_.size());
      steps_.push_back(Step{cell, other, 2 * linkCount[cell], 2 * linkCount[other]});
      links_[cell * 4 + linkCount[cell]++] = Link{other, step};
      links_[other * 4 + linkCount[other]++] = Link{cell, step};
    }
  }
  // The cells along the board's edge, clockwise from the top left corner.
  if (puzzle.rows >= 2 && puzzle.cols >= 2) {
    for (int c = 0; c < puzzle.cols; ++c) ring_.push_back(puzzle.Index(0, c));
    for (int r = 1; r < puzzle.rows; ++r) ring_.push_back(puzzle.Index(r, puzzle.cols - 1));
    for (int c = puzzle.cols - 2; c >= 0; --c) ring_.push_back(puzzle.Index(puzzle.rows - 1, c));
    for (int r = puzzle.rows - 2; r >= 1; --r) ring_.push_back(puzzle.Index(r, 0));
  }
  // Every cell has four links: unused ones lead back to the cell and are barred for good, so
  // their step (none) is never read.
  through_.assign(static_cast<size_t>(cells_) * 4, cells_);
  for (int cell = 0; cell < cells_; ++cell) {
    info_[cell] = need[cell] << kNeedShift | static_cast<uint32_t>(linkCount[cell]) << kOpenShift;
    for (int k = 0; k < linkCount[cell]; ++k) through_[cell * 4 + k] = links_[cell * 4 + k].cell;
    for (int k = linkCount[cell]; k < 4; ++k) {
      links_[cell * 4 + k] = Link{cell, -1};
      info_[cell] |= kBarred << 2 * k;
    }
  }
  // Every entry on the trails narrows a cell by a line at least or sets a step, from the board as
  // it starts: room for all of those, so that an entry is written without a check.
  size_t room = 1;
  for (int cell = 0; cell < cells_; ++cell)
    if (lines_[cell]) room += static_cast<size_t>(__builtin_popcountll(lines_[cell]) - 1);
  lineTrail_.assign(room, LineChange{});
  stepTrail_.assign(steps_.size() + 1, StepChange{});
  agreedSteps_.assign(steps_.size() + 1, StepChange{});
  lineEnd_ = lineTrail_.data();
  stepEnd_ = stepTrail_.data();
}

// Taking a step moves one of each cell's open links to taken, barring one to barred (the fields
// never carry into each other), and a barred link leads to the cell no line may cover.
[[gnu::always_inline]] inline void Deducer::SetState(int step, uint32_t state) {
  const Step& s = steps_[step];
  const uint32_t counts = state == kTaken ? kOneTaken - kOneOpen : 0u - kOneOpen;
  info_[s.a] += (state << s.shiftA) + counts;
  info_[s.b] += (state << s.shiftB) + counts;
  if (state == kBarred) through_[s.a * 4 + s.shiftA / 2] = through_[s.b * 4 + s.shiftB / 2] = cells_;
}

// Without a branch: the cell goes on top of the queue either way and stays there only when new.
[[gnu::always_inline]] inline void Deducer::Mark(int cell) {
  *queueTop_ = cell;
  queueTop_ += !queued_[cell];
  queued_[cell] = 1;
}

// Two cells at once, the queue's top held in a register.
[[gnu::always_inline]] inline void Deducer::MarkBoth(int a, int b) {
  int* top = queueTop_;
  top[0] = a;
  int added = !queued_[a];
  queued_[a] = 1;
  top[added] = b;
  added += !queued_[b];
  queued_[b] = 1;
  queueTop_ += added;
}

[[gnu::always_inline]] inline bool Deducer::Narrow(int cell, uint64_t lines) {
  const uint64_t now = lines_[cell] & lines;
  if (now == lines_[cell]) return true;
  if (!now) return false;
  *lineEnd_++ = LineChange{cell, lines_[cell]};
  lines_[cell] = now;
  reachStale_ = true;
  // The cell and its neighbours, as Mark does, with the queue's top kept in a register.
  int* top = queueTop_;
  int added = 0;
  for (int k = -1; k < 4; ++k) {
    const int at = k < 0 ? cell : links_[cell * 4 + k].cell;
    top[added] = at;
    added += !queued_[at];
    queued_[at] = 1;
  }
  queueTop_ += added;
  return true;
}

bool Deducer::Take(int step) {
  const uint32_t state = State(step);
  if (state != kOpen) return state == kTaken;
  const int a = steps_[step].a, b = steps_[step].b;
  if (Taken(info_[a]) == Need(info_[a]) || Taken(info_[b]) == Need(info_[b])) return false;
  // Taken steps form chains; a step joining the two ends of one chain would close a loop.
  const int fa = far_[a], fb = far_[b];
  if (fa == b) return false;
  // The chains' old ends point back at a and b, so the step's entry need only name fa and fb.
  *stepEnd_++ = StepChange{kTaken, step, static_cast<uint32_t>(fa) | static_cast<uint64_t>(fb) << 32};
  SetState(step, kTaken);
  far_[fa] = fb;
  far_[fb] = fa;
  MarkBoth(a, b);
  // The chain's new ends, when neighbours, may not be joined.
  const int apart = fa > fb ? fa - fb : fb - fa;
  if (apart == 1 || apart == cols_)
    for (int k = 0; k < 4; ++k)
      if (links_[fa * 4 + k].cell == fb && State(links_[fa * 4 + k].step) == kOpen && !Bar(links_[fa * 4 + k].step))
        return false;
  return Narrow(a, lines_[b]) && Narrow(b, lines_[a]);
}

[[gnu::always_inline]] inline bool Deducer::Bar(int step) {
  const uint32_t state = State(step);
  if (state != kOpen) return state == kBarred;
  *stepEnd_++ = StepChange{kBarred, step, 0};
  SetState(step, kBarred);
  reachStale_ = true;
  MarkBoth(steps_[step].a, steps_[step].b);
  return true;
}

namespace {
// What a cell's counts call for, by its word's open, taken and need fields (7 bits from kOpenShift).
enum : uint8_t { kNothing, kFail, kBarRest, kTakeRest };
constexpr std::array<uint8_t, 128> kActions = [] {
  std::array<uint8_t, 128> actions{};
  for (int i = 0; i < 128; ++i) {
    const int open = i & 7, taken = i >> 3 & 3, need = i >> 5 & 3;
    actions[i] = taken > need || taken + open < need ? kFail
                 : open == 0                         ? kNothing
                 : taken == need                     ? kBarRest
                 : taken + open == need              ? kTakeRest
                                                     : kNothing;
  }
  return actions;
}();
}  // namespace

[[gnu::always_inline]] inline bool Deducer::CheckCell(int cell) {
  const Link* links = &links_[cell * 4];
  const int* through = &through_[cell * 4];
  const uint64_t mine = lines_[cell];
  const uint32_t states = info_[cell];
  // A line stays only where it can come in and (off a dot) go out again: lines it shares with two
  // neighbours across steps still possible. An open step to a neighbour sharing none is barred.
  // Without branches: which way a link goes is hard to foresee.
  uint64_t once = 0, twice = 0;
  uint32_t none = 0;  // links that bring none of its lines, a bit per two
  for (int k = 0; k < 4; ++k) {
    const uint64_t theirs = lines_[through[k]] & mine;
    none |= uint32_t{theirs == 0} << 2 * k;
    twice |= once & theirs;
    once |= theirs;
  }
  // Open links have both state bits clear; barring one cannot fail.
  for (uint32_t cut = none & ~(states | states >> 1) & 0x55; cut; cut &= cut - 1)
    Bar(links[__builtin_ctz(cut) / 2].step);
  if (!Narrow(cell, Need(states) == 1 ? once : twice)) return false;
  const uint8_t action = kActions[info_[cell] >> kOpenShift & 127];
  if (action == kNothing) return true;  // by far the most often
  if (action == kFail) return false;
  for (int k = 0; k < 4; ++k)
    if ((info_[cell] >> 2 * k & 3) == kOpen && !(action == kBarRest ? Bar(links[k].step) : Take(links[k].step)))
      return false;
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
  // Breadth first, and a cell waits once however many lines reach it meanwhile: it passes on all
  // it has when its turn comes.
  for (size_t turn = 0; turn < work_.size(); ++turn) {
    const int cell = work_[turn];
    waiting_[cell] = 0;
    const uint64_t from = reach_[cell];
    for (int k = 0; k < 4; ++k) {
      const int next = through_[cell * 4 + k];  // across a barred link no line is let in
      const uint64_t add = from & lines_[next] & ~reach_[next];
      if (!add) continue;
      reach_[next] |= add;
      if (Need(info_[next]) == 2 && !waiting_[next]) {
        waiting_[next] = 1;
        work_.push_back(next);
      }
    }
  }
  for (int line = 0; line < lineCount_; ++line)
    if (!(reach_[second_[line]] & Bit(line))) return false;
  for (int cell = 0; cell < cells_; ++cell)
    if (Need(info_[cell]) && !Narrow(cell, reach_[cell])) return false;
  return true;
}

void Deducer::ClearQueue() {
  for (const int* at = queue_.data(); at < queueTop_; ++at) queued_[*at] = 0;
  queueTop_ = queue_.data();
}

bool Deducer::Propagate() {
  bool ok = true;
  while (ok) {
    while (ok && queueTop_ > queue_.data()) {
      const int cell = *--queueTop_;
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
    ClearQueue();
    reachStale_ = false;
  }
  return ok;
}

// The two trails are independent: lines and steps are kept apart.
void Deducer::Undo(Place mark) {
  for (const LineChange* to = lineTrail_.data() + mark.lines; lineEnd_ > to;) {
    --lineEnd_;
    lines_[lineEnd_->cell] = lineEnd_->old;
  }
  for (const StepChange* to = stepTrail_.data() + mark.steps; stepEnd_ > to;) {
    const StepChange change = *--stepEnd_;
    const Step& s = steps_[change.step];
    const uint32_t state = change.state;
    if (state == kTaken) {
      far_[static_cast<uint32_t>(change.ends)] = s.a;
      far_[change.ends >> 32] = s.b;
    } else {
      through_[s.a * 4 + s.shiftA / 2] = s.b;
      through_[s.b * 4 + s.shiftB / 2] = s.a;
    }
    const uint32_t counts = state == kTaken ? kOneTaken - kOneOpen : 0u - kOneOpen;
    info_[s.a] -= (state << s.shiftA) + counts;
    info_[s.b] -= (state << s.shiftB) + counts;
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
  // What the ways agree on so far, in room made for every cell and step.
  Agreed* const cells = agreedCells_.data();
  StepChange* const steps = agreedSteps_.data();
  Agreed* cellsEnd = cells;
  StepChange* stepsEnd = steps;
  int live = 0;
  uint64_t dead = 0;
  for (int w = 0; w < n; ++w) {
    const Place mark = Here();
    bool ok = cell >= 0 ? Narrow(cell, ways[w]) : w == 0 ? Take(step) : Bar(step);
    ok = ok && Propagate();
    if (!ok) {
      dead |= cell >= 0 ? ways[w] : uint64_t{1} << w;
    } else if (live++ == 0) {
      // Only what the first surviving way changed can hold in all of them.
      ++way_;
      for (const LineChange* change = lineTrail_.data() + mark.lines; change < lineEnd_; ++change)
        if (cellWay_[change->cell] != way_) {
          cellWay_[change->cell] = way_;  // the first entry holds the lines before the way
          *cellsEnd++ = Agreed{change->cell, change->old, lines_[change->cell]};
        }
      for (const StepChange* change = stepTrail_.data() + mark.steps; change < stepEnd_; ++change)
        *stepsEnd++ = *change;
    } else {
      // A cell a later way leaves as it was, or a step it sets otherwise, agrees no more.
      Agreed* kept = cells;
      for (Agreed* agreed = cells; agreed < cellsEnd; ++agreed)
        if (lines_[agreed->cell] != agreed->before) {
          *kept = *agreed;
          kept++->lines |= lines_[agreed->cell];
        }
      cellsEnd = kept;
      StepChange* keptStep = steps;
      for (const StepChange* agreed = steps; agreed < stepsEnd; ++agreed)
        if (State(agreed->step) == agreed->state) *keptStep++ = *agreed;
      stepsEnd = keptStep;
    }
    Undo(mark);
  }
  reachStale_ = stale;
  if (live == 0) return false;
  const Place before = Here();
  bool ok = true;
  if (dead) ok = cell >= 0 ? Narrow(cell, ~dead) : dead == 1 ? Bar(step) : Take(step);
  if (live > 1) {
    for (const Agreed* agreed = cells; ok && agreed < cellsEnd; ++agreed) ok = Narrow(agreed->cell, agreed->lines);
    for (const StepChange* agreed = steps; ok && agreed < stepsEnd; ++agreed)
      ok = agreed->state == kTaken ? Take(agreed->step) : Bar(agreed->step);
  }
  if (Here() == before) return true;
  gained_ = true;
  return ok && Propagate();  // no flood yet: Probe runs it at the round's end
}

// One round of tries; false when the board has no solution. A try can only fail now where the
// board changed near it since the last round, so later rounds try only there: next to the cells
// whose lines changed or their neighbours, and to both cells of a step set, as the trail since the
// last round tells (the first round tries everywhere).
bool Deducer::Probe() {
  std::vector<char> changed(cells_, firstRound_);
  if (!firstRound_) {
    for (const LineChange* change = lineTrail_.data() + roundStart_.lines; change < lineEnd_; ++change) {
      changed[change->cell] = 1;
      for (int k = 0; k < 4; ++k) changed[links_[change->cell * 4 + k].cell] = 1;
    }
    for (const StepChange* change = stepTrail_.data() + roundStart_.steps; change < stepEnd_; ++change)
      changed[steps_[change->step].a] = changed[steps_[change->step].b] = 1;
  }
  firstRound_ = false;
  roundStart_ = Here();
  near_.assign(cells_, 0);
  for (int cell = 0; cell < cells_; ++cell) {
    if (!changed[cell]) continue;
    near_[cell] = 1;
    for (int k = 0; k < 4; ++k) near_[links_[cell * 4 + k].cell] = 1;
  }
  flood_ = false;
  bool ok = true;
  for (int step = 0; ok && step < static_cast<int>(steps_.size()); ++step)
    if (State(step) == kOpen && (near_[steps_[step].a] || near_[steps_[step].b])) ok = Split(-1, step);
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
      if (i != p && i != q && Need(info_[ring_[i]]) == 1) (i > p && i < q ? inside : outside) |= lines_[ring_[i]];
    if (inside & outside) return false;
    for (int i = 0; i < n; ++i)
      if (i != p && i != q && Need(info_[ring_[i]]) && !Narrow(ring_[i], ~(i > p && i < q ? outside : inside)))
        return false;
  }
  return true;
}

Solver::Deductions Deducer::Deduce(const Solver::Deductions& known) {
  Solver::Deductions out = known;
  if (lineCount_ > 64 || !known.solvable) return out;
  const Place mark = Here();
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
  firstRound_ = true;
  for (int round = 0; ok && gained_ && round < kMaxRounds; ++round) {
    gained_ = false;
    ok = Probe();
  }
  out = Solver::Deductions{};
  out.solvable = ok;
  if (ok) {
    out.owner.assign(cells_, -1);
    out.allowed.assign(lines_.begin(), lines_.begin() + cells_);
    for (int cell = 0; cell < cells_; ++cell)
      if (Need(info_[cell]) && !(lines_[cell] & (lines_[cell] - 1))) out.owner[cell] = __builtin_ctzll(lines_[cell]);
    for (int step = 0; step < static_cast<int>(steps_.size()); ++step) {
      if (State(step) == kTaken) out.steps.push_back({steps_[step].a, steps_[step].b});
      if (State(step) == kBarred) out.barred.push_back({steps_[step].a, steps_[step].b});
    }
  }
  ClearQueue();
  Undo(mark);
  return out;
}

}  // namespace lumo::pathgrid::tools
