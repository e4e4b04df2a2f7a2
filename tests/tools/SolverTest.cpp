// The solver against hand-made boards and against plain enumeration on random small boards.
#include <gtest/gtest.h>

#include <functional>

#include "tools/Puzzle.h"
#include "tools/Rng.h"
#include "tools/Solver.h"

namespace lumo::pathgrid::tools {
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
  };
  for (const Case& c : cases) {
    const Puzzle p = Board(c.rows);
    ASSERT_EQ(std::min(2, CountByEnumeration(p, 2)), c.solutions) << c.name << " (the case itself is wrong)";
    Solver solver(p);
    const SolveResult result = solver.Solve(2);
    EXPECT_EQ(result.count, c.solutions) << c.name;
    EXPECT_FALSE(result.aborted) << c.name;
  }
}

TEST(Solver, ReturnsPathsThatSolveTheBoard) {
  const Puzzle p = Board({"a...", "#..b", "a..b"});
  ASSERT_EQ(CountByEnumeration(p, 2), 1);
  Solver solver(p);
  const SolveResult result = solver.Solve(2);
  ASSERT_EQ(result.count, 1);
  const Solution& s = result.solutions[0];
  ASSERT_EQ(s.size(), 2u);
  std::vector<int> covered(p.cells.size(), 0);
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i].front(), p.lines[i].endA);
    EXPECT_EQ(s[i].back(), p.lines[i].endB);
    for (size_t k = 0; k < s[i].size(); ++k) {
      ++covered[s[i][k]];
      if (k) EXPECT_EQ(std::abs(p.Row(s[i][k]) - p.Row(s[i][k - 1])) + std::abs(p.Col(s[i][k]) - p.Col(s[i][k - 1])), 1);
    }
  }
  for (size_t i = 0; i < p.cells.size(); ++i) EXPECT_EQ(covered[i], p.IsPlayable(static_cast<int>(i)) ? 1 : 0);
}

TEST(Solver, StopsAtTheLimitAndAtTheBudget) {
  const Puzzle open = Board({"a...", "....", "....", "a..."});
  Solver first(open);
  EXPECT_EQ(first.Solve(1).count, 1);
  Solver counted(open);
  EXPECT_EQ(counted.Solve(5).count, std::min(5, CountByEnumeration(open, 5)));
  Solver budgeted(Board({"a.......", "........", "........", "........", "........", "a......."}));
  EXPECT_TRUE(budgeted.Solve(1000000, 3).aborted);
}

// The pruning (forced moves, dead ends, regions, cut cells, checkerboard counts, the table of
// dead ends) must never lose a solution: compare with plain enumeration on many random small boards.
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
    for (int i = 0; i < 2 * lines; ++i) std::swap(cellsFree[i], cellsFree[i + rng.Below(static_cast<int>(cellsFree.size()) - i)]);
    for (int i = 0; i < lines; ++i) p.lines.push_back(PuzzleLine{cellsFree[2 * i], cellsFree[2 * i + 1], {}});
    const int expected = CountByEnumeration(p, 3);
    Solver solver(p);
    const SolveResult result = solver.Solve(3);
    ASSERT_EQ(result.count, expected) << "round " << round;
    (expected == 0 ? none : expected == 1 ? unique : multiple)++;
  }
  // The random boards must exercise every outcome for the comparison to mean something.
  EXPECT_GT(unique, 10);
  EXPECT_GT(multiple, 10);
  EXPECT_GT(none, 10);
}

}  // namespace
}  // namespace lumo::pathgrid::tools
