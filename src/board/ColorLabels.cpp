// Letters on the dots and line ends, one per line colour.
#include "board/ColorLabels.h"

#include "board/GridCell.h"
#include "engine/core/GameObject.h"

namespace lumo::pathgrid {

void ColorLabels::Start() {
  if (savedShown) SetShown(savedShown());
}

void ColorLabels::SetShown(bool shown) {
  shown_ = shown;
  for (GridCell* cell : gameObject()->GetComponentsInChildren<GridCell>(true)) cell->RefreshColorLabel();
}

const std::string& ColorLabels::LetterFor(const engine::Color& color) const {
  static const std::string none;
  for (size_t i = 0; i < colors.size() && i < letters.size(); ++i)
    if (colors[i] == color) return letters[i];
  return none;
}

}  // namespace lumo::pathgrid
