// Generated levels: one solution, the stored one, within the asked line counts and looking designed.
#include <gtest/gtest.h>

#include "tools/Generator.h"
#include "tools/LevelChecker.h"
#include "tools/LevelWriter.h"
#include "tools/Solver.h"

namespace lumo::pathgrid::tools {
namespace {

struct ShapeCase {
  const char* shape;
  int rows, cols, minLines, maxLines;
  int requiredKind;  // a cell kind the shape must produce, -1 for none
};

TEST(Generator, LevelsOfEveryShapeHaveOneDesignedSolution) {
  const ShapeCase cases[] = {
      {"rect", 5, 5, 0, 0, -1},    {"rect", 7, 9, 7, 9, -1},   {"blocks", 8, 8, 0, 0, 1},
      {"holes", 9, 9, 0, 0, 2},    {"notched", 8, 8, 0, 0, 2}, {"ring", 10, 10, 0, 0, 2},
  };
  for (const ShapeCase& c : cases) {
    GeneratorOptions options;
    options.rows = c.rows;
    options.cols = c.cols;
    options.shape = c.shape;
    options.minLines = c.minLines;
    options.maxLines = c.maxLines;
    options.seed = 99;
    Generator generator(options);
    for (int n = 0; n < 5; ++n) {
      std::optional<Puzzle> p = generator.Next();
      ASSERT_TRUE(p) << c.shape;
      EXPECT_TRUE(LevelChecker::Structure(*p, true).empty()) << c.shape;
      const int lines = static_cast<int>(p->lines.size());
      EXPECT_GE(lines, generator.MinLines()) << c.shape;
      EXPECT_LE(lines, generator.MaxLines()) << c.shape;
      if (c.minLines) EXPECT_GE(lines, c.minLines);
      Solver solver(*p);
      const SolveResult result = solver.Solve(2);
      ASSERT_EQ(result.count, 1) << c.shape;
      std::vector<int> colour(p->cells.size(), -1);
      for (int i = 0; i < lines; ++i) {
        EXPECT_EQ(result.solutions[0][i], p->lines[i].path);
        EXPECT_GE(p->lines[i].path.size(), 3u) << "a two-cell line in " << c.shape;
        for (int cell : p->lines[i].path) colour[cell] = i;
      }
      for (int r = 0; r + 1 < p->rows; ++r)
        for (int col = 0; col + 1 < p->cols; ++col) {
          const int q = p->Index(r, col);
          const bool pool = colour[q] >= 0 && colour[q] == colour[q + 1] && colour[q] == colour[q + p->cols] &&
                            colour[q] == colour[q + p->cols + 1];
          EXPECT_FALSE(pool) << "a 2x2 pool in " << c.shape << " at " << r << "," << col;
        }
      if (c.requiredKind >= 0)
        EXPECT_NE(std::find(p->cells.begin(), p->cells.end(), c.requiredKind), p->cells.end()) << c.shape;
      else
        EXPECT_EQ(p->PlayableCount(), p->rows * p->cols);
    }
  }
}

TEST(Generator, TheSeedDecidesTheLevels) {
  auto texts = [](uint64_t seed) {
    GeneratorOptions options;
    options.rows = options.cols = 7;
    options.seed = seed;
    Generator generator(options);
    std::string all;
    for (int n = 0; n < 4; ++n) all += LevelWriter::Text(*generator.Next());
    return all;
  };
  EXPECT_EQ(texts(5), texts(5));
  EXPECT_NE(texts(5), texts(6));
}

}  // namespace
}  // namespace lumo::pathgrid::tools
