// Fills the notches where a shaped board's borders meet at an inner corner.
#include "screens/BoardInnerCorners.h"

#include "board/BoardModel.h"
#include "board/GameGrid.h"
#include "board/GridCell.h"

namespace lumo::pathgrid {

void BoardInnerCorners::Update() {
  GameGrid* grid = board.get();
  if (!grid) return;
  const BoardModel& model = grid->Model();
  const void* level = grid->CurrentLevelSaveData().get();
  if (level != level_ || model.Rows() != rows_ || model.Cols() != cols_) {
    level_ = level;
    rows_ = model.Rows();
    cols_ = model.Cols();
    Find();
  }
  // The board sets its cells' pictures again when it sets a level up; the knobs stay shown.
  for (const auto& knob : knobs_)
    if (knob && !knob->enabled()) knob->SetEnabled(true);
}

void BoardInnerCorners::Find() {
  knobs_.clear();
  const BoardModel& model = board->Model();
  auto inside = [&](int r, int c) {
    const CellPos p(r, c);
    return model.InGrid(p) && model.KindAt(p) != CellKind::Blank;
  };
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      GridCell* view = inside(r, c) ? board->CellView(CellPos(r, c)) : nullptr;
      if (!view) continue;
      struct Corner {
        int dr, dc;
        const GridCell::ImageRef& knob;
      };
      const Corner corners[] = {{-1, -1, view->topLeftCorner},
                                {-1, 1, view->topRightCorner},
                                {1, -1, view->bottomLeftCorner},
                                {1, 1, view->bottomRightCorner}};
      for (const Corner& k : corners)
        if (inside(r + k.dr, c) && inside(r, c + k.dc) && !inside(r + k.dr, c + k.dc) && k.knob)
          knobs_.push_back(k.knob);
    }
}

}  // namespace lumo::pathgrid
