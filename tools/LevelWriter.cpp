// Writes a level in the game's level file format.
#include "LevelWriter.h"

#include <fstream>

namespace lumo::pathgrid::tools {

// Builds the level text by hand, writing the board row by row and each path as one flat list of
// row and column numbers: with 5 columns, cells 3, 4, 9 become [0,3,0,4,1,4].
std::string LevelWriter::LineCoords(const Puzzle& puzzle, const std::vector<std::vector<int>>& paths) {
  std::string out = "[";
  for (size_t i = 0; i < paths.size(); ++i) {
    if (i) out += ',';
    out += '[';
    for (size_t k = 0; k < paths[i].size(); ++k) {
      if (k) out += ',';
      out += std::to_string(puzzle.Row(paths[i][k]));
      out += ',';
      out += std::to_string(puzzle.Col(paths[i][k]));
    }
    out += ']';
  }
  out += ']';
  return out;
}

// The id goes in unescaped and must hold no line break, since the JSON starts on the second line.
std::string LevelWriter::Text(const Puzzle& puzzle) {
  std::string out = puzzle.id + "\n{\"rows\":" + std::to_string(puzzle.rows) +
                    ",\"cols\":" + std::to_string(puzzle.cols) + ",\"cells\":[";
  for (int r = 0; r < puzzle.rows; ++r) {
    if (r) out += ',';
    out += '[';
    for (int c = 0; c < puzzle.cols; ++c) {
      if (c) out += ',';
      out += std::to_string(puzzle.cells[puzzle.Index(r, c)]);
    }
    out += ']';
  }
  std::vector<std::vector<int>> paths;
  for (const PuzzleLine& line : puzzle.lines) paths.push_back(line.path);
  out += "],\"line_coords\":" + LineCoords(puzzle, paths) + "}\n";
  return out;
}

// Binary mode keeps "\n" a single byte on all platforms. Opening empties an old file, and the
// flush comes before the result so that a late write error still counts.
bool LevelWriter::WriteFile(const std::string& path, const Puzzle& puzzle) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << Text(puzzle);
  return static_cast<bool>(file.flush());
}

}  // namespace lumo::pathgrid::tools
