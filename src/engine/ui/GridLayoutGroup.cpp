// Grid layout.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Measures and fills a grid of equal cells. The two Calculate methods turn the child count into
// columns and rows and report the space these take; SetCellsAlongAxis later works the grid out
// again from the current rectangle and places one axis. In flexible mode the row total depends on
// the rectangle's width, so the width must be settled before the vertical calculation runs.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// Cells that fit along `space` (at least one).
int CellsThatFit(float space, float padding, float cell, float gap) {
  if (cell + gap <= 0.0f) return INT_MAX;
  // n cells need n * cell + (n - 1) * gap, so one gap is added to the space before dividing. The
  // 0.001 keeps rounding from losing a cell that just fits. With space 320, no padding, cell 100
  // and gap 10: 330 / 110 gives 3.
  return std::max(1, static_cast<int>(std::floor((space - padding + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  int count = static_cast<int>(rectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, constraintCount);
  } else {
    // Flexible grids prefer a near-square shape: 7 children give ceil(2.65) = 3 columns, while the
    // minimum stays at one column.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // The last column has no gap after it, so one spacing comes off: 3 columns of 100 with spacing
  // 10 take 320 plus padding.
  auto space = [&](int columns) { return padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x; };
  SetLayoutInputForAxis(space(minColumns), space(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = constraintCount;
  } else {
    int columns = CellsThatFit(rectTransform()->rect().width, padding.horizontal(), cellSize.x, spacing.x);
    minRows = CeilDiv(count, columns);
  }
  // Minimum and preferred height are the same, because the row count is already settled here.
  float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  auto children = rectChildren();
  int count = static_cast<int>(children.size());
  // Each pass works the whole grid out from the current rectangle and places one axis.
  if (count == 0) return;
  Rect r = rectTransform()->rect();
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = std::max(1, constraintCount);
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsThatFit(r.width, padding.horizontal(), cellSize.x, spacing.x);
    cellsY = CellsThatFit(r.height, padding.vertical(), cellSize.y, spacing.y);
  }
  // The corner's number holds both directions: the remainder is 1 for right, the quotient 1 for
  // lower. LowerLeft = 2 gives x 0, y 1.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    // The wrap length along the start axis. The actual counts are capped by what the children
    // fill, so alignment moves the filled block and not empty cells: 2 children with room for 5
    // columns align as 2 columns.
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  float requiredX = actualX * cellSize.x + (actualX - 1) * spacing.x;
  float requiredY = actualY * cellSize.y + (actualY - 1) * spacing.y;
  float startX = GetStartOffset(0, requiredX), startY = GetStartOffset(1, requiredY);
  for (int i = 0; i < count; ++i) {
    // With 3 cells per row, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
    int px = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int py = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Starting from the right or the bottom mirrors the index: of 3 columns, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    if (axis == 0)
      SetChildAlongAxis(children[i], 0, startX + (cellSize.x + spacing.x) * px, cellSize.x);
    else
      SetChildAlongAxis(children[i], 1, startY + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

}  // namespace engine
