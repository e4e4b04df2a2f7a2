// The board answers the finger: the dot under it grows while a line is drawn, and a line
// flashes its tint as it connects, then settles to the tint the board gives it.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "board/GameGrid.h"
#include "board/GridCell.h"
#include "board/PackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/BundleInfo.h"
#include "screens/BoardFeedback.h"

namespace lumo::test {
namespace {

using Phase = engine::Input::PointerPhase;

float DotScale(GameGrid& board, const CellPos& cell) {
  for (const auto& piece : board.CellView(cell)->AllLineSegements())
    if (piece && piece->enabled()) return piece->transform()->localScale().x;
  return 0.0f;
}

TEST(BoardFeedback, DotGrowsUnderTheFingerAndAConnectingLineFlashes) {
  MenuFixture f;
  auto pack = f.game().BundleInfos()[0]->packInfos[0];
  auto level = pack->LevelDatas()[0];
  f.game().StartLevel(pack, level);
  f.Settle();
  GameGrid* board = f.scene().FindObjectOfType<GameGrid>();
  auto* feedback = f.scene().FindObjectOfType<BoardFeedback>();
  ASSERT_TRUE(board && feedback);
  const auto line = level->LinePositions()[0];
  ASSERT_GE(line.size(), 3u);

  // Down on the first dot and held there: it grows; moving on, it goes back to its size.
  engine::Input::QueuePointer(-1, Phase::Down, board->CellScreenPoint(line[0]));
  f.harness().StepSeconds(0.3f);
  EXPECT_GT(DotScale(*board, line[0]), 1.15f);
  engine::Input::QueuePointer(-1, Phase::Move, board->CellScreenPoint(line[1]));
  f.harness().Step();
  EXPECT_FLOAT_EQ(DotScale(*board, line[0]), 1.0f);
  // Through the rest of the line: the far dot grows under the finger, and the line connects.
  for (size_t i = 2; i < line.size(); ++i) {
    engine::Input::QueuePointer(-1, Phase::Move, board->CellScreenPoint(line[i]));
    f.harness().Step();
  }
  f.harness().StepSeconds(0.2f);
  EXPECT_GT(DotScale(*board, line.back()), 1.1f);
  engine::Input::QueuePointer(-1, Phase::Up, board->CellScreenPoint(line.back()));
  f.harness().Step();
  EXPECT_FLOAT_EQ(DotScale(*board, line.back()), 1.0f) << "no finger, no growth";
  ASSERT_TRUE(board->PlacedLines()[0].IsConnected());
  engine::Image* tint = board->CellView(line[1])->placed.get();
  ASSERT_TRUE(tint->enabled());
  EXPECT_GT(tint->color.a, 0.6f) << "the flash";
  f.harness().StepSeconds(0.6f);
  const float settled = tint->color.a;
  EXPECT_LT(settled, 0.5f);
  // Settled: the tint stays as the board gives it.
  f.harness().StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(tint->color.a, settled);
}

}  // namespace
}  // namespace lumo::test
