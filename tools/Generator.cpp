// Level generator: covers the board with space-filling paths (many short ones joined while the
// answer stays unique, or on big plain boards long ones repaired where a second answer differs)
// until the solver proves one answer and the level looks designed.
#include "Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CoverBoard.h"
#include "FrontierSolver.h"
#include "LevelSolver.h"

namespace lumo::pathgrid::tools {

namespace {

constexpr int kPlayable = static_cast<int>(CellKind::Playable);
constexpr int kBlock = static_cast<int>(CellKind::Block);
constexpr int kBlank = static_cast<int>(CellKind::Blank);
constexpr int kTransfers = 40;
constexpr int kMergeTries = 12;
constexpr int kTouchWeight = 64;
// Long-line builder: plain boards of this many cells or more are built near the line count they
// need and then repaired, since merging many short lines stalls far above it there. Smaller and
// shaped boards keep the short lines: joined, they wind more freely, where long lines built at
// once lie in layers round the walls.
constexpr int kLongLineArea = 13 * 13;
constexpr uint64_t kProbeStates = 5000;     // per sweep direction, to see which one runs cheapest
constexpr uint64_t kCountStates = 1500000;  // a count that needs more is too loose to repair
// Candidates with more answers are dropped: repairing them costs more counts than fresh ones.
// With this few, every answer is listed, so where they differ does not hang on which the solver
// happens to find.
constexpr uint64_t kRepairable = 8;
constexpr int kRepairCounts = 24;  // counts spent repairing one candidate

}  // namespace

const std::vector<std::string>& Generator::Shapes() {
  static const std::vector<std::string> shapes = {"rect", "blocks", "holes", "notched", "ring"};
  return shapes;
}

bool Generator::IsShape(const std::string& name) {
  const auto& shapes = Shapes();
  return std::find(shapes.begin(), shapes.end(), name) != shapes.end();
}

Generator::Generator(const GeneratorOptions& options) : options_(options), rng_(options.seed) {
  const int cells = options.rows * options.cols;
  const int byArea = std::max(5, static_cast<int>(std::lround(std::sqrt(cells) * 0.9)));
  minLines_ = options.minLines > 0 ? options.minLines : std::min(byArea, 14);
  maxLines_ = options.maxLines > 0 ? options.maxLines : std::min({16, minLines_ + 3, std::max(5, cells / 4)});
  maxLines_ = std::max(maxLines_, minLines_);
}

bool Generator::Adjacent(int a, int b) const {
  const int ra = a / options_.cols, ca = a % options_.cols;
  const int rb = b / options_.cols, cb = b % options_.cols;
  return std::abs(ra - rb) + std::abs(ca - cb) == 1;
}

bool Generator::Connected(const std::vector<int>& cells) const {
  const int rows = options_.rows, cols = options_.cols;
  int first = -1, total = 0;
  for (int i = 0; i < rows * cols; ++i)
    if (cells[i] == kPlayable) {
      ++total;
      if (first < 0) first = i;
    }
  if (first < 0) return false;
  std::vector<char> seen(cells.size(), 0);
  std::vector<int> queue = {first};
  seen[first] = 1;
  for (size_t i = 0; i < queue.size(); ++i) {
    const int r = queue[i] / cols, c = queue[i] % cols;
    const int nr[4] = {r - 1, r, r + 1, r}, nc[4] = {c, c + 1, c, c - 1};
    for (int d = 0; d < 4; ++d) {
      if (nr[d] < 0 || nr[d] >= rows || nc[d] < 0 || nc[d] >= cols) continue;
      const int q = nr[d] * cols + nc[d];
      if (cells[q] == kPlayable && !seen[q]) {
        seen[q] = 1;
        queue.push_back(q);
      }
    }
  }
  return static_cast<int>(queue.size()) == total;
}

// Board outline for one candidate. Obstacles keep the playable cells in one piece.
std::vector<int> Generator::MakeCells() {
  const int rows = options_.rows, cols = options_.cols;
  std::vector<int> cells(rows * cols, kPlayable);
  const std::string& shape = options_.shape;
  for (int tries = 0; tries < 50; ++tries) {
    std::fill(cells.begin(), cells.end(), kPlayable);
    if (shape == "blocks") {
      const int count = std::max(2, rows * cols / rng_.Between(12, 18));
      for (int i = 0; i < count; ++i) cells[rng_.Below(rows * cols)] = kBlock;
    } else if (shape == "holes") {
      const int count = std::max(1, rows * cols / 40);
      for (int i = 0; i < count; ++i) {
        const int h = rng_.Between(1, 2), w = rng_.Between(1, 2);
        if (rows < h + 2 || cols < w + 2) continue;
        const int r = rng_.Between(1, rows - h - 1), c = rng_.Between(1, cols - w - 1);
        for (int dr = 0; dr < h; ++dr)
          for (int dc = 0; dc < w; ++dc) cells[(r + dr) * cols + c + dc] = kBlank;
      }
    } else if (shape == "notched") {
      // Cut rectangles out of the corners and the middle of the edges.
      const int count = rng_.Between(2, 4);
      for (int i = 0; i < count; ++i) {
        const int h = rng_.Between(1, std::max(1, rows / 4)), w = rng_.Between(1, std::max(1, cols / 4));
        const int spot = rng_.Below(8);
        int r = 0, c = 0;
        switch (spot) {
          case 0:
            r = 0;
            c = 0;
            break;
          case 1:
            r = 0;
            c = cols - w;
            break;
          case 2:
            r = rows - h;
            c = 0;
            break;
          case 3:
            r = rows - h;
            c = cols - w;
            break;
          case 4:
            r = 0;
            c = (cols - w) / 2;
            break;
          case 5:
            r = rows - h;
            c = (cols - w) / 2;
            break;
          case 6:
            r = (rows - h) / 2;
            c = 0;
            break;
          default:
            r = (rows - h) / 2;
            c = cols - w;
            break;
        }
        for (int dr = 0; dr < h; ++dr)
          for (int dc = 0; dc < w; ++dc) cells[(r + dr) * cols + c + dc] = kBlank;
      }
    } else if (shape == "ring") {
      // A frame three or four cells wide around a blank middle.
      const int width = rng_.Between(3, 4);
      for (int r = width; r < rows - width; ++r)
        for (int c = width; c < cols - width; ++c) cells[r * cols + c] = kBlank;
    }
    if (Connected(cells)) return cells;
  }
  std::fill(cells.begin(), cells.end(), kPlayable);
  return cells;
}

// The free neighbours of `tip` that line `line` may step to: no 2 x 2 pool of its colour, and no
// cell next to a cell of its own other than the tip, where it could take a shortcut.
int Generator::Steps(const CoverBoard& board, int line, int tip, int* out) const {
  int nb[4], n = 0;
  const int k = board.Neighbours(tip, nb);
  for (int i = 0; i < k; ++i)
    if (board.Free(nb[i]) && !MakesPool(board.Colour(), nb[i], line) && !TouchesOwn(board.Colour(), nb[i], line, tip))
      out[n++] = nb[i];
  return n;
}

// Space-filling random paths: each starts at the most cornered free cell and keeps stepping to
// the free neighbour with the fewest free neighbours, which hugs walls and other lines and
// leaves few isolated cells behind.
bool Generator::Cover(const std::vector<int>& cells, Paths& paths) {
  CoverBoard board(options_.rows, options_.cols, cells);
  paths.clear();
  while (board.Remaining() > 0) {
    const int start = board.MostCornered(rng_);
    const int line = static_cast<int>(paths.size());
    std::vector<int> path = {start};
    board.Take(start, line);
    const int length = rng_.Between(options_.minPathCells, options_.minPathCells + 2);
    while (static_cast<int>(path.size()) < length) {
      int cand[4];
      const int n = Steps(board, line, path.back(), cand);
      if (n == 0) break;
      const int next = rng_.Chance(80) ? board.LeastFree(cand, n, rng_) : cand[rng_.Below(n)];
      path.push_back(next);
      board.Take(next, line);
    }
    paths.push_back(std::move(path));
  }
  return MergeShort(paths);
}

bool Generator::MergeShort(Paths& paths) {
  for (;;) {
    int shortIndex = -1;
    for (int i = 0; i < static_cast<int>(paths.size()); ++i)
      if (static_cast<int>(paths[i].size()) < options_.minPathCells) shortIndex = i;
    if (shortIndex < 0) return true;
    // Join the short line to any line touching one of its ends.
    bool merged = false;
    std::vector<int>& s = paths[shortIndex];
    for (int other = 0; other < static_cast<int>(paths.size()) && !merged; ++other) {
      if (other == shortIndex) continue;
      for (int es = 0; es < 2 && !merged; ++es) {
        for (int eo = 0; eo < 2 && !merged; ++eo) {
          const int ps = es ? s.back() : s.front();
          const int po = eo ? paths[other].back() : paths[other].front();
          if (!Adjacent(ps, po)) continue;
          std::vector<int> a = paths[other], b = s;
          if (eo == 0) std::reverse(a.begin(), a.end());
          if (es == 1) std::reverse(b.begin(), b.end());
          a.insert(a.end(), b.begin(), b.end());
          paths[other] = std::move(a);
          paths.erase(paths.begin() + shortIndex);
          merged = true;
        }
      }
    }
    if (!merged) return false;
  }
}

Puzzle Generator::Build(const std::vector<int>& cells, const Paths& paths) const {
  Puzzle puzzle;
  puzzle.rows = options_.rows;
  puzzle.cols = options_.cols;
  puzzle.cells = cells;
  for (const auto& path : paths) puzzle.lines.push_back(PuzzleLine{path.front(), path.back(), path});
  return puzzle;
}

// Two opposite turns one cell apart make a stair step: a wiggle a designer would not draw.
int Generator::StairSteps(const std::vector<int>& path) {
  int steps = 0;
  for (size_t k = 2; k + 1 < path.size(); ++k) {
    const int d0 = path[k - 1] - path[k - 2], d1 = path[k] - path[k - 1], d2 = path[k + 1] - path[k];
    if (d0 == d2 && d1 != d0) ++steps;
  }
  return steps;
}

int Generator::StairLimit(const std::vector<int>& path) { return 1 + static_cast<int>(path.size()) / 12; }

// Looks designed: no 2 x 2 pool of one colour, no line that staircases, lengths that vary, no
// line far longer than the others.
bool Generator::Acceptable(const Puzzle& puzzle) const {
  const int cols = puzzle.cols;
  std::vector<int> colour(puzzle.cells.size(), -1);
  size_t shortest = puzzle.cells.size(), longest = 0;
  for (int i = 0; i < static_cast<int>(puzzle.lines.size()); ++i) {
    const auto& path = puzzle.lines[i].path;
    if (static_cast<int>(path.size()) < options_.minPathCells) return false;
    shortest = std::min(shortest, path.size());
    longest = std::max(longest, path.size());
    for (int p : path) colour[p] = i;
    if (StairSteps(path) > StairLimit(path)) return false;
  }
  for (int r = 0; r + 1 < puzzle.rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      const int p = r * cols + c;
      if (colour[p] >= 0 && colour[p] == colour[p + 1] && colour[p] == colour[p + cols] &&
          colour[p] == colour[p + cols + 1])
        return false;
    }
  // No line longer than twice the mean of the fewest lines, as when lines are joined: giant
  // spirals look generated.
  const size_t playable = static_cast<size_t>(puzzle.PlayableCount());
  if (longest * static_cast<size_t>(minLines_) > 2 * playable) return false;
  return puzzle.lines.size() < 3 || longest >= shortest + 2;
}

bool Generator::IsUnique(const std::vector<int>& cells, const Paths& paths) { return IsUnique(Build(cells, paths)); }

bool Generator::IsUnique(const Puzzle& puzzle) {
  const SolveResult result = LevelSolver::Solve(puzzle, 2, options_.nodeBudget, kProofStates);
  ++stats_.candidates;
  stats_.nodes += result.nodes;
  stats_.states += result.states;
  if (result.aborted) ++stats_.aborted;
  if (result.count == 1) ++stats_.unique;
  if (result.count > 1) ++stats_.multiple;
  return !result.aborted && result.count == 1;
}

// Whether `cell`, coloured `line`, would complete a 2 x 2 square of that colour.
bool Generator::MakesPool(const std::vector<int>& colour, int cell, int line) const {
  const int rows = options_.rows, cols = options_.cols;
  const int r = cell / cols, c = cell % cols;
  for (int dr = -1; dr <= 0; ++dr)
    for (int dc = -1; dc <= 0; ++dc) {
      const int r0 = r + dr, c0 = c + dc;
      if (r0 < 0 || c0 < 0 || r0 + 1 >= rows || c0 + 1 >= cols) continue;
      int same = 0;
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
          const int q = (r0 + i) * cols + c0 + j;
          same += q == cell || colour[q] == line;
        }
      if (same == 4) return true;
    }
  return false;
}

