// Screenshots of the game screen, portrait and landscape: an untouched level, a line drawn
// across another one, and a solved level, checked at chosen pixels (dots, a corner piece, a
// tint, the counters' glyphs).
#include <gtest/gtest.h>

#include <cmath>

#include "GameScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/BoardStyle.h"
#include "screens/BoardFeedback.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

constexpr float kTolerance = 3.0f / 255.0f;

struct WindowSize {
  int width, height;
  const char* name;
};
constexpr WindowSize kSizes[] = {{540, 960, "portrait"}, {960, 540, "landscape"}};

BoardStyle Style() { return BoardStyle::Load(PATHGRID_SOURCE_DIR); }

engine::Color Over(engine::Color under, engine::Color tint, float alpha) {
  return engine::Color(under.r + (tint.r - under.r) * alpha, under.g + (tint.g - under.g) * alpha,
                       under.b + (tint.b - under.b) * alpha, 1.0f);
}

::testing::AssertionResult Near(engine::Color got, engine::Color want) {
  if (std::fabs(got.r - want.r) <= kTolerance && std::fabs(got.g - want.g) <= kTolerance &&
      std::fabs(got.b - want.b) <= kTolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255
                                       << ") want (" << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255
                                       << ")";
}

// Pixels of a label's rectangle drawn clearly lighter than the dark screen: its glyphs.
int GlyphPixels(GameScreenFixture& f, const engine::Text& text) {
  const auto corners = text.rectTransform()->GetWorldCorners();
  auto light = [](engine::Color c) { return 0.3f * c.r + 0.6f * c.g + 0.1f * c.b; };
  int count = 0;
  for (int y = static_cast<int>(f.height() - corners[1].y); y < static_cast<int>(f.height() - corners[0].y); ++y)
    for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
      if (light(f.Pixel({x + 0.5f, y + 0.5f})) > light(text.color) * 0.6f) ++count;
  return count;
}

class GameScreenShot : public ::testing::TestWithParam<WindowSize> {};

TEST_P(GameScreenShot, UntouchedLevelShowsItsDotsOnEmptyCells) {
  const WindowSize size = GetParam();
  GameScreenFixture f(size.width, size.height, FixtureLevel("window-5x5"));
  const BoardStyle style = Style();
  f.Render();
  f.SavePng(std::string("game-untouched-") + size.name + ".png");
  const auto solution = f.Solution();
  for (size_t i = 0; i < solution.size(); ++i) {
    EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(solution[i].front())), style.lineColors[i])) << "first dot of line " << i;
    EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(solution[i].back())), style.lineColors[i])) << "second dot of line " << i;
    // A dot is round: the cell's corner area stays background.
    EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(solution[i].front(), 0.2f, 0.2f)), style.cellBackground)) << i;
  }
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(solution[0][1])), style.cellBackground)) << "an empty path cell";
  // The counters show their values.
  auto texts = f.harness().scene().FindObjectsOfType<engine::Text>();
  int labelsWithGlyphs = 0;
  for (engine::Text* t : texts)
    if (!t->text.empty() && GlyphPixels(f, *t) > 20) ++labelsWithGlyphs;
  EXPECT_GE(labelsWithGlyphs, 9);  // three captions, three values, three buttons
}

