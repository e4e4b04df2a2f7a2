// The saved in-progress state of one level: placed paths, hints used and moves.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/CellPos.h"
#include "services/SaveDictionary.h"

namespace engine {
class Json;
}

namespace lumo::pathgrid {

class LevelSaveData {
 public:
  // One list per line: EndCell1, the path cells, EndCell2. None until the level was set up.
  std::optional<std::vector<std::vector<CellPos>>> placedLineSegments;
  // Lines revealed by hints, in the order used (an index may repeat).
  std::vector<int32_t> hintLineIndices;
  int32_t numMoves = 0;

  // "placed_line_segments" (flat row, column lists, one per line), "num_moves", "hints".
  lumo::SaveDictionary Save() const;
  // Reads a record written by Save() (absent keys read as empty lists or 0; a record
  // without positions has none).
  static LevelSaveData Load(const engine::Json& record);
};

}  // namespace lumo::pathgrid