// Whether `cell` would sit next to a cell of `line` other than `tip`, the cell it continues from.
bool Generator::TouchesOwn(const std::vector<int>& colour, int cell, int line, int tip) const {
  const int r = cell / options_.cols, c = cell % options_.cols;
  const int nr[4] = {r - 1, r, r + 1, r}, nc[4] = {c, c + 1, c, c - 1};
  for (int d = 0; d < 4; ++d) {
    if (!options_.InBoundsFor(nr[d], nc[d])) continue;
    const int q = nr[d] * options_.cols + nc[d];
    if (q != tip && colour[q] == line) return true;
  }
  return false;
}

// Joins two lines whose ends touch, trying pairs (shorter ones first, with some chance) until one
// keeps the answer unique; false when none does.
bool Generator::MergeKeepingUnique(const std::vector<int>& cells, Paths& paths) {
  struct Pair {
    int a, b, ea, eb, weight;
  };
  const int n = static_cast<int>(paths.size());
  std::vector<int> colour(cells.size(), -1);
  for (int i = 0; i < n; ++i)
    for (int p : paths[i]) colour[p] = i;
  // Where a joined line would touch itself it could take a shortcut or a detour: such joins
  // rarely keep one answer, so they are tried last.
  auto touches = [&](int a, int b) {
    int count = 0;
    for (int p : paths[b]) {
      const int r = p / options_.cols, c = p % options_.cols;
      if (r > 0) count += colour[p - options_.cols] == a;
      if (r + 1 < options_.rows) count += colour[p + options_.cols] == a;
      if (c > 0) count += colour[p - 1] == a;
      if (c + 1 < options_.cols) count += colour[p + 1] == a;
    }
    return count - 1;
  };
  std::vector<Pair> pairs;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int ea = 0; ea < 2; ++ea)
        for (int eb = 0; eb < 2; ++eb) {
          const int pa = ea ? paths[a].back() : paths[a].front();
          const int pb = eb ? paths[b].back() : paths[b].front();
          if (!Adjacent(pa, pb)) continue;
          const int length = static_cast<int>(paths[a].size() + paths[b].size());
          pairs.push_back(Pair{a, b, ea, eb, touches(a, b) * kTouchWeight + length + rng_.Below(length + 4)});
        }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.weight < y.weight; });
  int playable = 0;
  for (int kind : cells) playable += kind == kPlayable;
  int tried = 0;
  for (const Pair& pair : pairs) {
    if (tried >= kMergeTries) break;
    std::vector<int> a = paths[pair.a], b = paths[pair.b];
    if (pair.ea == 0) std::reverse(a.begin(), a.end());
    if (pair.eb == 1) std::reverse(b.begin(), b.end());
    bool pool = false;
    for (int p : b) pool = pool || MakesPool(colour, p, pair.a);
    if (pool) continue;
    a.insert(a.end(), b.begin(), b.end());
    // No line longer than twice the mean of the fewest lines: giant spirals look generated.
    if (StairSteps(a) > StairLimit(a) || static_cast<int>(a.size()) * minLines_ > 2 * playable) continue;
    ++tried;
    Paths merged = paths;
    merged[pair.a] = std::move(a);
    merged.erase(merged.begin() + pair.b);
    if (IsUnique(cells, merged)) {
      paths = std::move(merged);
      return true;
    }
  }
  return false;
}

