// Level files read through the game's parser: what the checker accepts and each fault it names.
#include <gtest/gtest.h>

#include "tools/Generator.h"
#include "tools/LevelChecker.h"
#include "tools/LevelWriter.h"

namespace lumo::test {
using namespace lumo::pathgrid::tools;
namespace {

// Feeds small level texts to LevelChecker and searches the faults it collects for a part of the
// expected wording. The usual path is ReadText(), which turns a text into a report, then Verify(),
// which adds the solver's result to that same report, then this search. A level that passes must
// also keep its cells and paths and end with one solution. The limit on lines is tested apart, on
// a Puzzle built by hand and given straight to Structure().
bool HasFault(const LevelReport& report, const std::string& part) {
  for (const std::string& fault : report.faults)
    if (fault.find(part) != std::string::npos) return true;
  return false;
}

// A round trip: generate, write as text, read, verify. The sides 6 and 7 differ, so rows and
// columns swapped on the way would show up.
TEST(LevelChecker, WrittenLevelsReadBackAndCheckClean) {
  GeneratorOptions options;
  options.rows = 6;
  options.cols = 7;
  options.shape = "blocks";
  options.seed = 11;
  Generator generator(options);
  std::optional<Puzzle> level = generator.Next();
  ASSERT_TRUE(level);
  // The id differs from the name "sample" given to ReadText(), which shows that the report takes
  // its id from the text.
  level->id = "sample-1";
  LevelReport report = LevelChecker::ReadText("sample", LevelWriter::Text(*level));
  LevelChecker::Verify(report);
  EXPECT_TRUE(report.faults.empty()) << report.faults.front();
  ASSERT_TRUE(report.puzzle);
  EXPECT_EQ(report.id, std::optional<std::string>("sample-1"));
  EXPECT_EQ(report.puzzle->cells, level->cells);
  // The sizes must match before the loop indexes both lists with the same i.
  ASSERT_EQ(report.puzzle->lines.size(), level->lines.size());
  for (size_t i = 0; i < level->lines.size(); ++i) EXPECT_EQ(report.puzzle->lines[i].path, level->lines[i].path);
  // The count is read after Verify(), which runs the solver.
  EXPECT_EQ(report.solve.count, 1);
}

// `text` is a whole level file: the id, a line feed, then the JSON. `fault` is a part of one
// message the report must hold.
struct FaultCase {
  const char* text;
  const char* fault;
};

// In "line_coords" each line is a flat list of row and column pairs: [0,0,0,1,0,2] is the path
// (0,0), (0,1), (0,2). So [0,0,0,3] leaves a board three columns wide, and [0,0,0,2] jumps over a
// cell.
TEST(LevelChecker, NamesEachFault) {
  const FaultCase cases[] = {
      {"no line feed at all", "no level id"},
      {"\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}", "no level id"},
      {"x\n{\"rows\":1,\"cols\":", "JSON"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":5,\"line_coords\":[]}", "\"cells\""},
      {"x\n{\"rows\":0,\"cols\":3,\"cells\":[],\"line_coords\":[]}", "between 1 and 64"},
      {"x\n{\"rows\":2,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,2]]}", "\"cells\" has 1 rows"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0]],\"line_coords\":[[0,0,0,1]]}", "row 0 of \"cells\" has 2"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[]}", "no lines"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0]]}", "fewer than two positions"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,3]]}", "leaves the board"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[1,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}", "not playable"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,1,0,1]]}", "both end dots on one cell"},
      {"x\n{\"rows\":1,\"cols\":4,\"cells\":[[0,0,0,0]],\"line_coords\":[[0,0,0,1],[0,1,0,3]]}", "shares its end dot"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0]]}",
       "line 0 has an odd count of coordinates (5 numbers)"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,4,0]],\"line_coords\":[[0,0,0,2]]}", "of no known kind: 4"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1],[0,1,0,0]]}",
       "repeats the end dots of line 0"},
      {"x\n{\"rows\":65,\"cols\":2,\"cells\":[],\"line_coords\":[[0,0,0,1]]}", "between 1 and 64"},
      {"x\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,2]]}", "jumps from (0,0) to (0,2)"},
      {"x\n{\"rows\":1,\"cols\":4,\"cells\":[[0,0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}", "leaves (0,3) uncovered"},
      {"x\n{\"rows\":2,\"cols\":3,\"cells\":[[0,0,0],[0,0,0]],\"line_coords\":[[0,0,0,1,0,2],[1,0,1,1,0,1]]}",
       "already covered"},
  };
  for (const FaultCase& c : cases) {
    LevelReport report = LevelChecker::ReadText("case", c.text);
    // Verify() is called on every report, also where the text could not be parsed, so it has to
    // accept a report that already has faults.
    LevelChecker::Verify(report);
    // Other faults may stand beside the one looked for; the case only asks that this one is named.
    EXPECT_TRUE(HasFault(report, c.fault))
        << c.text << "\n  first fault: " << (report.faults.empty() ? "none" : report.faults[0]);
  }
}

