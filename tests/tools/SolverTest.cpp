// The solvers (path search, frontier sweep in every orientation, and LevelSolver that picks
// between them) against hand-made boards and against plain enumeration on random small boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "tools/Deducer.h"
#include "tools/FrontierSolver.h"
#include "tools/LevelSolver.h"
#include "tools/Puzzle.h"
#include "tools/Rng.h"
#include "tools/Solver.h"

namespace lumo::test {
using namespace lumo::pathgrid::tools;
namespace {

// Rows of characters: '.' playable, '#' block, ' ' blank, letters are end dots (two per letter).
Puzzle Board(const std::vector<std::string>& rows) {
  Puzzle p;
  p.rows = static_cast<int>(rows.size());
  p.cols = static_cast<int>(rows[0].size());
  std::vector<int> first(26, -1);
  for (int r = 0; r < p.rows; ++r)
    for (int c = 0; c < p.cols; ++c) {
      const char ch = rows[r][c];
      p.cells.push_back(ch == '#' ? 1 : ch == ' ' ? 2 : 0);
      if (ch >= 'a' && ch <= 'z') {
        const int letter = ch - 'a';
        if (first[letter] < 0) {
          first[letter] = p.Index(r, c);
        } else {
          if (static_cast<int>(p.lines.size()) <= letter) p.lines.resize(letter + 1);
          p.lines[letter] = PuzzleLine{first[letter], p.Index(r, c), {}};
        }
      }
    }
  return p;
}

// Every solution, by trying every simple path for each line in turn.
int CountByEnumeration(const Puzzle& p, int limit) {
  std::vector<int> used(p.cells.size(), 0);
  for (const PuzzleLine& line : p.lines) used[line.endA] = used[line.endB] = 1;
  int count = 0;
  std::function<void(size_t)> nextLine;
  std::function<void(size_t, int)> walk = [&](size_t line, int at) {
    if (count >= limit) return;
    const int r = p.Row(at), c = p.Col(at);
    const int nr[4] = {r - 1, r, r + 1, r}, nc[4] = {c, c + 1, c, c - 1};
    for (int d = 0; d < 4; ++d) {
      if (!p.InBounds(nr[d], nc[d])) continue;
      const int q = p.Index(nr[d], nc[d]);
      if (q == p.lines[line].endB) {
        nextLine(line + 1);
      } else if (p.IsPlayable(q) && !used[q]) {
        used[q] = 1;
        walk(line, q);
        used[q] = 0;
      }
    }
  };
  nextLine = [&](size_t line) {
    if (line == p.lines.size()) {
      for (size_t i = 0; i < p.cells.size(); ++i)
        if (p.IsPlayable(static_cast<int>(i)) && !used[i]) return;
      ++count;
      return;
    }
    walk(line, p.lines[line].endA);
  };
  nextLine(0);
  return count;
}

// Whether `s` joins every line's end dots by an orthogonal path and covers each playable cell once.
::testing::AssertionResult Solves(const Puzzle& p, const Solution& s) {
  if (s.size() != p.lines.size()) return ::testing::AssertionFailure() << "wrong number of paths";
  std::vector<int> covered(p.cells.size(), 0);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].empty() || s[i].front() != p.lines[i].endA || s[i].back() != p.lines[i].endB)
      return ::testing::AssertionFailure() << "line " << i << " does not run from its first dot to its second";
    for (size_t k = 0; k < s[i].size(); ++k) {
      if (!p.IsPlayable(s[i][k]) || ++covered[s[i][k]] > 1)
        return ::testing::AssertionFailure() << "line " << i << " enters cell " << s[i][k] << " wrongly";
      if (k && std::abs(p.Row(s[i][k]) - p.Row(s[i][k - 1])) + std::abs(p.Col(s[i][k]) - p.Col(s[i][k - 1])) != 1)
        return ::testing::AssertionFailure() << "line " << i << " jumps";
    }
  }
  for (size_t i = 0; i < p.cells.size(); ++i)
    if (p.IsPlayable(static_cast<int>(i)) && !covered[i])
      return ::testing::AssertionFailure() << "cell " << i << " uncovered";
  return ::testing::AssertionSuccess();
}

