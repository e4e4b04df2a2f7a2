// Writes a level in the game's level file format: the id line, then one compact JSON object.
#pragma once

#include <string>

#include "Puzzle.h"

namespace lumo::pathgrid::tools {

class LevelWriter {
 public:
  // The file text of a puzzle with its solution paths.
  static std::string Text(const Puzzle& puzzle);
  // Writes the file (replacing it); false when it cannot be written.
  static bool WriteFile(const std::string& path, const Puzzle& puzzle);
  // A line_coords array for the given paths, as the file stores them.
  static std::string LineCoords(const Puzzle& puzzle, const std::vector<std::vector<int>>& paths);
};

}  // namespace lumo::pathgrid::tools
