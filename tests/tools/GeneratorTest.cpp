// Generated levels: one solution, the stored one, within the asked line counts and looking designed.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/Generator.h"
#include "tools/LevelChecker.h"
#include "tools/LevelSolver.h"
#include "tools/LevelWriter.h"
#include "tools/Solver.h"

namespace lumo::test {
using namespace lumo::pathgrid::tools;
namespace {

struct ShapeCase {
  const char* shape;
  int rows, cols, minLines, maxLines;
  int requiredKind;  // a cell kind the shape must produce, -1 for none
};

// One solution, the stored one, proven by `result`; line counts in range; no two-cell line, no
// 2 x 2 pool of one colour, no line longer than twice the mean of the fewest lines.
void ExpectDesigned(const Puzzle& p, const Generator& generator, const ShapeCase& c, const SolveResult& result) {
  EXPECT_TRUE(LevelChecker::Structure(p, true).empty()) << c.shape;
  const int lines = static_cast<int>(p.lines.size());
  EXPECT_GE(lines, generator.MinLines()) << c.shape;
  EXPECT_LE(lines, generator.MaxLines()) << c.shape;
  if (c.minLines) EXPECT_GE(lines, c.minLines);
  if (c.maxLines) EXPECT_LE(lines, c.maxLines);
  ASSERT_FALSE(result.aborted) << c.shape;
  ASSERT_EQ(result.count, 1) << c.shape;
  std::vector<int> colour(p.cells.size(), -1);
  size_t longest = 0;
  for (int i = 0; i < lines; ++i) {
    EXPECT_EQ(result.solutions[0][i], p.lines[i].path);
    EXPECT_GE(p.lines[i].path.size(), 3u) << "a two-cell line in " << c.shape;
    longest = std::max(longest, p.lines[i].path.size());
    for (int cell : p.lines[i].path) colour[cell] = i;
  }
  EXPECT_LE(static_cast<int>(longest) * generator.MinLines(), 2 * p.PlayableCount()) << c.shape;
  for (int r = 0; r + 1 < p.rows; ++r)
    for (int col = 0; col + 1 < p.cols; ++col) {
      const int q = p.Index(r, col);
      const bool pool = colour[q] >= 0 && colour[q] == colour[q + 1] && colour[q] == colour[q + p.cols] &&
                        colour[q] == colour[q + p.cols + 1];
      EXPECT_FALSE(pool) << "a 2x2 pool in " << c.shape << " at " << r << "," << col;
    }
  if (c.requiredKind >= 0)
    EXPECT_NE(std::find(p.cells.begin(), p.cells.end(), c.requiredKind), p.cells.end()) << c.shape;
  else
    EXPECT_EQ(p.PlayableCount(), p.rows * p.cols);
}

Generator Make(const ShapeCase& c, uint64_t seed) {
  GeneratorOptions options;
  options.rows = c.rows;
  options.cols = c.cols;
  options.shape = c.shape;
  options.minLines = c.minLines;
  options.maxLines = c.maxLines;
  options.seed = seed;
  return Generator(options);
}

// Shaped boards and plain ones up to 12 x 12 merge short lines; from 13 x 13 on long lines are
// built and repaired.
TEST(Generator, LevelsOfEveryShapeHaveOneDesignedSolution) {
  const ShapeCase cases[] = {
      {"rect", 5, 5, 0, 0, -1},   {"rect", 7, 9, 7, 9, -1},  {"blocks", 8, 8, 0, 0, 1},  {"holes", 9, 9, 0, 0, 2},
      {"notched", 8, 8, 0, 0, 2}, {"ring", 10, 10, 0, 0, 2}, {"rect", 10, 10, 0, 0, -1}, {"rect", 13, 13, 0, 0, -1},
  };
  for (const ShapeCase& c : cases) {
    Generator generator = Make(c, 99);
    for (int n = 0; n < 5; ++n) {
      std::optional<Puzzle> p = generator.Next();
      ASSERT_TRUE(p) << c.shape << " " << c.rows << "x" << c.cols;
      // The path search, not the sweep the generator counted with, checks the answer.
      Solver solver(*p);
      ExpectDesigned(*p, generator, c, solver.Solve(2));
    }
  }
}

// The path search cannot settle these in reasonable time; the level solver proves them as the
// level tool's check does, on the board as returned.
TEST(Generator, FullSizeBoardsReachTheirLineCountsWithOneSolution) {
  const ShapeCase cases[] = {{"rect", 15, 15, 14, 16, -1}, {"rect", 14, 14, 0, 0, -1}};
  for (const ShapeCase& c : cases) {
    Generator generator = Make(c, 7);
    for (int n = 0; n < 2; ++n) {
      std::optional<Puzzle> p = generator.Next();
      ASSERT_TRUE(p) << c.rows << "x" << c.cols;
      ExpectDesigned(*p, generator, c, LevelSolver::Solve(*p, 2, 0, 4 * LevelSolver::kStateBudget));
      // Proven within the generator's budget, which leaves check room to spare (one branch for
      // the path search: the sweep must do it).
      EXPECT_FALSE(LevelSolver::Solve(*p, 2, 1, Generator::kProofStates).aborted);
    }
  }
}

TEST(Generator, TheSeedDecidesTheLevels) {
  auto texts = [](int side, uint64_t seed) {
    GeneratorOptions options;
    options.rows = options.cols = side;
    options.seed = seed;
    Generator generator(options);
    std::string all;
    for (int n = 0; n < 3; ++n) all += LevelWriter::Text(*generator.Next());
    return all;
  };
  for (int side : {7, 13}) {
    EXPECT_EQ(texts(side, 5), texts(side, 5)) << side;
    EXPECT_NE(texts(side, 5), texts(side, 6)) << side;
  }
}

}  // namespace
}  // namespace lumo::test