// Solutions rebuilt from a sweep's back pointers are different boards, not one board twice.
bool Distinct(const std::vector<Solution>& solutions) {
  for (size_t i = 0; i < solutions.size(); ++i)
    for (size_t k = i + 1; k < solutions.size(); ++k)
      if (solutions[i] == solutions[k]) return false;
  return true;
}

// Every solver under test on one board: the path search, the frontier sweep in each of its eight
// orientations, and LevelSolver.
std::vector<std::pair<std::string, SolveResult>> SolveAll(const Puzzle& p, int limit) {
  std::vector<std::pair<std::string, SolveResult>> all;
  all.emplace_back("path search", Solver(p).Solve(limit));
  for (int orientation = 0; orientation < 8; ++orientation) {
    FrontierSolver sweep(p, orientation);
    if (sweep.Fits()) all.emplace_back("sweep " + std::to_string(orientation), sweep.Solve(limit));
  }
  all.emplace_back("level solver", LevelSolver::Solve(p, limit));
  return all;
}

// Dots at the ends of a random cover of the board by paths, so that the board has an answer and
// often more than one; false when the cover left a lone cell or needs more lines than a sweep names.
bool RandomCover(Rng& rng, Puzzle& p) {
  const int size = p.rows * p.cols;
  std::vector<int> taken(size, 0);
  for (int start = 0; start < size; ++start) {
    if (!p.IsPlayable(start) || taken[start]) continue;
    std::vector<int> path = {start};
    taken[start] = 1;
    const int length = rng.Between(2, 2 + size / 3);
    while (static_cast<int>(path.size()) < length) {
      const int r = p.Row(path.back()), c = p.Col(path.back());
      const int nr[4] = {r - 1, r, r + 1, r}, nc[4] = {c, c + 1, c, c - 1};
      int options[4], n = 0;
      for (int d = 0; d < 4; ++d)
        if (p.InBounds(nr[d], nc[d]) && p.IsPlayable(p.Index(nr[d], nc[d])) && !taken[p.Index(nr[d], nc[d])])
          options[n++] = p.Index(nr[d], nc[d]);
      if (n == 0) break;
      path.push_back(options[rng.Below(n)]);
      taken[path.back()] = 1;
    }
    if (path.size() < 2) return false;
    p.lines.push_back(PuzzleLine{path.front(), path.back(), {}});
  }
  return !p.lines.empty() && static_cast<int>(p.lines.size()) <= FrontierSolver::kMaxLines;
}

// Whether `s` agrees with everything `known` claims holds in every solution.
::testing::AssertionResult Agrees(const Puzzle& p, const Solution& s, const Solver::Deductions& known) {
  std::vector<int> line(p.cells.size(), -1);
  std::vector<std::pair<int, int>> steps;
  for (size_t i = 0; i < s.size(); ++i)
    for (size_t k = 0; k < s[i].size(); ++k) {
      line[s[i][k]] = static_cast<int>(i);
      if (k) steps.push_back({std::min(s[i][k - 1], s[i][k]), std::max(s[i][k - 1], s[i][k])});
    }
  auto taken = [&](std::pair<int, int> step) {
    if (step.first > step.second) std::swap(step.first, step.second);
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  };
  for (size_t cell = 0; cell < line.size(); ++cell) {
    if (line[cell] < 0) continue;
    if (known.owner[cell] >= 0 && known.owner[cell] != line[cell])
      return ::testing::AssertionFailure() << "cell " << cell << " is not line " << known.owner[cell] << "'s";
    if (!known.allowed.empty() && !(known.allowed[cell] >> line[cell] & 1))
      return ::testing::AssertionFailure() << "line " << line[cell] << " is not allowed on cell " << cell;
  }
  for (const auto& step : known.steps)
    if (!taken(step)) return ::testing::AssertionFailure() << "a known step is not taken";
  for (const auto& step : known.barred)
    if (taken(step)) return ::testing::AssertionFailure() << "a barred step is taken";
  return ::testing::AssertionSuccess();
}