// Moves a piece of one line onto the end of another that touches it: the line count stays, but
// the ends move, which opens new pairs of touching ends for MergeKeepingUnique.
bool Generator::TransferKeepingUnique(const std::vector<int>& cells, Paths& paths) {
  const int n = static_cast<int>(paths.size());
  std::vector<int> lineOf(cells.size(), -1), position(cells.size(), -1);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < static_cast<int>(paths[i].size()); ++k) {
      lineOf[paths[i][k]] = i;
      position[paths[i][k]] = k;
    }
  const int minCells = options_.minPathCells;
  for (int tries = 0; tries < kMergeTries; ++tries) {
    const int a = rng_.Below(n);
    const int end = rng_.Below(2);
    std::vector<int> head = paths[a];
    if (end == 0) std::reverse(head.begin(), head.end());
    const int tip = head.back();
    const int r = tip / options_.cols, c = tip % options_.cols;
    const int nr[4] = {r - 1, r, r + 1, r}, nc[4] = {c, c + 1, c, c - 1};
    const int d = rng_.Below(4);
    if (!options_.InBoundsFor(nr[d], nc[d])) continue;
    const int x = nr[d] * options_.cols + nc[d];
    const int b = lineOf[x];
    if (b < 0 || b == a) continue;
    const std::vector<int>& other = paths[b];
    const int k = position[x], m = static_cast<int>(other.size());
    if (k == 0 || k == m - 1) continue;
    std::vector<int> piece, rest;
    if (rng_.Below(2) == 0) {
      piece.assign(other.rbegin() + (m - 1 - k), other.rend());  // x back to the front dot
      rest.assign(other.begin() + k + 1, other.end());
    } else {
      piece.assign(other.begin() + k, other.end());
      rest.assign(other.begin(), other.begin() + k);
    }
    if (static_cast<int>(rest.size()) < minCells) continue;
    head.insert(head.end(), piece.begin(), piece.end());
    if (StairSteps(head) > StairLimit(head)) continue;
    Paths moved = paths;
    moved[a] = std::move(head);
    moved[b] = std::move(rest);
    std::vector<int> colour(cells.size(), -1);
    for (int i = 0; i < n; ++i)
      for (int p : moved[i]) colour[p] = i;
    bool pool = false;
    for (int p : piece) pool = pool || MakesPool(colour, p, a);
    if (pool) continue;
    if (IsUnique(cells, moved)) {
      paths = std::move(moved);
      return true;
    }
  }
  return false;
}

