// The board's view: layout of the cell views, their static look, the pieces and tints a
// redraw picks, colours and the finger cursor.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Haptics.h"
#include "services/SoundManager.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

using Names = std::vector<std::string>;

const std::string kOpen = LevelText("open", {".....", ".....", ".....", ".....", "....."},
                                    {"0 0 0 1 0 2 0 3 0 4", "4 1 4 2 4 3 4 4", "1 0 2 0 3 0"});
const std::string kCross = LevelText("cross", {".....", ".....", ".....", ".....", "....."},
                                     {"0 1 1 1 2 1 3 1 4 1", "2 0 2 1 2 2 2 3 2 4", "0 3 1 3 2 3 3 3 4 3"});

TEST_F(BoardTest, LaysSquareCellsOutCentredInTheContainer) {
  struct Case {
    int rows, cols;
    float width, height, templateW, templateH;
    float cell, x00, y00, scale;
  } cases[] = {
      {5, 5, 500, 400, 100, 100, 80, -160, 160, 0.8f},
      {2, 4, 400, 400, 100, 100, 100, -150, 50, 1.0f},
      {2, 4, 400, 400, 120, 100, 100, -150, 50, 100.0f / 120.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << "x" << c.cols << " in " << c.width << "x" << c.height);
    container->SetSizeDelta(engine::Vector2{c.width, c.height});
    AddViews(engine::Vector2{c.templateW, c.templateH});
    Load(LevelText("layout", std::vector<std::string>(c.rows, std::string(c.cols, '.')), {"0 0 0 1"}));
    EXPECT_FLOAT_EQ(grid->CurrentCellSize(), c.cell);
    engine::RectTransform* first = View(0, 0).RectT();
    EXPECT_FLOAT_EQ(first->anchoredPosition().x, c.x00);
    EXPECT_FLOAT_EQ(first->anchoredPosition().y, c.y00);
    EXPECT_FLOAT_EQ(first->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(first->localScale().y, c.scale);
    // The last cell mirrors the first: the area is centred.
    engine::RectTransform* last = View(c.rows - 1, c.cols - 1).RectT();
    EXPECT_FLOAT_EQ(last->anchoredPosition().x, -c.x00);
    EXPECT_FLOAT_EQ(last->anchoredPosition().y, -c.y00);
  }
}

TEST_F(BoardTest, CellViewsAreReusedAcrossLevels) {
  AddViews();
  Load(kOpen);
  GridCell* first = &View(0, 0);
  Load(LevelText("small", {"..", ".."}, {"0 0 0 1"}));
  EXPECT_EQ(&View(0, 0), first);
  Load(kOpen);
  EXPECT_EQ(&View(0, 0), first);
  // Views left over from the bigger level are back in the pool, hidden.
  size_t active = 0;
  for (GridCell* view : scene().FindObjectsOfType<GridCell>(true)) active += view->gameObject()->activeSelf();
  EXPECT_EQ(active, 25u);
}

TEST_F(BoardTest, StaticLookFollowsEdgesBlanksAndBlocks) {
  AddViews();
  Load(LevelText("look", {"#. ", "..."}, {"1 0 1 1 1 2"}));
  // Top edge, a blank to the right, a block to the left (which is no opening).
  EXPECT_EQ(Shown(0, 1), (Names{"background", "bottomLine", "leftLine", "topBorder", "rightBorder", "topRightCorner"}));
  EXPECT_EQ(Shown(0, 2), Names{});
  EXPECT_EQ(Shown(0, 0),
            (Names{"background", "block", "bottomLine", "rightLine", "topBorder", "leftBorder", "topLeftCorner"}));
  // The blank above makes the top of (1,2) an outer border; it holds a lone dot.
  EXPECT_EQ(Shown(1, 2), (Names{"background", "endUnConnected", "leftLine", "topBorder", "bottomBorder", "rightBorder",
                                "topRightCorner", "bottomRightCorner"}));
}

TEST_F(BoardTest, RedrawPicksPiecesAndTints) {
  AddViews();
  Load(kOpen);
  Play("d 0 0; m 0 1; m 1 1; m 1 2");
  // While drawing, the drawn line shows its pieces only.
  EXPECT_EQ(Shown(0, 0),
            (Names{"background", "endRight", "bottomLine", "rightLine", "topBorder", "leftBorder", "topLeftCorner"}));
  EXPECT_EQ(Piece(0, 1), "cornerBottomLeft");
  EXPECT_EQ(Piece(1, 1), "cornerTopRight");
  EXPECT_EQ(Piece(1, 2), "unconnectedLeft");
  for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 1}, {1, 2}}) EXPECT_FALSE(View(r, c).placed->enabled());
  Play("u");
  // After release it is tinted, all but its far dot, which is not connected.
  for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 1}, {1, 2}}) EXPECT_TRUE(View(r, c).placed->enabled()) << r << c;
  EXPECT_FALSE(View(0, 4).placed->enabled());
  EXPECT_EQ(Piece(0, 4), "endUnConnected");

  // Connected: the far dot gets its stub and the tint.
  Play("d 0 0; m 0 3; m 0 4; u");
  EXPECT_EQ(Piece(0, 4), "endLeft");
  EXPECT_TRUE(View(0, 4).placed->enabled());
  EXPECT_EQ(Piece(0, 2), "straightHorizontal");
  // A line without path cells shows plain dots and no tint.
  EXPECT_EQ(Piece(4, 1), "endUnConnected");
  EXPECT_FALSE(View(4, 1).placed->enabled());
}