struct Case {
  const char* name;
  std::vector<std::string> rows;
  int solutions;  // capped at 2
};

TEST(Solver, CountsSolutionsOfHandMadeBoards) {
  const Case cases[] = {
      {"straight pair", {"a.a"}, 1},
      {"adjacent dots", {"ab", "ab"}, 1},
      {"a cell no line can reach", {"aa."}, 0},
      {"a 2x3 board walked end to end two ways", {"a..", "a.."}, 1},
      {"corner to corner of a 3x4 board", {"a...", "....", "...a"}, 2},
      {"blocks are never entered", {"a.#", "#.a"}, 1},
      {"a block leaves a dead end", {"a.#", "..a"}, 0},
      {"blank cells need no cover", {"a. ", "a. "}, 1},
      {"dots of one shade cannot fill an even board", {"a...", "....", "....", "...a"}, 0},
      {"crossing lines have no answer", {".a.", "b.b", ".a."}, 0},
      {"a path may run beside itself", {"a...", "###.", "a..."}, 1},
      {"two lines share a square two ways", {"ab..", "....", "ab.."}, 2},
      {"cells only a loop could cover", {"a#..", "a#.."}, 0},
      {"a path round blank cells", {"a a", ". .", "..."}, 1},
      {"a board wider than tall is swept on its side", {"a......a", "b......b"}, 1},
      {"lines meeting head on in a corridor", {"ab.ba"}, 0},
      {"a board in two parts", {"a.a b.b"}, 1},
  };
  for (const Case& c : cases) {
    const Puzzle p = Board(c.rows);
    ASSERT_EQ(std::min(2, CountByEnumeration(p, 2)), c.solutions) << c.name << " (the case itself is wrong)";
    // Alone, the deducer sees through each board without an answer.
    EXPECT_EQ(Deducer(p).Deduce().solvable, c.solutions > 0) << c.name << " by the deducer";
    for (const auto& [solver, result] : SolveAll(p, 2)) {
      EXPECT_EQ(result.count, c.solutions) << c.name << " by " << solver;
      EXPECT_FALSE(result.aborted) << c.name << " by " << solver;
      ASSERT_EQ(result.solutions.size(), static_cast<size_t>(result.count)) << c.name << " by " << solver;
      for (const Solution& s : result.solutions) EXPECT_TRUE(Solves(p, s)) << c.name << " by " << solver;
      if (result.count == 2) EXPECT_NE(result.solutions[0], result.solutions[1]) << c.name << " by " << solver;
    }
  }
}

// The deducer's widest board: 64 lines, each down one column of three cells, so that every middle
// cell starts with every line (bit 63 included) and ends with its column's.
TEST(Solver, DeducerTellsEveryLineOfABoardWithSixtyFourLines) {
  Puzzle p;
  p.rows = 3;
  p.cols = 64;
  p.cells.assign(p.rows * p.cols, 0);
  for (int col = 0; col < p.cols; ++col) p.lines.push_back(PuzzleLine{p.Index(0, col), p.Index(2, col), {}});
  const Solver::Deductions known = Deducer(p).Deduce();
  ASSERT_TRUE(known.solvable);
  for (int col = 0; col < p.cols; ++col) {
    EXPECT_EQ(known.owner[p.Index(1, col)], col);
    EXPECT_EQ(known.allowed[p.Index(1, col)], uint64_t{1} << col);
  }
  EXPECT_EQ(known.steps.size(), 128u);
  EXPECT_EQ(known.barred.size(), 3u * 63);
}

TEST(Solver, ReturnsPathsThatSolveTheBoard) {
  const Puzzle p = Board({"a...", "#..b", "a..b"});
  ASSERT_EQ(CountByEnumeration(p, 2), 1);
  const Solution expected = Solver(p).Solve(2).solutions.at(0);
  EXPECT_TRUE(Solves(p, expected));
  for (const auto& [solver, result] : SolveAll(p, 2)) {
    ASSERT_EQ(result.count, 1) << solver;
    EXPECT_EQ(result.solutions[0], expected) << solver;
  }
}