bool Generator::UsesLongLines() const {
  return options_.shape == "rect" && options_.rows * options_.cols >= kLongLineArea &&
         std::min(options_.rows, options_.cols) <= FrontierSolver::kMaxWidth;
}

// Long lines that hug the walls and the lines before them: each starts in the most cornered free
// cell and always steps to the free neighbour with the fewest free neighbours (a random step
// anywhere costs far more answers than it adds variety), stopping near its drawn length where it
// leaves no pocket too small for a line behind it.
bool Generator::Grow(const std::vector<int>& cells, int target, Paths& paths) {
  CoverBoard board(options_.rows, options_.cols, cells);
  paths.clear();
  const double mean = static_cast<double>(board.Remaining()) / target;
  // One line at a time lays the board in layers; two at once wind round each other.
  const int together = rng_.Between(1, 2);
  std::vector<int> active, lengths;
  while (board.Remaining() > 0 || !active.empty()) {
    while (static_cast<int>(active.size()) < together && board.Remaining() > 0) {
      const int start = board.MostCornered(rng_);
      const int line = static_cast<int>(paths.size());
      paths.push_back({start});
      board.Take(start, line);
      lengths.push_back(
          std::max(options_.minPathCells, static_cast<int>(std::lround(mean * (0.5 + rng_.Below(1000) / 1000.0)))));
      active.push_back(line);
    }
    // Lines growing together take a step each in turn.
    for (size_t i = 0; i < active.size();) {
      const int line = active[i];
      std::vector<int>& path = paths[line];
      bool done =
          static_cast<int>(path.size()) >= lengths[line] && !board.PocketNear(path.back(), options_.minPathCells);
      if (!done) {
        int cand[4];
        const int n = Steps(board, line, path.back(), cand);
        done = n == 0;
        if (!done) {
          const int next = board.LeastFree(cand, n, rng_);
          path.push_back(next);
          board.Take(next, line);
        }
      }
      if (done)
        active.erase(active.begin() + static_cast<long>(i));
      else
        ++i;
    }
  }
  return MergeShort(paths);
}