TEST_F(BoardTest, CrossingShowsTheDrawnPieceOverTheCutLinesTint) {
  AddViews();
  grid->lineColors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
  Load(kCross);
  Play("d 2 0; m 2 4; u; d 0 1; m 3 1");
  GridCell& crossing = View(2, 1);
  EXPECT_EQ(Piece(2, 1), "straightVertical");
  EXPECT_TRUE(crossing.activeColor == engine::Color(1, 0, 0, 1));
  ASSERT_TRUE(crossing.placed->enabled());
  EXPECT_EQ(crossing.placed->color.g, 1.0f) << "the cut line's tint";
  // The cut line's dot loses its stub towards the hidden cell.
  EXPECT_EQ(Piece(2, 0), "endUnConnected");
}

TEST_F(BoardTest, ColoursRepeatAndTintsKeepTheirAlpha) {
  AddViews();
  grid->lineColors.clear();
  for (int i = 0; i < 6; ++i) grid->lineColors.push_back(engine::Color(0.1f * i, 0, 0, 1));
  std::vector<std::string> lines;
  for (int r = 0; r < 8; ++r)
    lines.push_back(std::to_string(r) + " 0 " + std::to_string(r) + " 1 " + std::to_string(r) + " 2");
  Load(LevelText("eight", std::vector<std::string>(8, "..."), lines));
  View(7, 0).placed->color.a = 0.25f;
  Play("d 7 0; m 7 2; u");
  EXPECT_TRUE(View(7, 1).activeColor == grid->lineColors[1]);
  EXPECT_FLOAT_EQ(View(7, 0).placed->color.r, grid->lineColors[1].r);
  EXPECT_FLOAT_EQ(View(7, 0).placed->color.a, 0.25f);
}

TEST_F(BoardTest, CursorTakesTheLineColourAndFollowsTheFinger) {
  AddViews();
  grid->lineColors = {engine::Color(1, 0.5f, 0, 1)};
  Load(kOpen);
  Play("d 2 2");
  EXPECT_FALSE(cursor->gameObject()->activeSelf()) << "no line under the finger";
  Play("u; d 0 0");
  ASSERT_TRUE(cursor->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(cursor->color.a, 0.5f);
  EXPECT_FLOAT_EQ(cursor->color.g, 0.5f);
  Play("m 3 2");
  const engine::Vector2 expected = grid->CellCentre(CellPos(3, 2));
  EXPECT_FLOAT_EQ(cursor->rectTransform()->anchoredPosition().x, expected.x);
  EXPECT_FLOAT_EQ(cursor->rectTransform()->anchoredPosition().y, expected.y);
  Play("u");
  EXPECT_FALSE(cursor->gameObject()->activeSelf());
}

TEST_F(BoardTest, ConnectingAndChangingTheDrawnLineSound) {
  auto clip = engine::AudioClip::Create("tick", 1000, 1, std::vector<float>(10000, 0.0f));
  auto* sound = scene().CreateGameObject("sound")->AddComponent<SoundManager>(
      std::vector<SoundManager::SoundInfo>{{"tile-placed", clip}});
  AddViews();
  Load(kOpen);
  const int pulses = engine::Haptics::impulseCount();
  auto plays = [&] { return sound->playingAudioSources.size(); };
  auto pulsed = [&] { return engine::Haptics::impulseCount() - pulses; };
  Play("d 0 0");
  EXPECT_EQ(plays(), 0u);
  Play("m 0 3");  // cells added: the drag's feedback
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(pulsed(), 0);
  Play("m 0 4");  // onto the far dot: connected, the redraw sounds with a pulse
  EXPECT_EQ(plays(), 2u);
  EXPECT_EQ(pulsed(), 1);
  Play("m -1 4; m -1 3");  // outside the cells every drag redraws, and sounds while connected
  EXPECT_EQ(plays(), 4u);
  EXPECT_EQ(pulsed(), 3);
  // Touching the dot erases the path (a change); jumping onto the far dot adds cells and
  // connects in one event: the redraw sounds, then the drag's feedback once more.
  Play("u; d 0 0");
  EXPECT_EQ(plays(), 5u);
  sound->SetHapticOnOff(false);
  Play("m 0 4");
  EXPECT_EQ(plays(), 7u);
  EXPECT_EQ(pulsed(), 3) << "haptics off";
}

}  // namespace
}  // namespace lumo::test
