// The saved in-progress state of one level: placed paths, hints used and moves.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/CellPos.h"

namespace lumo::pathgrid {

class LevelSaveData {
 public:
  // One list per line: EndCell1, the path cells, EndCell2. None until the level was set up.
  std::optional<std::vector<std::vector<CellPos>>> placedLineSegments;
  // Lines revealed by hints, in the order used (an index may repeat).
  std::vector<int32_t> hintLineIndices;
  int32_t numMoves = 0;
};

}  // namespace lumo::pathgrid