// The sweep direction that has got furthest after a short probe of each: costs differ tenfold
// between them, and the count is the same whichever runs.
int Generator::CheapestOrientation(const Puzzle& puzzle) {
  const int orientations = puzzle.rows == puzzle.cols ? 8 : 4;
  int best = 0, bestSteps = -1;
  for (int o = 0; o < orientations; ++o) {
    FrontierSolver probe(puzzle, o);
    if (!probe.Fits()) return 0;
    probe.Begin(1);
    int steps = 0;
    while (!probe.Finished() && probe.States() < kProbeStates) {
      probe.Advance();
      ++steps;
    }
    stats_.states += probe.States();
    if (probe.Finished()) steps = 1 << 20;
    if (steps > bestSteps) {
      bestSteps = steps;
      best = o;
    }
  }
  return best;
}

// The exact number of answers, saturating at `cap`; 0 when the sweep gives up.
uint64_t Generator::CountSolutions(const Puzzle& puzzle, uint64_t cap, int orientation) {
  FrontierSolver sweep(puzzle, orientation);
  const FrontierSolver::CountResult result = sweep.Count(cap, kCountStates);
  ++stats_.counts;
  stats_.states += result.states;
  return result.aborted ? 0 : result.count;
}

// Whether the lines listed in `changed` still look designed: long enough, no 2 x 2 pool, no cell
// next to a cell of its own line other than its neighbours along it, few stair steps.
bool Generator::Tidy(const std::vector<int>& cells, const Paths& paths, const std::vector<int>& changed) const {
  std::vector<int> colour(cells.size(), -1), position(cells.size(), -1);
  for (int i = 0; i < static_cast<int>(paths.size()); ++i)
    for (int k = 0; k < static_cast<int>(paths[i].size()); ++k) {
      colour[paths[i][k]] = i;
      position[paths[i][k]] = k;
    }
  const int rows = options_.rows, cols = options_.cols;
  for (int line : changed) {
    const std::vector<int>& path = paths[line];
    if (static_cast<int>(path.size()) < options_.minPathCells || StairSteps(path) > StairLimit(path)) return false;
    for (int k = 0; k < static_cast<int>(path.size()); ++k) {
      const int p = path[k], r = p / cols, c = p % cols;
      const int nr[4] = {r - 1, r, r + 1, r}, nc[4] = {c, c + 1, c, c - 1};
      for (int d = 0; d < 4; ++d) {
        if (nr[d] < 0 || nr[d] >= rows || nc[d] < 0 || nc[d] >= cols) continue;
        const int q = nr[d] * cols + nc[d];
        if (colour[q] == line && std::abs(position[q] - k) != 1) return false;
      }
      if (r + 1 < rows && c + 1 < cols && colour[p + 1] == line && colour[p + cols] == line &&
          colour[p + cols + 1] == line)
        return false;
    }
  }
  return true;
}

