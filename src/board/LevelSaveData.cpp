// The saved in-progress state of one level and its save-file form.
#include "board/LevelSaveData.h"

#include "engine/core/Json.h"
#include "services/SaveValue.h"

namespace lumo::pathgrid {

namespace {
// Converts the progress of a level to a save record and back, with both directions sharing these
// keys. Each line is flattened to row, column pairs on saving and paired up again on loading, so
// the order of the numbers must match in both.
constexpr const char* kPlacedLineSegments = "placed_line_segments";
constexpr const char* kNumMoves = "num_moves";
constexpr const char* kHints = "hints";
}  // namespace

lumo::SaveDictionary LevelSaveData::Save() const {
  lumo::SaveList lines;
  // Without positions an empty list is written, which Load turns back into none. A present but
  // empty list therefore also comes back as none.
  if (placedLineSegments) {
    for (const std::vector<CellPos>& line : *placedLineSegments) {
      lumo::SaveIntList flat;
      flat.reserve(line.size() * 2);
      for (const CellPos& p : line) {
        flat.push_back(p.row);
        flat.push_back(p.col);
      }
      lines.emplace_back(std::move(flat));
    }
  }
  lumo::SaveDictionary record;
  record.Add(kPlacedLineSegments, lumo::SaveValue(std::move(lines)));
  record.Add(kNumMoves, lumo::SaveValue(numMoves));
  record.Add(kHints, lumo::SaveValue(lumo::SaveIntList(hintLineIndices)));
  return record;
}

LevelSaveData LevelSaveData::Load(const engine::Json& record) {
  LevelSaveData data;
  const engine::Json lines = record[kPlacedLineSegments];
  if (lines.IsArray() && lines.Count() > 0) {
    std::vector<std::vector<CellPos>>& placed = data.placedLineSegments.emplace();
    for (int i = 0; i < lines.Count(); ++i) {
      const engine::Json flat = lines[i];
      std::vector<CellPos>& line = placed.emplace_back();
      // An unpaired last number is dropped: [1,2,3] gives just (1,2).
      for (int j = 0; j + 1 < flat.Count(); j += 2) line.emplace_back(flat[j].AsInt(), flat[j + 1].AsInt());
    }
  }
  data.numMoves = record[kNumMoves].AsInt();
  const engine::Json hints = record[kHints];
  for (int i = 0; i < hints.Count(); ++i) data.hintLineIndices.push_back(hints[i].AsInt());
  return data;
}

}  // namespace lumo::pathgrid
