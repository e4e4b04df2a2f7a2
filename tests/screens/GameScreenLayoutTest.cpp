// The game screen's arrangement over window shapes and board shapes: the board as large as
// the room allows, nothing overlapping, counters legible, the parts kept together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "screens/GameScreenLayout.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

using engine::Rect;
using engine::Vector2;

// The canvas keeps the whole 1080 x 1920 reference in view (its "expand" match).
float WindowScale(int w, int h) { return std::min(w / 1080.0f, h / 1920.0f); }
Vector2 CanvasSize(int w, int h) { return {w / WindowScale(w, h), h / WindowScale(w, h)}; }
// A board drawn in its 1000-unit square: square cells fitting both ways.
Vector2 Extent(int cols, int rows) {
  const float cell = GameScreenLayout::kBoardSide / static_cast<float>(std::max(cols, rows));
  return {cell * cols, cell * rows};
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
         b.yMin() < a.yMax() - 0.5f;
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

TEST(GameScreenLayout, EveryWindowAndBoardFitsWithoutOverlapAndReadably) {
  // Also with the no-connection notice under the top bar: nothing reaches into its room.
  for (const bool notice : {false, true}) {
    GameScreenLayout::Config config;
    if (notice) config.noticeInset = [] { return 110.0f; };
    const int windows[][2] = {{540, 960},  {1080, 1920}, {960, 540},   {400, 1600}, {1000, 800},
                              {800, 1000}, {2000, 1000}, {1920, 1080}, {600, 600}};
    const int boards[][2] = {{5, 5}, {9, 15}, {15, 15}, {10, 8}, {6, 8}, {15, 9}};
    for (const auto& win : windows) {
      for (const auto& board : boards) {
        char what[64];
        std::snprintf(what, sizeof what, "%dx%d window, %dx%d board%s", win[0], win[1], board[0], board[1],
                      notice ? ", notice" : "");
        const Vector2 size = CanvasSize(win[0], win[1]);
        const Vector2 extent = Extent(board[0], board[1]);
        const auto plan = GameScreenLayout::Arrange(size, extent, WindowScale(win[0], win[1]), config);
        const Vector2 boardSize = extent * plan.boardScale;
        const Rect boardRect(plan.boardCentre - boardSize * 0.5f, boardSize);
        const Rect band(0, config.bottomInset(), size.x,
                        size.y - GameScreenLayout::TopInset(size, config) - config.bottomInset());
        EXPECT_TRUE(Inside(boardRect, band)) << what;
        EXPECT_TRUE(Inside(plan.hud, band)) << what;
        EXPECT_TRUE(Inside(plan.buttons, band)) << what;
        EXPECT_FALSE(Overlap(boardRect, plan.hud)) << what;
        EXPECT_FALSE(Overlap(boardRect, plan.buttons)) << what;
        EXPECT_FALSE(Overlap(plan.hud, plan.buttons)) << what;
        // The counters' 30-unit captions stay at least 12 pixels high on any common window.
        if (std::min(win[0], win[1]) >= 540)
          EXPECT_GE(30.0f * plan.panelScale * WindowScale(win[0], win[1]), 11.99f) << what;
        // The board meets the room's edge one way or the other: across, or between the panels.
        const bool across = plan.side ? std::abs(plan.hud.xMin() - boardRect.xMax() - config.margin) < 1.0f ||
                                            boardRect.height >= band.height - 2 * config.margin - 1.0f
                                      : boardRect.width >= size.x - 2 * config.margin - 1.0f ||
                                            std::abs(plan.hud.yMin() - boardRect.yMax() - config.margin) < 1.0f;
        EXPECT_TRUE(across) << what;
      }
    }
  }
}

TEST(GameScreenLayout, TallBoardGetsTheScreensHeight) {
  // A 9 x 15 board in a 540 x 960 window: 41 pixel cells, not the 33 a square frame gave.
  const auto plan = GameScreenLayout::Arrange(CanvasSize(540, 960), Extent(9, 15), WindowScale(540, 960), {});
  const float cellPixels = Extent(9, 15).y / 15 * plan.boardScale * WindowScale(540, 960);
  EXPECT_FALSE(plan.side);
  EXPECT_GE(cellPixels, 41.0f);
}

TEST(GameScreenLayout, CountersAndButtonsStayBesideTheBoardInAVeryTallWindow) {
  const GameScreenLayout::Config config;
  const Vector2 extent = Extent(5, 5);
  const auto plan = GameScreenLayout::Arrange(CanvasSize(400, 1600), extent, WindowScale(400, 1600), config);
  const float half = extent.y * plan.boardScale / 2;
  EXPECT_NEAR(plan.hud.yMin(), plan.boardCentre.y + half + config.margin, 1.0f);
  EXPECT_NEAR(plan.buttons.yMax(), plan.boardCentre.y - half - config.margin, 1.0f);
  // The group sits in the middle of the room, not at its edges.
  const Vector2 size = CanvasSize(400, 1600);
  const float room = size.y - GameScreenLayout::TopInset(size, config) - config.bottomInset();
  EXPECT_NEAR((plan.hud.yMax() + plan.buttons.yMin()) / 2, config.bottomInset() + room / 2, 1.0f);
}

TEST(GameScreenLayout, LandscapeWindowsPutTheBoardBesideTheCounters) {
  struct Case {
    int w, h;
    bool side;
  };
  const Case cases[] = {{960, 540, true}, {1000, 800, true}, {540, 960, false}, {800, 1000, false}};
  for (const Case& c : cases) {
    const auto plan = GameScreenLayout::Arrange(CanvasSize(c.w, c.h), Extent(9, 9), WindowScale(c.w, c.h), {});
    EXPECT_EQ(plan.side, c.side) << c.w << "x" << c.h;
  }
}

TEST(GameScreenLayout, NoBannerGivesTheBoardTheRoom) {
  GameScreenLayout::Config config;
  const auto withBanner = GameScreenLayout::Arrange(CanvasSize(540, 960), Extent(9, 15), WindowScale(540, 960), config);
  config.bottomInset = [] { return 0.0f; };
  const auto without = GameScreenLayout::Arrange(CanvasSize(540, 960), Extent(9, 15), WindowScale(540, 960), config);
  EXPECT_GT(without.boardScale, withBanner.boardScale);
}

}  // namespace
}  // namespace lumo::test
