// Exact solver: depth-first extension of paths from their end dots with forced-move propagation
// and a region test, stopping at the solution limit.
#include "Solver.h"

#include <algorithm>
#include <unordered_map>

namespace lumo::pathgrid::tools {

Solver::Solver(const Puzzle& puzzle) {
  cols_ = puzzle.cols;
  width_ = puzzle.cols + 2;
  const int size = (puzzle.rows + 2) * width_;
  lineCount_ = static_cast<int>(puzzle.lines.size());
  owner_.assign(size, kWall);
  headOf_.assign(size, -1);
  dirtyStamp_.assign(size, 0);
  regionStamp_.assign(size, 0);
  region_.assign(size, 0);
  disc_.assign(size, 0);
  low_.assign(size, 0);
  touch_.assign(size, 0);
  head_.assign(lineCount_ * 2, 0);
  headDisc_.assign(lineCount_ * 8, 0);
  headDiscCount_.assign(lineCount_ * 2, 0);
  joined_.assign(lineCount_, 0);
  trail_.assign(lineCount_ * 2, {});
  offsets_[0] = -width_;
  offsets_[1] = 1;
  offsets_[2] = width_;
  offsets_[3] = -1;
  for (int r = 0; r < puzzle.rows; ++r)
    for (int c = 0; c < puzzle.cols; ++c)
      if (puzzle.IsPlayable(puzzle.Index(r, c))) owner_[(r + 1) * width_ + c + 1] = kEmpty;
  for (int line = 0; line < lineCount_; ++line) {
    const int ends[2] = {puzzle.lines[line].endA, puzzle.lines[line].endB};
    for (int end = 0; end < 2; ++end) {
      const int p = (puzzle.Row(ends[end]) + 1) * width_ + puzzle.Col(ends[end]) + 1;
      const int k = line * 2 + end;
      owner_[p] = line;
      headOf_[p] = k;
      head_[k] = p;
      trail_[k].push_back(p);
    }
  }
  open_ = lineCount_;
  // Keys for the table of dead ends: a board's future depends on which cells are taken and
  // where the heads are, not on which line took a cell, so that is all the key holds.
  cells_ = size;
  uint64_t seed = 0x2545F4914F6CDD1Dull;
  auto draw = [&seed]() {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  auto next = [&draw]() {
    const uint64_t a = draw();
    return Key{a, draw()};
  };
  cellKey_.resize(size);
  for (Key& key : cellKey_) key = next();
  headKey_.resize(static_cast<size_t>(lineCount_) * 2 * size);
  for (Key& key : headKey_) key = next();
  joinKey_.resize(lineCount_);
  for (Key& key : joinKey_) key = next();
  for (int k = 0; k < lineCount_ * 2; ++k) hash_.Toggle(HeadKey(k, head_[k]));
}

Solver::Deductions Solver::Known() const {
  Deductions deductions;
  deductions.owner.assign(static_cast<size_t>(owner_.size() / width_ - 2) * cols_, -1);
  for (int p = 0; p < static_cast<int>(owner_.size()); ++p)
    if (owner_[p] >= 0) deductions.owner[ToIndex(p)] = owner_[p];
  for (int k = 0; k < lineCount_ * 2; ++k) {
    const std::vector<int>& trail = trail_[k];
    for (size_t i = 1; i < trail.size(); ++i) deductions.steps.push_back({ToIndex(trail[i - 1]), ToIndex(trail[i])});
    if ((k & 1) && joined_[k >> 1]) deductions.steps.push_back({ToIndex(head_[k - 1]), ToIndex(head_[k])});
  }
  return deductions;
}

SolveResult Solver::Solve(int limit, uint64_t nodeBudget, Deductions* root) {
  root_ = root;
  result_ = SolveResult{};
  limit_ = std::max(1, limit);
  budget_ = nodeBudget;
  for (int p = 0; p < static_cast<int>(owner_.size()); ++p)
    if (owner_[p] != kWall) MarkAround(p);
  Search();
  return result_;
}

Solver::Deductions Solver::Deduce() {
  result_ = SolveResult{};
  limit_ = 1;
  budget_ = 0;
  for (int p = 0; p < static_cast<int>(owner_.size()); ++p)
    if (owner_[p] != kWall) MarkAround(p);
  int line = -1, end = 0;
  // A finished board is recorded and counts as solvable; a dead one is not.
  const bool solvable = (!Settle() && Narrow(line, end)) || result_.count > 0;
  Deductions deductions = Known();
  deductions.solvable = solvable;
  UndoTo(0);
  for (int p : dirty_) dirtyStamp_[p] = 0;
  dirty_.clear();
  result_ = SolveResult{};
  return deductions;
}

void Solver::MarkAround(int cell) {
  auto mark = [this](int p) {
    if (dirtyStamp_[p] != stamp_) {
      dirtyStamp_[p] = stamp_;
      dirty_.push_back(p);
    }
  };
  mark(cell);
  for (int d = 0; d < 4; ++d) mark(cell + offsets_[d]);
}

void Solver::Apply(int line, int end, int to) {
  const int k = line * 2 + end;
  const int from = head_[k];
  const bool joins = to == head_[k ^ 1];
  log_.push_back(Move{line, end, from, to, joins});
  ToggleHash(log_.back());
  if (joins) {
    joined_[line] = 1;
    --open_;
    headOf_[from] = -1;
    headOf_[to] = -1;
  } else {
    owner_[to] = line;
    headOf_[from] = -1;
    headOf_[to] = k;
    head_[k] = to;
    trail_[k].push_back(to);
  }
  MarkAround(from);
  MarkAround(to);
}

// A move and its undo change the key alike.
void Solver::ToggleHash(const Move& m) {
  const int k = m.line * 2 + m.end;
  hash_.Toggle(HeadKey(k, m.from));
  if (m.joins) {
    hash_.Toggle(HeadKey(k ^ 1, m.to));
    hash_.Toggle(joinKey_[m.line]);
  } else {
    hash_.Toggle(cellKey_[m.to]);
    hash_.Toggle(HeadKey(k, m.to));
  }
}

void Solver::UndoTo(size_t mark) {
  while (log_.size() > mark) {
    const Move m = log_.back();
    log_.pop_back();
    const int k = m.line * 2 + m.end;
    ToggleHash(m);
    if (m.joins) {
      joined_[m.line] = 0;
      ++open_;
      headOf_[m.from] = k;
      headOf_[m.to] = k ^ 1;
    } else {
      owner_[m.to] = kEmpty;
      headOf_[m.to] = -1;
      headOf_[m.from] = k;
      head_[k] = m.from;
      trail_[k].pop_back();
    }
  }
}

int Solver::Options(int line, int end, int* out) const {
  const int k = line * 2 + end;
  const int h = head_[k];
  const int partner = head_[k ^ 1];
  int n = 0;
  for (int d = 0; d < 4; ++d) {
    const int p = h + offsets_[d];
    if (owner_[p] == kEmpty || p == partner) out[n++] = p;
  }
  return n;
}

bool Solver::CheckHead(int line, int end, bool& progressed) {
  if (joined_[line]) return true;
  int opts[4];
  const int n = Options(line, end, opts);
  if (n == 0) return false;
  if (n == 1) {
    Apply(line, end, opts[0]);
    ++result_.forced;
    progressed = true;
  }
  return true;
}

// An empty cell becomes a path cell with two path neighbours; each must be an empty cell or a
// head. When only two candidates remain and one is a head, that head must step into the cell.
bool Solver::CheckCell(int cell, bool& progressed) {
  int empties = 0;
  int heads[4];
  int h = 0;
  for (int d = 0; d < 4; ++d) {
    const int p = cell + offsets_[d];
    if (owner_[p] == kEmpty)
      ++empties;
    else if (headOf_[p] >= 0)
      heads[h++] = headOf_[p];
  }
  if (empties + h < 2) return false;
  if (empties == 0) {
    bool pair = false;
    for (int i = 0; i < h && !pair; ++i)
      for (int j = i + 1; j < h && !pair; ++j) pair = (heads[i] >> 1) == (heads[j] >> 1);
    if (!pair) return false;
    if (h == 2) {
      Apply(heads[0] >> 1, heads[0] & 1, cell);
      ++result_.forced;
      progressed = true;
    }
    return true;
  }
  if (empties == 1 && h == 1) {
    Apply(heads[0] >> 1, heads[0] & 1, cell);
    ++result_.forced;
    progressed = true;
  }
  return true;
}

bool Solver::Propagate() {
  bool ok = true;
  while (ok && !dirty_.empty()) {
    const int p = dirty_.back();
    dirty_.pop_back();
    dirtyStamp_[p] = 0;
    bool progressed = false;
    if (owner_[p] == kEmpty)
      ok = CheckCell(p, progressed);
    else if (headOf_[p] >= 0)
      ok = CheckHead(headOf_[p] >> 1, headOf_[p] & 1, progressed);
  }
  if (!ok) {
    for (int p : dirty_) dirtyStamp_[p] = 0;
    dirty_.clear();
  }
  return ok;
}

// Every line must still reach its partner through one region of empty cells (or be next to it),
// and every region must be reachable by both heads of some line, or its cells stay uncovered.
bool Solver::CheckRegions() {
  ++regionEpoch_;
  int regions = 0;
  int clock = 0;
  cuts_.clear();
  for (int root = 0; root < static_cast<int>(owner_.size()); ++root) {
    if (owner_[root] != kEmpty || regionStamp_[root] == regionEpoch_) continue;
    // Depth-first walk with low links. A cell whose removal cuts off a part of the region that
    // no head touches is a dead end: a path can go into that part through the cell but never
    // come back out.
    stack_.clear();
    if (static_cast<int>(balance_.size()) <= regions) balance_.resize(regions + 1);
    balance_[regions] = 0;
    regionStamp_[root] = regionEpoch_;
    region_[root] = regions;
    disc_[root] = low_[root] = ++clock;
    touch_[root] = TouchesHead(root);
    stack_.push_back({root, 0});
    while (!stack_.empty()) {
      Frame& f = stack_.back();
      if (f.dir < 4) {
        const int q = f.cell + offsets_[f.dir++];
        if (owner_[q] != kEmpty) continue;
        if (regionStamp_[q] == regionEpoch_) {
          low_[f.cell] = std::min(low_[f.cell], disc_[q]);
          continue;
        }
        regionStamp_[q] = regionEpoch_;
        region_[q] = regions;
        disc_[q] = low_[q] = ++clock;
        touch_[q] = TouchesHead(q);
        stack_.push_back({q, 0});
        continue;
      }
      const int cell = f.cell;
      balance_[regions] += Shade(cell);
      stack_.pop_back();
      if (stack_.empty()) break;
      const int parent = stack_.back().cell;
      low_[parent] = std::min(low_[parent], low_[cell]);
      if (low_[cell] >= disc_[parent]) {
        if (!touch_[cell]) return false;
        cuts_.push_back({disc_[parent], disc_[cell], clock + 1});
      }
      touch_[parent] = touch_[parent] || touch_[cell];
    }
    ++regions;
  }
  // A line with one head only next to a cut-off part and the other only next to the rest must
  // pass through the cut cell, and two lines cannot.
  if (!cuts_.empty() && !CheckCuts()) return false;
  // A path runs inside one region, so each region needs a line of its own: match regions to
  // distinct lines touching them with both heads (Kuhn's augmenting paths; counts are small).
  if (regions == 0) {
    for (int line = 0; line < lineCount_; ++line)
      if (!joined_[line] && !HeadsTouch(line)) return false;
    return true;
  }
  if (static_cast<int>(candidates_.size()) < regions) candidates_.resize(regions);
  for (int r = 0; r < regions; ++r) candidates_[r].clear();
  for (int line = 0; line < lineCount_; ++line) {
    if (joined_[line]) continue;
    const int a = head_[line * 2];
    const int b = head_[line * 2 + 1];
    bool reach = HeadsTouch(line);
    for (int d = 0; d < 4; ++d) {
      const int pa = a + offsets_[d];
      if (owner_[pa] != kEmpty) continue;
      const int r = region_[pa];
      for (int e = 0; e < 4; ++e) {
        const int pb = b + offsets_[e];
        if (owner_[pb] == kEmpty && region_[pb] == r) {
          reach = true;
          if (candidates_[r].empty() || candidates_[r].back() != line) candidates_[r].push_back(line);
        }
      }
    }
    if (!reach) return false;
  }
  // Checkerboard count: a path inside a region alternates shades, so the cells a line can add
  // to a region have one more of the shade opposite its heads when both heads share a shade,
  // and as many of each otherwise. The region's surplus must be reachable by its candidates.
  for (int r = 0; r < regions; ++r) {
    int up = 0, down = 0;
    for (int line : candidates_[r]) {
      const int sa = Shade(head_[line * 2]), sb = Shade(head_[line * 2 + 1]);
      if (sa == sb) (sa > 0 ? down : up)++;
    }
    if (balance_[r] > up || balance_[r] < -down) return false;
  }
  matchOfLine_.assign(lineCount_, -1);
  for (int r = 0; r < regions; ++r) {
    if (candidates_[r].empty()) return false;
    visitStamp_.assign(lineCount_, 0);
    if (!Augment(r)) return false;
  }
  return true;
}

// Where the empty cells next to a head lie against the part [lo, hi) that `cut` cuts off:
// 1 all inside, 2 all outside, 0 mixed or next to the cut cell itself.
static int Side(const int* discs, int n, int cut, int lo, int hi) {
  bool inside = false, outside = false;
  for (int i = 0; i < n; ++i) {
    if (discs[i] == cut) return 0;
    if (discs[i] >= lo && discs[i] < hi)
      inside = true;
    else
      outside = true;
  }
  if (inside == outside) return 0;
  return inside ? 1 : 2;
}

bool Solver::CheckCuts() {
  for (int line = 0; line < lineCount_; ++line) {
    for (int end = 0; end < 2; ++end) {
      const int k = line * 2 + end;
      headDiscCount_[k] = 0;
      if (joined_[line]) continue;
      for (int d = 0; d < 4; ++d) {
        const int q = head_[k] + offsets_[d];
        if (owner_[q] == kEmpty) headDisc_[k * 4 + headDiscCount_[k]++] = disc_[q];
      }
    }
  }
  for (const Cut& cut : cuts_) {
    int crossing = 0;
    for (int line = 0; line < lineCount_; ++line) {
      if (joined_[line]) continue;
      const int a = Side(&headDisc_[line * 8], headDiscCount_[line * 2], cut.cell, cut.lo, cut.hi);
      if (a == 0) continue;
      const int b = Side(&headDisc_[line * 8 + 4], headDiscCount_[line * 2 + 1], cut.cell, cut.lo, cut.hi);
      if (b != 0 && a != b && !HeadsTouch(line) && ++crossing > 1) return false;
    }
  }
  return true;
}

bool Solver::TouchesHead(int cell) const {
  for (int d = 0; d < 4; ++d)
    if (headOf_[cell + offsets_[d]] >= 0) return true;
  return false;
}

int Solver::Shade(int cell) const { return ((cell / width_ + cell % width_) & 1) ? 1 : -1; }

int Solver::FreeAround(int cell) const {
  int n = 0;
  for (int d = 0; d < 4; ++d) n += owner_[cell + offsets_[d]] == kEmpty;
  return n;
}

bool Solver::HeadsTouch(int line) const {
  const int a = head_[line * 2];
  const int b = head_[line * 2 + 1];
  for (int d = 0; d < 4; ++d)
    if (a + offsets_[d] == b) return true;
  return false;
}

bool Solver::Augment(int region) {
  for (int line : candidates_[region]) {
    if (visitStamp_[line]) continue;
    visitStamp_[line] = 1;
    if (matchOfLine_[line] < 0 || Augment(matchOfLine_[line])) {
      matchOfLine_[line] = region;
      return true;
    }
  }
  return false;
}

void Solver::Record() {
  Solution solution(lineCount_);
  for (int line = 0; line < lineCount_; ++line) {
    for (int p : trail_[line * 2]) solution[line].push_back(ToIndex(p));
    const std::vector<int>& back = trail_[line * 2 + 1];
    for (auto it = back.rbegin(); it != back.rend(); ++it) solution[line].push_back(ToIndex(*it));
  }
  result_.solutions.push_back(std::move(solution));
  ++result_.count;
}

bool Solver::Settle() {
  if (!Propagate() || !CheckRegions()) return true;
  if (open_ == 0) {
    Record();
    return true;
  }
  return false;
}

// Branch on the head with the fewest ways forward that survive one step of propagation; a head
// with one such way takes it at once, a head with none ends this branch. False when the node is
// done: no solution below it, or the board was finished and recorded.
bool Solver::Narrow(int& bestLine, int& bestEnd) {
  int bestScore = 1 << 30;
  for (bool again = true; again;) {
    again = false;
    bestScore = 1 << 30;
    for (int line = 0; line < lineCount_ && !again; ++line) {
      if (joined_[line]) continue;
      for (int end = 0; end < 2 && !again; ++end) {
        int opts[4];
        const int n = Options(line, end, opts);
        int alive = 0, lastAlive = -1;
        for (int i = 0; i < n; ++i) {
          const size_t before = log_.size();
          Apply(line, end, opts[i]);
          const bool ok = Propagate();  // local test only: the region walk costs more than it saves here
          UndoTo(before);
          if (ok) {
            ++alive;
            lastAlive = opts[i];
          }
        }
        if (alive == 0) return false;
        if (alive == 1) {
          Apply(line, end, lastAlive);
          ++result_.forced;
          if (Settle()) return false;
          again = true;
        } else {
          // Among equals, the head in the tightest spot: fewest free cells around its options.
          int room = 0;
          for (int i = 0; i < n; ++i) room += FreeAround(opts[i]);
          const int score = alive * 1024 + room;
          if (score < bestScore) {
            bestScore = score;
            bestLine = line;
            bestEnd = end;
          }
        }
      }
    }
  }
  return true;
}

void Solver::Search() {
  const size_t mark = log_.size();
  // A board met before whose whole subtree held no solution holds none now either.
  const Key key = hash_;
  const auto known = dead_.find(key.a);
  if (known != dead_.end() && known->second == key.b) return;
  const int foundBefore = result_.count;
  if (Settle()) {
    UndoTo(mark);
    return;
  }
  if (budget_ != 0 && result_.nodes >= budget_) {
    result_.aborted = true;
    UndoTo(mark);
    return;
  }
  int bestLine = -1;
  int bestEnd = 0;
  if (!Narrow(bestLine, bestEnd)) {
    UndoTo(mark);
    return;
  }
  if (mark == 0 && root_) {
    *root_ = Known();
    root_ = nullptr;
  }
  int opts[4];
  const int n = Options(bestLine, bestEnd, opts);
  for (int i = 0; i < n; ++i) {
    const size_t before = log_.size();
    ++result_.nodes;
    Apply(bestLine, bestEnd, opts[i]);
    Search();
    UndoTo(before);
    if (result_.count >= limit_ || result_.aborted) break;
  }
  if (result_.count == foundBefore && !result_.aborted) dead_[key.a] = key.b;
  UndoTo(mark);
}

}  // namespace lumo::pathgrid::tools