// Every way a line whose end touches another line can take that line's cells from the touching
// cell to one of its ends, in random order; with `near`, only where the end or the touched cell
// is marked.
std::vector<Generator::PieceMove> Generator::PieceMoves(const Paths& paths, const std::vector<char>* near) {
  const int n = static_cast<int>(paths.size());
  std::vector<int> owner(options_.rows * options_.cols, -1), position(owner.size(), -1);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < static_cast<int>(paths[i].size()); ++k) {
      owner[paths[i][k]] = i;
      position[paths[i][k]] = k;
    }
  std::vector<PieceMove> moves;
  for (int a = 0; a < n; ++a)
    for (int end = 0; end < 2; ++end) {
      const int tip = end ? paths[a].back() : paths[a].front();
      const int r = tip / options_.cols, c = tip % options_.cols;
      const int nr[4] = {r - 1, r, r + 1, r}, nc[4] = {c, c + 1, c, c - 1};
      for (int d = 0; d < 4; ++d) {
        if (!options_.InBoundsFor(nr[d], nc[d])) continue;
        const int x = nr[d] * options_.cols + nc[d];
        const int b = owner[x];
        if (b < 0 || b == a || (near && !((*near)[tip] || (*near)[x]))) continue;
        const int k = position[x], m = static_cast<int>(paths[b].size());
        if (k > 0) moves.push_back(PieceMove{a, end, b, k, true});
        if (k < m - 1) moves.push_back(PieceMove{a, end, b, k, false});
      }
    }
  for (size_t i = moves.size(); i > 1; --i) std::swap(moves[i - 1], moves[rng_.Below(static_cast<int>(i))]);
  return moves;
}