TEST(Solver, StopsAtTheLimitAndAtTheBudget) {
  const Puzzle open = Board({"a...", "....", "....", "a..."});
  Solver first(open);
  EXPECT_EQ(first.Solve(1).count, 1);
  Solver counted(open);
  EXPECT_EQ(counted.Solve(5).count, std::min(5, CountByEnumeration(open, 5)));
  Solver budgeted(Board({"a.......", "........", "........", "........", "........", "a......."}));
  EXPECT_TRUE(budgeted.Solve(1000000, 3).aborted);
  FrontierSolver sweep(open);
  EXPECT_EQ(sweep.Solve(1).count, 1);
  EXPECT_EQ(sweep.Solve(5).count, std::min(5, CountByEnumeration(open, 5)));
  EXPECT_TRUE(sweep.Solve(2, 3).aborted);
}

// LevelSolver settles easy boards by a short path search, hands the others to the sweep, and
// those to the full path search when the sweep cannot take them or gives up; it gives up itself
// only when all did.
TEST(Solver, LevelSolverFallsBackToThePathSearch) {
  const Puzzle easy = Board({"a...", "###.", "a..."});
  const SolveResult quick = LevelSolver::Solve(easy, 2);
  EXPECT_EQ(quick.count, 1);
  EXPECT_EQ(quick.states, 0u);
  // A 10 x 10 level that costs the path search thousands of branches.
  const Puzzle hard = Board({"a.......cb", "f.......b.", "....d.....", "....j.....", "..i...hg..", "....fi....",
                             ".cj...h...", "......g.a.", "..........", "e..e.....d"});
  const int expected = 1;
  const SolveResult swept = LevelSolver::Solve(hard, 2);
  EXPECT_EQ(swept.count, expected);
  EXPECT_GT(swept.states, 0u);
  EXPECT_EQ(swept.nodes, 0u);
  const SolveResult searched = LevelSolver::Solve(hard, 2, 0, 3);
  EXPECT_EQ(searched.count, expected);
  EXPECT_FALSE(searched.aborted);
  EXPECT_GT(searched.nodes, 0u);
  EXPECT_TRUE(LevelSolver::Solve(hard, 2, 3, 3).aborted);
  // Both sides longer than the sweep's widest frontier: only the path search can take it.
  const int side = FrontierSolver::kMaxWidth + 1;
  std::vector<std::string> rows(side, std::string(side, '#'));
  rows[0] = "a" + std::string(side - 2, '.') + "a";
  const Puzzle wide = Board(rows);
  EXPECT_FALSE(FrontierSolver(wide).Fits());
  const SolveResult corridor = LevelSolver::Solve(wide, 2);
  EXPECT_EQ(corridor.count, 1);
  EXPECT_EQ(corridor.states, 0u);
}

