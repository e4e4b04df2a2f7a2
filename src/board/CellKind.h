// What a board cell is, as level files number it; the board and the level tool share it.
#pragma once

#include <cstdint>

namespace lumo::pathgrid {

// Only Playable cells are entered by lines and must be covered; a Blank is no cell at all
// (its neighbours draw their border towards it). Level files holding any other number are
// refused.
enum class CellKind : int32_t { Playable = 0, Block = 1, Blank = 2 };

inline bool IsKnownCellKind(int32_t value) { return value >= 0 && value <= static_cast<int32_t>(CellKind::Blank); }

}  // namespace lumo::pathgrid
