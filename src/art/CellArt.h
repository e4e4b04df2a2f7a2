// The pictures of a board cell, drawn by code in white so that the cell view tints them.
#pragma once

#include "engine/render/PixelBuffer.h"

namespace lumo::pathgrid {

class CellArt {
 public:
  // One picture per image of the cell view, in the cell view's order, then the cursor.
  // Every cell picture covers the whole cell, so the images stack at the same rectangle.
  enum class Piece {
    Background,
    Block,
    Placed,
    Hint,
    EndUnConnected,
    EndTop,
    EndBottom,
    EndLeft,
    EndRight,
    StraightVertical,
    StraightHorizontal,
    UnconnectedTop,
    UnconnectedBottom,
    UnconnectedLeft,
    UnconnectedRight,
    CornerTopLeft,
    CornerTopRight,
    CornerBottomLeft,
    CornerBottomRight,
    TopLine,
    BottomLine,
    LeftLine,
    RightLine,
    TopBorder,
    BottomBorder,
    LeftBorder,
    RightBorder,
    TopLeftCorner,
    TopRightCorner,
    BottomLeftCorner,
    BottomRightCorner,
    Cursor,
    Count
  };

  // Proportions of a cell of edge 1.
  static constexpr float kLineHalfWidth = 0.17f;
  static constexpr float kDotRadius = 0.31f;
  static constexpr float kHintRadius = 0.42f;
  static constexpr float kHintThickness = 0.05f;
  static constexpr float kGridLineHalfWidth = 0.02f;
  static constexpr float kBorderWidth = 0.07f;

  static const char* Name(Piece piece);
  // The piece drawn square, `size` pixels a side (drawn at the size shown, so it stays crisp).
  static engine::PixelBuffer Draw(Piece piece, int size);
};

}  // namespace lumo::pathgrid