// The pruning (forced moves, dead ends, regions, cut cells, checkerboard counts, the table of
// dead ends; for the sweep, crossing lines) must never lose a solution: compare with plain
// enumeration on many random small boards.
TEST(Solver, AgreesWithEnumerationOnRandomBoards) {
  Rng rng(2024);
  int unique = 0, multiple = 0, none = 0;
  for (int round = 0; round < 1500; ++round) {
    Puzzle p;
    p.rows = rng.Between(2, 5);
    p.cols = rng.Between(2, 5);
    const int size = p.rows * p.cols;
    p.cells.assign(size, 0);
    for (int& kind : p.cells)
      if (rng.Chance(10)) kind = rng.Between(1, 2);
    std::vector<int> cellsFree;
    for (int i = 0; i < size; ++i)
      if (p.IsPlayable(i)) cellsFree.push_back(i);
    const int lines = rng.Between(1, 4);
    if (static_cast<int>(cellsFree.size()) < 2 * lines) continue;
    for (int i = 0; i < 2 * lines; ++i)
      std::swap(cellsFree[i], cellsFree[i + rng.Below(static_cast<int>(cellsFree.size()) - i)]);
    for (int i = 0; i < lines; ++i) p.lines.push_back(PuzzleLine{cellsFree[2 * i], cellsFree[2 * i + 1], {}});
    const int expected = CountByEnumeration(p, 3);
    Solver solver(p);
    const SolveResult result = solver.Solve(3);
    ASSERT_EQ(result.count, expected) << "round " << round;
    FrontierSolver sweep(p, rng.Below(8));
    const SolveResult swept = sweep.Solve(3);
    ASSERT_EQ(swept.count, expected) << "round " << round << " by the sweep";
    for (const Solution& s : swept.solutions) EXPECT_TRUE(Solves(p, s)) << "round " << round;
    EXPECT_TRUE(Distinct(swept.solutions)) << "round " << round;
    // What the root propagation proves, and what the deducer adds to it, holds in every solution,
    // and a sweep held to it loses none; the path search is the same after it.
    Solver deducing(p);
    const Solver::Deductions root = deducing.Deduce();
    ASSERT_EQ(root.solvable, expected > 0) << "round " << round;
    ASSERT_EQ(deducing.Solve(3).count, expected) << "round " << round << " after deducing";
    const Solver::Deductions deduced = Deducer(p).Deduce(root);
    ASSERT_EQ(deduced.solvable, expected > 0) << "round " << round << " by the deducer";
    for (const Solver::Deductions& known : {root, deduced}) {
      if (!known.solvable) continue;
      for (const Solution& s : result.solutions) ASSERT_TRUE(Agrees(p, s, known)) << "round " << round;
      FrontierSolver held(p, rng.Below(8));
      held.Restrict(known);
      const SolveResult restricted = held.Solve(3);
      ASSERT_EQ(restricted.count, expected) << "round " << round << " by the restricted sweep";
      for (const Solution& s : restricted.solutions) EXPECT_TRUE(Solves(p, s)) << "round " << round;
    }
    // Held to the root's from the start and to the deducer's part way through, as the level
    // solver does, the sweep loses none either, even with each step listed twice.
    if (deduced.solvable) {
      FrontierSolver late(p, rng.Below(8));
      late.Restrict(root);
      late.Begin(3);
      for (int k = rng.Below(p.rows * p.cols + 1); k > 0 && !late.Finished(); --k) late.Advance();
      Solver::Deductions twice = deduced;
      twice.steps.insert(twice.steps.end(), deduced.steps.begin(), deduced.steps.end());
      late.Restrict(twice);
      while (!late.Finished()) late.Advance();
      ASSERT_EQ(late.Finish().count, expected) << "round " << round << " held part way through";
    }
    // Alone, the deducer finds no solution where there is none either.
    if (expected > 0) ASSERT_TRUE(Deducer(p).Deduce().solvable) << "round " << round;
    // The exact count, saturating at a cap that is often below it.
    const int cap = rng.Between(1, 40);
    ASSERT_EQ(FrontierSolver(p, rng.Below(8)).Count(static_cast<uint64_t>(cap)).count,
              static_cast<uint64_t>(CountByEnumeration(p, cap)))
        << "round " << round << " counted to " << cap;
    (expected == 0 ? none : expected == 1 ? unique : multiple)++;
  }
  // The random boards must exercise every outcome for the comparison to mean something.
  EXPECT_GT(unique, 10);
  EXPECT_GT(multiple, 10);
  EXPECT_GT(none, 10);
}

