// A board coordinate: its text form.
#include "board/CellPos.h"

namespace lumo::pathgrid {

std::string CellPos::ToString() const { return std::to_string(row) + "_" + std::to_string(col); }

}  // namespace lumo::pathgrid
