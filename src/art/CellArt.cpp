// The pictures of a board cell, drawn by code in white so that the cell view tints them.
#include "art/CellArt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo::pathgrid {

namespace {

using engine::PixelBuffer;
using engine::Vector2;

// One bit per side, so that LineShape can take several at once: kTop | kLeft is 1 + 4 = 5.
// EdgeStrip compares with == and takes exactly one side.
enum Side { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };

// Indexed by Piece, so each name must stand at its piece's place in the enum. GameArt uses these
// names for its sprites and to look up prebuilt pictures, so renaming one here also changes which
// prebuilt picture is asked for.
constexpr const char* kNames[] = {"background",
                                  "block",
                                  "placed",
                                  "hint",
                                  "endUnConnected",
                                  "endTop",
                                  "endBottom",
                                  "endLeft",
                                  "endRight",
                                  "straightVertical",
                                  "straightHorizontal",
                                  "unconnectedTop",
                                  "unconnectedBottom",
                                  "unconnectedLeft",
                                  "unconnectedRight",
                                  "cornerTopLeft",
                                  "cornerTopRight",
                                  "cornerBottomLeft",
                                  "cornerBottomRight",
                                  "topLine",
                                  "bottomLine",
                                  "leftLine",
                                  "rightLine",
                                  "topBorder",
                                  "bottomBorder",
                                  "leftBorder",
                                  "rightBorder",
                                  "topLeftCorner",
                                  "topRightCorner",
                                  "bottomLeftCorner",
                                  "bottomRightCorner",
                                  "cursor"};
// This checks the number of names only; two names in swapped order would still compile.
static_assert(std::size(kNames) == static_cast<size_t>(CellArt::Piece::Count));

// A line of the cell: a round-capped bar from the centre out through each named side, and
// the end dot when there is one. The bars run well past the cell's edge, so the edge cuts
// them square without anti-aliasing and the pieces of two cells meet without a seam.
PixelBuffer::Distance LineShape(float s, int sides, bool dot) {
  // Captured by value, because the returned function runs after LineShape's own arguments are
  // gone.
  return [s, sides, dot](Vector2 p) {
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float half = CellArt::kLineHalfWidth * s;
    // Distances are negative inside a shape, and the smallest of several is their union. Starting
    // from the largest float lets the first shape drawn replace it.
    float d = std::numeric_limits<float>::max();
    if (dot) d = PixelBuffer::Circle(p, c, CellArt::kDotRadius * s);
    // y grows downwards, so the top lies at negative y. At size 100 this bar runs from (50, 50) to
    // (50, -100) with half width 17, covering x from 33 to 67.
    if (sides & kTop) d = std::min(d, PixelBuffer::Capsule(p, c, Vector2{c.x, -s}, half));
    if (sides & kBottom) d = std::min(d, PixelBuffer::Capsule(p, c, Vector2{c.x, 2 * s}, half));
    if (sides & kLeft) d = std::min(d, PixelBuffer::Capsule(p, c, Vector2{-s, c.y}, half));
    if (sides & kRight) d = std::min(d, PixelBuffer::Capsule(p, c, Vector2{2 * s, c.y}, half));
    return d;
  };
}

// A strip along one side of the cell, `width` pixels deep, running past the cell's ends.
PixelBuffer::Distance EdgeStrip(float s, int side, float width) {
  // Starts as a square of three cells a side, then one edge is pulled in. At size 100, kBottom
  // with width 7 sets min.y to 93, which leaves the cell's last 7 pixel rows.
  Vector2 min{-s, -s}, max{2 * s, 2 * s};
  if (side == kTop) max.y = width;
  if (side == kBottom) min.y = s - width;
  if (side == kLeft) max.x = width;
  if (side == kRight) min.x = s - width;
  return [min, max](Vector2 p) { return PixelBuffer::Box(p, min, max); };
}

}  // namespace

// Piece::Count is not a valid argument: it would index one past the last name.
const char* CellArt::Name(Piece piece) { return kNames[static_cast<size_t>(piece)]; }