// In the 3 x 3 case the stored path is itself a valid answer, so the fault can come only from
// finding a second one, its mirror image. In the 2 x 2 case four cells need three steps, each
// changing the shade, while the two dots have the same shade.
TEST(LevelChecker, RejectsLevelsWithoutExactlyOneSolution) {
  // One line from corner to neighbouring corner of a 2x2 board has one answer; from corner to
  // opposite corner of a 3x3 board two; dots of one shade on a 2x2 board none.
  const FaultCase cases[] = {
      {"x\n{\"rows\":3,\"cols\":3,\"cells\":[[0,0,0],[0,0,0],[0,0,0]],\"line_coords\":[[0,0,0,1,0,2,1,2,1,1,1,0,2,0,2,"
       "1,2,2]]}",
       "more than one solution"},
      {"x\n{\"rows\":2,\"cols\":2,\"cells\":[[0,0],[0,0]],\"line_coords\":[[0,0,0,1,1,1]]}", "no solution"},
  };
  for (const FaultCase& c : cases) {
    LevelReport report = LevelChecker::ReadText("case", c.text);
    LevelChecker::Verify(report);
    EXPECT_TRUE(HasFault(report, c.fault)) << c.text;
  }
  // The counterpart that must pass: the path (0,0), (0,1), (1,1), (1,0) goes round the 2 x 2 board
  // and ends beside its start.
  LevelReport unique = LevelChecker::ReadText(
      "x", "x\n{\"rows\":2,\"cols\":2,\"cells\":[[0,0],[0,0]],\"line_coords\":[[0,0,0,1,1,1,1,0]]}");
  LevelChecker::Verify(unique);
  EXPECT_TRUE(unique.faults.empty());
}

TEST(LevelChecker, GivesUpOnLevelsBeyondTheBudget) {
  // One line around an open 6 x 8 board: far more than three states or branching decisions to settle.
  std::string cells = "[";
  // The comma goes before each row but the first, which gives six rows of eight zeros with none
  // trailing.
  for (int r = 0; r < 6; ++r) cells += std::string(r ? "," : "") + "[0,0,0,0,0,0,0,0]";
  cells += "]";
  // The line is given by its two end dots alone, (0,0) and (5,0). The report may name that jump
  // too, so the test searches for the solver's message among all faults.
  LevelReport report = LevelChecker::ReadText(
      "open", "open\n{\"rows\":6,\"cols\":8,\"cells\":" + cells + ",\"line_coords\":[[0,0,5,0]]}");
  // The two limits of 3 replace the defaults and make the solver stop early, so the test stays
  // quick.
  LevelChecker::Verify(report, 3, 3);
  EXPECT_TRUE(HasFault(report, "the solver gave up after")) << (report.faults.empty() ? "" : report.faults[0]);
}

// Builds a board that is correct except for having one line too many.
TEST(LevelChecker, CapsTheLinesAtThePalette) {
  Puzzle p;
  p.rows = 1;
  // Two cells for each line, one line above the limit: with 16 colours that is 17 lines on 34
  // cells. Line i takes cells 2i and 2i + 1, so the last one, i = 16, ends on cell 33 and the
  // board is fully covered.
  p.cols = 2 * (LevelChecker::kMaxLines + 1);
  p.cells.assign(p.cols, 0);
  for (int i = 0; i <= LevelChecker::kMaxLines; ++i)
    p.lines.push_back(PuzzleLine{2 * i, 2 * i + 1, {2 * i, 2 * i + 1}});
  const std::vector<std::string> faults = LevelChecker::Structure(p, true);
  // Exactly one fault: the lines touch, fit and cover everything, so only the limit may be named.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("more than the 16 colours"), std::string::npos);
}

}  // namespace
}  // namespace lumo::test