// Boards with answers and more lines than enumeration can take: the sweep in a random
// orientation against the path search (itself checked against enumeration above).
TEST(Solver, SweepAgreesWithThePathSearchOnRandomCovers) {
  Rng rng(77);
  int unique = 0, multiple = 0, helped = 0, racedBySweeps = 0;
  for (int round = 0; round < 4000; ++round) {
    Puzzle p;
    p.rows = rng.Between(3, 7);
    p.cols = rng.Between(3, 7);
    p.cells.assign(p.rows * p.cols, 0);
    for (int& kind : p.cells)
      if (rng.Chance(8)) kind = rng.Between(1, 2);
    if (!RandomCover(rng, p)) continue;
    const int expected = Solver(p).Solve(2).count;
    const SolveResult swept = FrontierSolver(p, rng.Below(8)).Solve(2);
    ASSERT_EQ(swept.count, expected) << "round " << round;
    for (const Solution& s : swept.solutions) EXPECT_TRUE(Solves(p, s)) << "round " << round;
    const Solver::Deductions root = Solver(p).Deduce();
    const Solver::Deductions known = Deducer(p).Deduce(root);
    ASSERT_TRUE(known.solvable) << "round " << round;
    for (const Solution& s : swept.solutions) ASSERT_TRUE(Agrees(p, s, known)) << "round " << round;
    FrontierSolver held(p, rng.Below(8));
    held.Restrict(known);
    const SolveResult restricted = held.Solve(2);
    ASSERT_EQ(restricted.count, expected) << "round " << round << " by the restricted sweep";
    for (const Solution& s : restricted.solutions) EXPECT_TRUE(Solves(p, s)) << "round " << round;
    helped += known.steps.size() > root.steps.size();
    // The level solver: a short path search, then the race of sweeps held to those deductions.
    const SolveResult raced = LevelSolver::Solve(p, 2);
    ASSERT_EQ(raced.count, expected) << "round " << round << " by the level solver";
    for (const Solution& s : raced.solutions) EXPECT_TRUE(Solves(p, s)) << "round " << round;
    racedBySweeps += raced.states > 0;
    (expected == 1 ? unique : multiple)++;
  }
  EXPECT_GT(unique, 300);
  EXPECT_GT(multiple, 300);
  // Boards where the deducer knows more steps than the root propagation, for the restricted sweep
  // to be tested at all, and boards the short path search left to the race.
  EXPECT_GT(helped, 300);
  EXPECT_GT(racedBySweeps, 100);
}

// Bigger boards whose sweeps make enough states for the level solver to hold them to the
// deducer's findings part way through: its count must still be the plain sweep's.
TEST(Solver, LevelSolverHeldToTheDeducerAgreesWithThePlainSweep) {
  Rng rng(5);
  int held = 0;
  for (int round = 0; round < 3000 && held < 4; ++round) {
    Puzzle p;
    p.rows = rng.Between(9, 11);
    p.cols = rng.Between(9, 11);
    p.cells.assign(p.rows * p.cols, 0);
    if (!RandomCover(rng, p)) continue;
    const SolveResult raced = LevelSolver::Solve(p, 2);
    if (raced.states <= LevelSolver::kDeduceStates) continue;
    ++held;
    ASSERT_EQ(raced.count, FrontierSolver(p).Solve(2).count) << "round " << round;
    for (const Solution& s : raced.solutions) EXPECT_TRUE(Solves(p, s)) << "round " << round;
  }
  EXPECT_EQ(held, 4) << "too few boards made the states for the deducer to run";
}

// Sweeps keep their working memory per thread from one sweep to the next (the level tool scores
// packs on several threads): sweeps running at once on several threads, interleaved as the level
// solver's race does, get the answers each gets alone.
TEST(Solver, SweepsOnSeveralThreadsAgreeWithASweepAlone) {
  Rng rng(31);
  std::vector<Puzzle> boards;
  while (boards.size() < 24) {
    Puzzle p;
    p.rows = rng.Between(6, 8);
    p.cols = rng.Between(6, 8);
    p.cells.assign(p.rows * p.cols, 0);
    if (RandomCover(rng, p)) boards.push_back(p);
  }
  std::vector<SolveResult> alone;
  std::vector<uint64_t> counted;
  for (const Puzzle& p : boards) {
    alone.push_back(FrontierSolver(p).Solve(3));
    counted.push_back(FrontierSolver(p, 3).Count(1000).count);
  }
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k)
    threads.emplace_back([&, k] {
      for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < boards.size(); ++i) {
          FrontierSolver first(boards[i]);
          first.Begin(3);
          while (!first.Finished()) {
            first.Advance();
            if (FrontierSolver(boards[(i + k) % boards.size()], 3).Count(1000).count !=
                counted[(i + k) % boards.size()])
              ++wrong[k];
          }
          const SolveResult result = first.Finish();
          if (result.count != alone[i].count || result.solutions != alone[i].solutions) ++wrong[k];
        }
    });
  for (std::thread& thread : threads) thread.join();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(wrong[k], 0) << "thread " << k;
}

}  // namespace
}  // namespace lumo::test
