// The checks a level must pass before it is played.
#include "board/LevelCheck.h"

#include <unordered_map>
#include <unordered_set>

#include "board/CellKind.h"

namespace lumo::pathgrid {

// Looks for the first fault in a parsed level and words it with the row, line or cell concerned.
// The checks run from the outside in: board size, shape of the cell table, cell kinds, then each
// line in turn. Later steps index the table and take the ends of a line without further tests,
// because earlier ones have already returned on a bad shape, so the order matters. Only the map of
// end dots carries over from line to line, which is why a clash is reported at the later line.
std::string LevelCheck::At(const CellPos& cellPos) {
  return "(" + std::to_string(cellPos.row) + "," + std::to_string(cellPos.col) + ")";
}

std::optional<std::string> LevelCheck::FindFault(int32_t rows, int32_t cols, const CellKinds& cells,
                                                 const LinePositionList& lines,
                                                 const std::vector<int32_t>& coordinateCounts) {
  if (rows < 1 || cols < 1 || rows > kMaxSide || cols > kMaxSide) {
    return "\"rows\" and \"cols\" must be between 1 and " + std::to_string(kMaxSide) + ", not " + std::to_string(rows) +
           " and " + std::to_string(cols);
  }
  if (static_cast<int32_t>(cells.size()) != rows) {
    return "\"cells\" has " + std::to_string(cells.size()) + " rows, not " + std::to_string(rows);
  }
  for (int32_t r = 0; r < rows; ++r) {
    const std::vector<int32_t>& row = cells[static_cast<size_t>(r)];
    if (static_cast<int32_t>(row.size()) != cols) {
      return "row " + std::to_string(r) + " of \"cells\" has " + std::to_string(row.size()) + " numbers, not " +
             std::to_string(cols);
    }
    for (int32_t c = 0; c < cols; ++c) {
      if (!IsKnownCellKind(row[static_cast<size_t>(c)])) {
        return "the cell at " + At(CellPos(r, c)) +
               " is of no known kind: " + std::to_string(row[static_cast<size_t>(c)]);
      }
    }
  }
  if (lines.empty()) return std::string("the level has no lines");
  const size_t boardCells = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  // The line whose end dot sits on a cell, by cell.
  std::unordered_map<CellPos, size_t> endOf;
  std::unordered_set<CellPos> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<CellPos>& line = lines[i];
    const std::string name = "line " + std::to_string(i);
    // The counts may be fewer than the lines; lines beyond them skip this test. It has to use the
    // raw count, since five numbers have already become three positions, the last with column 0,
    // which could pass for a real cell.
    if (i < coordinateCounts.size() && coordinateCounts[i] % 2 != 0) {
      return name + " has an odd count of coordinates (" + std::to_string(coordinateCounts[i]) +
             " numbers), so its last row has no column";
    }
    if (line.size() < 2) return name + " has fewer than two positions";
    // A solution longer than the board must repeat a cell; said before the cells are walked.
    if (line.size() > boardCells) {
      return name + " has " + std::to_string(line.size()) + " positions, more than the board's " +
             std::to_string(boardCells) + " cells";
    }
    // Tested before the walk, which would otherwise report a closed loop as passing a cell twice.
    if (line.front() == line.back()) return name + " has both end dots on one cell";
    seen.clear();
    for (const CellPos& p : line) {
      // Every position is held to the board here, which keeps the table lookups for the two ends
      // below within range.
      if (p.row < 0 || p.row >= rows || p.col < 0 || p.col >= cols) return name + " leaves the board at " + At(p);
      if (!seen.insert(p).second) return name + " passes " + At(p) + " twice";
    }
    const CellPos ends[2] = {line.front(), line.back()};
    for (const CellPos& end : ends) {
      if (cells[static_cast<size_t>(end.row)][static_cast<size_t>(end.col)] !=
          static_cast<int32_t>(CellKind::Playable)) {
        return name + " has an end dot on a cell that is not playable at " + At(end);
      }
    }
    for (const CellPos& end : ends) {
      auto other = endOf.find(end);
      if (other == endOf.end()) continue;
      const std::vector<CellPos>& twin = lines[other->second];
      const bool sameDots =
          (twin.front() == ends[0] && twin.back() == ends[1]) || (twin.front() == ends[1] && twin.back() == ends[0]);
      if (sameDots) return name + " repeats the end dots of line " + std::to_string(other->second);
      return name + " shares its end dot at " + At(end) + " with line " + std::to_string(other->second);
    }
    // Reached only when both ends are free, so neither insertion meets an existing key.
    endOf.emplace(ends[0], i);
    endOf.emplace(ends[1], i);
  }
  return std::nullopt;
}

}  // namespace lumo::pathgrid
