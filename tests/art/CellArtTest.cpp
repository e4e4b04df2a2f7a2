// The cell pictures: every line piece reaches exactly its sides, and pieces of neighbouring
// cells meet without a seam.
#include "art/CellArt.h"

#include <gtest/gtest.h>

#include <set>

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

using Piece = CellArt::Piece;
enum Side { Top, Bottom, Left, Right };
constexpr int kSize = 64;

// Alpha of the outermost pixel row or column on one side, at position i along it.
float EdgeAlpha(const engine::PixelBuffer& img, Side side, int i) {
  const int last = kSize - 1;
  switch (side) {
    case Top:
      return img.GetPixel(i, 0).a;
    case Bottom:
      return img.GetPixel(i, last).a;
    case Left:
      return img.GetPixel(0, i).a;
    case Right:
      return img.GetPixel(last, i).a;
  }
  return 0;
}

bool Touches(const engine::PixelBuffer& img, Side side) {
  for (int i = 0; i < kSize; ++i)
    if (EdgeAlpha(img, side, i) > 0.0f) return true;
  return false;
}

TEST(CellArt, EachLinePieceLeavesTheCellOnItsOwnSidesOnly) {
  const struct {
    Piece piece;
    std::set<Side> sides;
  } cases[] = {
      {Piece::EndUnConnected, {}},
      {Piece::EndTop, {Top}},
      {Piece::EndBottom, {Bottom}},
      {Piece::EndLeft, {Left}},
      {Piece::EndRight, {Right}},
      {Piece::StraightVertical, {Top, Bottom}},
      {Piece::StraightHorizontal, {Left, Right}},
      {Piece::UnconnectedTop, {Top}},
      {Piece::UnconnectedBottom, {Bottom}},
      {Piece::UnconnectedLeft, {Left}},
      {Piece::UnconnectedRight, {Right}},
      {Piece::CornerTopLeft, {Top, Left}},
      {Piece::CornerTopRight, {Top, Right}},
      {Piece::CornerBottomLeft, {Bottom, Left}},
      {Piece::CornerBottomRight, {Bottom, Right}},
  };
  for (const auto& c : cases) {
    const auto img = CellArt::Draw(c.piece, kSize);
    for (Side side : {Top, Bottom, Left, Right})
      EXPECT_EQ(Touches(img, side), c.sides.count(side) == 1) << CellArt::Name(c.piece) << " side " << side;
    // Every piece has its body in the cell's centre; dots are larger than a line is wide.
    EXPECT_EQ(img.GetPixel(kSize / 2, kSize / 2).a, 1.0f) << CellArt::Name(c.piece);
  }
}

TEST(CellArt, PiecesOfNeighbouringCellsMeetWithoutSeam) {
  // (piece leaving towards the neighbour, piece of the neighbour coming back)
  const struct {
    Piece out;
    Side outSide;
    Piece in;
    Side inSide;
  } cases[] = {
      {Piece::EndRight, Right, Piece::StraightHorizontal, Left},
      {Piece::StraightHorizontal, Right, Piece::CornerTopLeft, Left},
      {Piece::CornerBottomRight, Right, Piece::UnconnectedLeft, Left},
      {Piece::EndBottom, Bottom, Piece::StraightVertical, Top},
      {Piece::CornerBottomLeft, Bottom, Piece::EndTop, Top},
      {Piece::StraightVertical, Bottom, Piece::CornerTopRight, Top},
  };
  for (const auto& c : cases) {
    const auto a = CellArt::Draw(c.out, kSize), b = CellArt::Draw(c.in, kSize);
    int covered = 0;
    for (int i = 0; i < kSize; ++i) {
      EXPECT_FLOAT_EQ(EdgeAlpha(a, c.outSide, i), EdgeAlpha(b, c.inSide, i)) << CellArt::Name(c.out) << " at " << i;
      if (EdgeAlpha(a, c.outSide, i) == 1.0f) ++covered;
    }
    // The line crosses the edge at its full width, centred.
    EXPECT_NEAR(covered, 2 * CellArt::kLineHalfWidth * kSize, 2.0) << CellArt::Name(c.out);
    EXPECT_EQ(EdgeAlpha(a, c.outSide, kSize / 2), 1.0f);
  }
}

TEST(CellArt, DotsHaveAntiAliasedRims) {
  const auto dot = CellArt::Draw(Piece::EndUnConnected, kSize);
  int partial = 0, full = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float a = dot.GetPixel(x, y).a;
      if (a > 0.0f && a < 1.0f) ++partial;
      if (a == 1.0f) ++full;
    }
  const float r = CellArt::kDotRadius * kSize;
  EXPECT_NEAR(full, 3.14159f * r * r, 2 * 3.14159f * r);  // a disc of the dot's radius
  EXPECT_GT(partial, static_cast<int>(3 * r));            // and a soft rim round it
}

TEST(CellArt, StaticPiecesSitOnTheirSide) {
  const struct {
    Piece piece;
    Side side;
  } cases[] = {
      {Piece::TopLine, Top},   {Piece::BottomLine, Bottom},   {Piece::LeftLine, Left},   {Piece::RightLine, Right},
      {Piece::TopBorder, Top}, {Piece::BottomBorder, Bottom}, {Piece::LeftBorder, Left}, {Piece::RightBorder, Right},
  };
  for (const auto& c : cases) {
    const auto img = CellArt::Draw(c.piece, kSize);
    for (Side side : {Top, Bottom, Left, Right}) {
      // A strip along its side covers that whole edge, and only ends of it touch the others.
      if (side == c.side)
        for (int i = 0; i < kSize; ++i) EXPECT_GT(EdgeAlpha(img, side, i), 0.0f) << CellArt::Name(c.piece);
      else
        EXPECT_EQ(EdgeAlpha(img, side, kSize / 2), 0.0f) << CellArt::Name(c.piece) << " side " << side;
    }
  }
  const auto bg = CellArt::Draw(Piece::Background, kSize);
  EXPECT_EQ(bg.GetPixel(0, 0).a, 1.0f);
  EXPECT_EQ(bg.GetPixel(kSize - 1, kSize - 1).a, 1.0f);
  const auto corner = CellArt::Draw(Piece::BottomRightCorner, kSize);
  EXPECT_EQ(corner.GetPixel(kSize - 1, kSize - 1).a, 1.0f);
  EXPECT_EQ(corner.GetPixel(0, 0).a, 0.0f);
}

}  // namespace
}  // namespace lumo::test