// Shapes are given in pixels, as proportions times the size. The two minimum widths below do not
// scale, so a small picture is not simply a shrunken large one.
PixelBuffer CellArt::Draw(Piece piece, int size) {
  PixelBuffer out(size, size);
  const float s = static_cast<float>(size);
  const engine::Color white(1, 1, 1, 1);
  const Vector2 c{s * 0.5f, s * 0.5f};
  // Thin lines keep at least a pixel between two cells at small sizes.
  const float gridHalf = std::max(kGridLineHalfWidth * s, 0.6f);
  // The minimum takes over below about 21 pixels: at size 20 the proportion gives 1.4, so 1.5 is
  // used.
  const float border = std::max(kBorderWidth * s, 1.5f);
  using P = Piece;
  switch (piece) {
    case P::Background:
    case P::Placed:
      out.Clear(white);
      break;
    case P::Block:
      out.Fill(
          [s](Vector2 p) {
            // At size 100 the block spans 14 to 86 with corners of radius 12, leaving a margin on
            // every side.
            return PixelBuffer::Box(p, {0.14f * s, 0.14f * s}, {0.86f * s, 0.86f * s}, 0.12f * s);
          },
          white);
      break;
    case P::Hint:
      // The absolute value turns the disc into a ring around its outline, and kHintThickness
      // counts on both sides of it. At size 100 the ring runs from radius 37 to 47, inside the
      // cell's half width of 50.
      out.Fill([s, c](Vector2 p) { return std::fabs(PixelBuffer::Circle(p, c, kHintRadius * s)) - kHintThickness * s; },
               white);
      break;
    case P::EndUnConnected:
      out.Fill(LineShape(s, 0, true), white);
      break;
    case P::EndTop:
      out.Fill(LineShape(s, kTop, true), white);
      break;
    case P::EndBottom:
      out.Fill(LineShape(s, kBottom, true), white);
      break;
    case P::EndLeft:
      out.Fill(LineShape(s, kLeft, true), white);
      break;
    case P::EndRight:
      out.Fill(LineShape(s, kRight, true), white);
      break;
    case P::StraightVertical:
      out.Fill(LineShape(s, kTop | kBottom, false), white);
      break;
    case P::StraightHorizontal:
      out.Fill(LineShape(s, kLeft | kRight, false), white);
      break;
    case P::UnconnectedTop:
      // With one side and no dot, the line stops in a round cap that reaches a half width past the
      // centre.
      out.Fill(LineShape(s, kTop, false), white);
      break;
    case P::UnconnectedBottom:
      out.Fill(LineShape(s, kBottom, false), white);
      break;
    case P::UnconnectedLeft:
      out.Fill(LineShape(s, kLeft, false), white);
      break;
    case P::UnconnectedRight:
      out.Fill(LineShape(s, kRight, false), white);
      break;
    case P::CornerTopLeft:
      // Both bars start at the centre, so their shared round cap rounds the outside of the bend.
      out.Fill(LineShape(s, kTop | kLeft, false), white);
      break;
    case P::CornerTopRight:
      out.Fill(LineShape(s, kTop | kRight, false), white);
      break;
    case P::CornerBottomLeft:
      out.Fill(LineShape(s, kBottom | kLeft, false), white);
      break;
    case P::CornerBottomRight:
      out.Fill(LineShape(s, kBottom | kRight, false), white);
      break;
    case P::TopLine:
      // Each of two neighbouring cells draws its own half of the line: at size 50 that is 1 pixel
      // each, 2 together.
      out.Fill(EdgeStrip(s, kTop, gridHalf), white);
      break;
    case P::BottomLine:
      out.Fill(EdgeStrip(s, kBottom, gridHalf), white);
      break;
    case P::LeftLine:
      out.Fill(EdgeStrip(s, kLeft, gridHalf), white);
      break;
    case P::RightLine:
      out.Fill(EdgeStrip(s, kRight, gridHalf), white);
      break;
    case P::TopBorder:
      out.Fill(EdgeStrip(s, kTop, border), white);
      break;
    case P::BottomBorder:
      out.Fill(EdgeStrip(s, kBottom, border), white);
      break;
    case P::LeftBorder:
      out.Fill(EdgeStrip(s, kLeft, border), white);
      break;
    case P::RightBorder:
      out.Fill(EdgeStrip(s, kRight, border), white);
      break;
    case P::TopLeftCorner:
    case P::TopRightCorner:
    case P::BottomLeftCorner:
    case P::BottomRightCorner: {
      // A round knob where two outer borders meet softens the board's corners.
      const bool right = piece == P::TopRightCorner || piece == P::BottomRightCorner;
      const bool bottom = piece == P::BottomLeftCorner || piece == P::BottomRightCorner;
      // For BottomLeftCorner, right is false and bottom is true, which gives (0, s).
      const Vector2 corner{right ? s : 0.0f, bottom ? s : 0.0f};
      // The centre is the cell's corner, so only a quarter of the disc falls in the picture. Its
      // radius follows the border's width, minimum included: 15.4 pixels at size 100, 3.3 at size
      // 20.
      out.Fill([corner, border](Vector2 p) { return PixelBuffer::Circle(p, corner, border * 2.2f); }, white);
      break;
    }
    case P::Cursor:
      // The soft edge scales with the size as the radius does, so the cursor keeps its look at any
      // size.
      out.FillSoft([s, c](Vector2 p) { return PixelBuffer::Circle(p, c, 0.48f * s); }, 0.22f * s, white);
      break;
    case P::Count:
      break;
  }
  return out;
}

}  // namespace lumo::pathgrid