// `paths` after `move` into `moved`; false when a line would grow past `longest` cells, shrink
// below the shortest, or stop looking tidy.
bool Generator::Apply(const std::vector<int>& cells, const Paths& paths, const PieceMove& move, int longest,
                      Paths& moved) const {
  std::vector<int> head = paths[move.a];
  if (move.end == 0) std::reverse(head.begin(), head.end());
  const std::vector<int>& other = paths[move.b];
  std::vector<int> rest;
  if (move.towardFront) {
    // The touched cell back to the front dot; the line keeps what lies after it.
    head.insert(head.end(), other.rend() - 1 - move.k, other.rend());
    rest.assign(other.begin() + move.k + 1, other.end());
  } else {
    head.insert(head.end(), other.begin() + move.k, other.end());
    rest.assign(other.begin(), other.begin() + move.k);
  }
  if (static_cast<int>(head.size()) > longest || static_cast<int>(rest.size()) < options_.minPathCells) return false;
  moved = paths;
  moved[move.a] = std::move(head);
  moved[move.b] = std::move(rest);
  return Tidy(cells, moved, {move.a, move.b});
}

// Lowers the number of answers to one by moving pieces between lines where the intended answer
// and another differ: a line whose end touches another line takes that line's cells from the
// touching cell to one of its ends. A move is kept when the exact count drops.
bool Generator::Repair(const std::vector<int>& cells, Paths& paths, uint64_t& count, int& orientation) {
  const int n = static_cast<int>(paths.size());
  int playable = 0;
  for (int kind : cells) playable += kind == kPlayable;
  const int longest = 2 * playable / static_cast<int>(paths.size());
  int spent = 0;
  while (count > 1) {
    FrontierSolver sweep(Build(cells, paths), orientation);
    const SolveResult all = sweep.Solve(static_cast<int>(count), kCountStates);
    if (all.aborted || static_cast<uint64_t>(all.count) != count) return false;
    // Cells where some answer differs from the intended one: owner or a neighbour along the line.
    std::vector<int> owner(cells.size(), -1), next(cells.size(), -1), prev(cells.size(), -1);
    for (int i = 0; i < n; ++i)
      for (size_t k = 0; k < paths[i].size(); ++k) {
        owner[paths[i][k]] = i;
        next[paths[i][k]] = k + 1 < paths[i].size() ? paths[i][k + 1] : -1;
        prev[paths[i][k]] = k > 0 ? paths[i][k - 1] : -1;
      }
    std::vector<char> differs(cells.size(), 0);
    bool same = true;
    for (const Solution& solution : all.solutions) {
      bool ours = true;
      for (int i = 0; i < n && ours; ++i) ours = solution[i] == paths[i];
      if (ours) continue;
      same = false;
      for (int i = 0; i < n; ++i)
        for (size_t k = 0; k < solution[i].size(); ++k) {
          const int p = solution[i][k];
          const int after = k + 1 < solution[i].size() ? solution[i][k + 1] : -1;
          const int before = k > 0 ? solution[i][k - 1] : -1;
          if (owner[p] != i || !((after == next[p] && before == prev[p]) || (after == prev[p] && before == next[p])))
            differs[p] = 1;
        }
    }
    if (same) return false;
    std::vector<PieceMove> moves = PieceMoves(paths, &differs);
    bool improved = false;
    for (const PieceMove& move : moves) {
      if (spent >= kRepairCounts) return false;
      Paths moved;
      if (!Apply(cells, paths, move, longest, moved)) continue;
      ++spent;
      ++stats_.moves;
      const Puzzle candidate = Build(cells, moved);
      const int turn = CheapestOrientation(candidate);
      const uint64_t after = CountSolutions(candidate, count, turn);
      if (after >= 1 && after < count) {
        paths = std::move(moved);
        count = after;
        orientation = turn;
        improved = true;
        break;
      }
    }
    if (!improved) return false;
  }
  return count == 1;
}