TEST_P(GameScreenShot, LineDrawnAcrossAnotherShowsOverItsTint) {
  const WindowSize size = GetParam();
  GameScreenFixture f(size.width, size.height, FixtureLevel("window-10x10"));
  const BoardStyle style = Style();
  const auto solution = f.Solution();
  // Line 1 runs along row 1; line 2 ends at (2, 8) just below it. Line 1 is placed, then
  // line 2 is drawn up into row 1 and left, cutting line 1, and held there.
  f.Drag(solution[1]);
  f.harness().StepSeconds(0.5f);  // past the flash of the line connecting
  f.Drag({CellPos(2, 8), CellPos(1, 8), CellPos(1, 7)}, true);
  f.Render();
  f.SavePng(std::string("game-crossing-") + size.name + ".png");
  const engine::Color line1 = style.lineColors[1], line2 = style.lineColors[2];
  const engine::Color tinted1 = Over(style.cellBackground, line1, style.placedAlpha);
  const CellPos crossing(1, 8);
  // The crossing cell: line 2's corner piece (from below, to the left) over line 1's tint.
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(crossing)), line2)) << "corner piece centre";
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(crossing, 0.5f, 0.9f)), line2)) << "corner piece towards the dot below";
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(crossing, 0.1f, 0.5f)), line2)) << "corner piece towards the left";
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(crossing, 0.5f, 0.15f)), tinted1)) << "no piece above: line 1's tint";
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(crossing, 0.85f, 0.5f)), tinted1)) << "no piece to the right: tint";
  // Further along row 1, line 1 keeps its pieces and tint; line 2, being drawn, has no tint.
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(CellPos(1, 3))), line1));
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(CellPos(1, 3), 0.5f, 0.15f)), tinted1));
  EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(CellPos(2, 8), 0.15f, 0.15f)), style.cellBackground)) << "drawn line's dot";
  // The finger cursor glows in the drawn line's colour around the held pointer.
  const engine::Color underCursor = f.Pixel(f.WindowPoint(CellPos(1, 7), 0.5f, 0.15f));
  auto distance = [](engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
  };
  EXPECT_LT(distance(underCursor, line2), distance(tinted1, line2) - 0.1f) << "cursor over the tint";
}

TEST_P(GameScreenShot, SolvedLevelIsCoveredAndFull) {
  const WindowSize size = GetParam();
  GameScreenFixture f(size.width, size.height, FixtureLevel("window-5x5"));
  const BoardStyle style = Style();
  // The tints as they settle: no flash of the lines connecting (the celebration's confetti
  // would cover the board before a flash ended).
  f.harness().scene().FindObjectOfType<BoardFeedback>()->flashSeconds = 0.0f;
  f.Solve();
  f.Render();
  f.SavePng(std::string("game-solved-") + size.name + ".png");
  const auto solution = f.Solution();
  for (size_t i = 0; i < solution.size(); ++i)
    for (const CellPos& cell : solution[i]) {
      EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(cell)), style.lineColors[i])) << cell.ToString();
      // Off the line, every cell carries its line's tint.
      const bool horizontalRun = cell.row == solution[i].front().row && cell.row == solution[i].back().row;
      if (horizontalRun)
        EXPECT_TRUE(Near(f.Pixel(f.WindowPoint(cell, 0.5f, 0.12f)),
                         Over(style.cellBackground, style.lineColors[i], style.placedAlpha)))
            << cell.ToString();
    }
  EXPECT_EQ(f.board().fillAmountText->text, "100%");
  EXPECT_GT(GlyphPixels(f, *f.board().fillAmountText), 20);
}

// The buttons reach the board through the real pointer routing, in both window shapes.
TEST_P(GameScreenShot, UndoResetAndHintButtonsWorkTheBoard) {
  const WindowSize size = GetParam();
  GameScreenFixture f(size.width, size.height, FixtureLevel("window-5x5"));
  auto button = [&](const char* name) { return f.harness().scene().Find(name); };
  auto placedCells = [&] {
    int cells = 0;
    for (const auto& line : f.board().PlacedLines()) cells += line.Count();
    return cells;
  };
  const int untouched = placedCells();  // two dots a line
  f.Drag(f.Solution()[0]);
  const int drawn = placedCells();
  EXPECT_GT(drawn, untouched);
  EXPECT_TRUE(engine::testing::Click(f.harness(), button("undoButton")));
  EXPECT_EQ(placedCells(), untouched);
  f.Drag(f.Solution()[2]);
  EXPECT_TRUE(engine::testing::Click(f.harness(), button("resetButton")));
  EXPECT_EQ(placedCells(), untouched);
  // The level's start counted one reset, so this one offers a free hint; the player declines.
  f.harness().StepSeconds(0.5f);
  ASSERT_TRUE(engine::testing::Click(f.harness(), button("noThanksButton")));
  f.harness().StepSeconds(0.5f);
  EXPECT_TRUE(engine::testing::Click(f.harness(), button("hintButton")));
  EXPECT_GT(placedCells(), untouched);
  EXPECT_EQ(f.board().moveAmountText->text, "1");
}

INSTANTIATE_TEST_SUITE_P(Windows, GameScreenShot, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
