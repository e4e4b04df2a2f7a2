// Reads level files through LevelData (the game's parser) and checks them.
#include "LevelChecker.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "LevelFiles.h"
#include "board/LevelData.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"

namespace lumo::pathgrid::tools {

namespace {

// Turns a level text into a LevelReport and gathers its faults in stages: the parse, the board
// with its end dots, the stored paths, and last what the solver finds. A report carries a puzzle
// only once the parse succeeded and the end-dot pass found nothing; Solve and Verify return at
// once without one, so the stages can run in order with no test between them. Faults are plain
// text in the report, and a std::exception from reading the parsed level becomes one too. Cells in
// the messages are zero-based (row,col).
std::string At(int row, int col) { return "(" + std::to_string(row) + "," + std::to_string(col) + ")"; }

}  // namespace

LevelReport LevelChecker::Read(const std::string& path) {
  std::string fault;
  std::optional<std::string> text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kLevel, &fault);
  if (!text) {
    LevelReport report;
    report.name = path;
    report.faults.push_back(fault);
    return report;
  }
  return ReadText(path, *text);
}

// The one place where the game's LevelData becomes the tool's Puzzle.
LevelReport LevelChecker::ReadText(const std::string& name, const std::string& text) {
  LevelReport report;
  report.name = name;
  auto asset = std::make_shared<engine::TextAsset>();
  asset->name = name;
  asset->text = text;
  // The parser works on an in-memory asset, so a file and a text handed to ReadText go through the
  // same steps.
  LevelData level(asset, "", 0);
  Puzzle puzzle;
  // A malformed text can surface as an exception from the calls on `level`. The catch keeps what
  // the report already holds, such as the id, and leaves `puzzle` unset.
  try {
    report.id = level.Id();
    // A missing id is a fault but no reason to stop: the board is still read, with an empty puzzle
    // id.
    if (!report.id || report.id->empty()) report.faults.push_back("the first line holds no level id");
    puzzle.id = report.id.value_or("");
    // The game's own check first: a level it refuses is never played, whatever else holds.
    if (const std::optional<std::string>& refusal = level.Refusal()) {
      report.faults.push_back(*refusal);
      return report;
    }
    puzzle.rows = level.GridRows();
    puzzle.cols = level.GridCols();
    // Rows are appended end to end, the row-major order Puzzle::Index counts in. Their total is
    // compared with rows * cols later, in Structure.
    for (const std::vector<int32_t>& row : level.GridCells())
      puzzle.cells.insert(puzzle.cells.end(), row.begin(), row.end());
    for (const std::vector<CellPos>& positions : level.LinePositions()) {
      PuzzleLine line;
      for (const CellPos& p : positions) line.path.push_back(puzzle.Index(p.row, p.col));
      // The end dots come from the path itself, as its first and last cell.
      line.endA = line.path.front();
      line.endB = line.path.back();
      puzzle.lines.push_back(std::move(line));
    }
  } catch (const std::exception& e) {
    report.faults.push_back(e.what());
    return report;
  }
  // End dots are checked first because a fault there makes the puzzle unusable for solving. Path
  // faults do not: the puzzle is kept, and Verify can still count its solutions.
  const std::vector<std::string> ends = Structure(puzzle, false);
  report.faults.insert(report.faults.end(), ends.begin(), ends.end());
  if (ends.empty()) {
    const std::vector<std::string> paths = Structure(puzzle, true);
    report.faults.insert(report.faults.end(), paths.begin(), paths.end());
    report.puzzle = std::move(puzzle);
  }
  return report;
}