std::optional<Puzzle> Generator::NextLong(const std::vector<int>& cells) {
  Paths paths;
  // The last lines fill leftover pockets, so a board ends with about three more than drawn.
  const int target = std::max(2, rng_.Between(minLines_, maxLines_) - 3);
  if (!Grow(cells, target, paths)) return std::nullopt;
  ++stats_.grown;
  const int lines = static_cast<int>(paths.size());
  if (lines < minLines_ || lines > maxLines_) return std::nullopt;
  if (!Acceptable(Build(cells, paths))) {
    ++stats_.rejected;
    return std::nullopt;
  }
  const Puzzle candidate = Build(cells, paths);
  int orientation = CheapestOrientation(candidate);
  uint64_t count = CountSolutions(candidate, kRepairable + 1, orientation);
  if (count == 0 || count > kRepairable) return std::nullopt;
  if (count > 1) {
    if (!Repair(cells, paths, count, orientation)) {
      ++stats_.repairFailed;
      return std::nullopt;
    }
    ++stats_.repaired;
  }
  Puzzle puzzle = Build(cells, paths);
  // The proof is the level tool's check on the board as returned, within less than check's own
  // budget, so that every level written passes check.
  const bool unique = Acceptable(puzzle) && IsUnique(puzzle);
  if (!unique) return std::nullopt;
  return puzzle;
}

std::optional<Puzzle> Generator::Next(int maxAttempts) {
  for (int attempt = 0; attempt < maxAttempts; ++attempt) {
    ++attempts_;
    const std::vector<int> cells = MakeCells();
    if (UsesLongLines()) {
      if (std::optional<Puzzle> puzzle = NextLong(cells)) return puzzle;
      continue;
    }
    Paths paths;
    // Many short lines nearly always have one answer; joining lines while the answer stays
    // unique then brings the count down to the target.
    if (!Cover(cells, paths) || !IsUnique(cells, paths)) continue;
    const int target = rng_.Between(minLines_, maxLines_);
    for (int transfers = 0; static_cast<int>(paths.size()) > target;) {
      if (MergeKeepingUnique(cells, paths)) continue;
      if (transfers++ >= kTransfers || !TransferKeepingUnique(cells, paths)) break;
    }
    if (static_cast<int>(paths.size()) > maxLines_) {
      ++stats_.repairFailed;
      continue;
    }
    Puzzle puzzle = Build(cells, paths);
    if (Acceptable(puzzle)) return puzzle;
    ++stats_.rejected;
  }
  return std::nullopt;
}

}  // namespace lumo::pathgrid::tools