std::vector<std::string> LevelChecker::Structure(const Puzzle& puzzle, bool withPaths) {
  std::vector<std::string> faults;
  const int size = puzzle.rows * puzzle.cols;
  // Must come first: Row and Col divide by cols, and IsPlayable indexes `cells`.
  if (puzzle.rows <= 0 || puzzle.cols <= 0 || static_cast<int>(puzzle.cells.size()) != size) {
    faults.push_back("the board has no cells");
    return faults;
  }
  if (puzzle.lines.empty()) faults.push_back("the level has no lines");
  if (static_cast<int>(puzzle.lines.size()) > kMaxLines)
    faults.push_back("the level has " + std::to_string(puzzle.lines.size()) + " lines, more than the " +
                     std::to_string(kMaxLines) + " colours");
  // For each cell the last line seen with an end dot there, -1 for none.
  std::vector<int> endOf(size, -1);
  for (size_t i = 0; i < puzzle.lines.size(); ++i) {
    const PuzzleLine& line = puzzle.lines[i];
    const std::string name = "line " + std::to_string(i);
    for (int end : {line.endA, line.endB}) {
      if (end < 0 || end >= size) {
        faults.push_back(name + " has an end dot outside the board");
        // Skips the lookups below, which need an index on the board.
        continue;
      }
      const std::string at = At(puzzle.Row(end), puzzle.Col(end));
      if (!puzzle.IsPlayable(end)) faults.push_back(name + " has an end dot on a cell that is not playable at " + at);
      // A line with both ends on cell 7 finds its own number there the second time. That is not
      // sharing, so it is left to the check after this loop, which reports it once.
      if (endOf[end] >= 0 && !(endOf[end] == static_cast<int>(i) && line.endA == line.endB))
        faults.push_back(name + " shares its end dot at " + at + " with line " + std::to_string(endOf[end]));
      endOf[end] = static_cast<int>(i);
    }
    if (line.endA == line.endB) faults.push_back(name + " has both end dots on one cell");
  }
  if (!withPaths || !faults.empty()) return faults;
  // For each cell the last line that covered it, -1 for none. A path that visits a cell twice
  // meets its own number and is reported as well.
  std::vector<int> owner(size, -1);
  for (size_t i = 0; i < puzzle.lines.size(); ++i) {
    const std::vector<int>& path = puzzle.lines[i].path;
    const std::string name = "line " + std::to_string(i);
    for (size_t k = 0; k < path.size(); ++k) {
      const int p = path[k];
      const std::string at = At(puzzle.Row(p), puzzle.Col(p));
      if (!puzzle.IsPlayable(p)) faults.push_back(name + " passes a cell that is not playable at " + at);
      if (owner[p] >= 0)
        faults.push_back(name + " covers " + at + ", already covered by line " + std::to_string(owner[p]));
      owner[p] = static_cast<int>(i);
      if (k > 0) {
        const int q = path[k - 1];
        // Row distance plus column distance must be exactly 1: (2,3) to (2,4) gives 1, a diagonal
        // step to (3,4) gives 2, and staying on the same cell gives 0.
        if (std::abs(puzzle.Row(p) - puzzle.Row(q)) + std::abs(puzzle.Col(p) - puzzle.Col(q)) != 1)
          faults.push_back(name + " jumps from " + At(puzzle.Row(q), puzzle.Col(q)) + " to " + at);
      }
    }
  }
  for (int p = 0; p < size; ++p)
    if (puzzle.IsPlayable(p) && owner[p] < 0)
      faults.push_back("the solution leaves " + At(puzzle.Row(p), puzzle.Col(p)) + " uncovered");
  return faults;
}

void LevelChecker::Solve(LevelReport& report, uint64_t nodeBudget, uint64_t stateBudget) {
  if (!report.puzzle) return;
  // Two solutions are enough to tell a unique level from an ambiguous one, so the search need not
  // count further.
  report.solve = LevelSolver::Solve(*report.puzzle, 2, nodeBudget, stateBudget);
}

LevelReport LevelChecker::Check(const std::string& path) {
  LevelReport report = Read(path);
  Verify(report);
  return report;
}

void LevelChecker::Verify(LevelReport& report, uint64_t nodeBudget, uint64_t stateBudget) {
  if (!report.puzzle) return;
  Solve(report, nodeBudget, stateBudget);
  const Puzzle& puzzle = *report.puzzle;
  // Tested before the count, since a search that gave up has not proved how many solutions there
  // are.
  if (report.solve.aborted) {
    report.faults.push_back("the solver gave up after " + std::to_string(report.solve.states) + " states and " +
                            std::to_string(report.solve.nodes) + " branches");
  } else if (report.solve.count == 0) {
    report.faults.push_back("the level has no solution");
  } else if (report.solve.count > 1) {
    report.faults.push_back("the level has more than one solution");
  } else if (puzzle.HasSolution()) {
    // Exactly one solution is left here. Paths are compared cell by cell in order, and only the
    // first line that differs is named.
    const Solution& found = report.solve.solutions[0];
    for (size_t i = 0; i < puzzle.lines.size(); ++i)
      if (found[i] != puzzle.lines[i].path) {
        report.faults.push_back("the stored path of line " + std::to_string(i) + " is not the level's solution");
        break;
      }
  }
}

}  // namespace lumo::pathgrid::tools
