// A shaped board's inner corners: the knob of the cell whose two sides face cells while the
// cell diagonally beyond is outside the board, and nowhere else.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "board/GameGrid.h"
#include "board/GridCell.h"
#include "board/PackInfo.h"
#include "game/BundleInfo.h"
#include "scene/GameContent.h"
#include "screens/BoardInnerCorners.h"

namespace lumo::test {
namespace {

TEST(BoardInnerCorners, KnobsFillExactlyTheInnerCorners) {
  struct Case {
    const char* file;
    std::vector<std::pair<CellPos, int>> knobs;  // cell and corner: 0 top-left .. 3 bottom-right
  };
  const Case cases[] = {
      {"tests/scene/levels/window-5x5.txt", {}},  // a plain rectangle has none
      {"tests/screens/levels/l-shape.txt", {{CellPos(1, 1), 1}}},
      {"tests/screens/levels/ring.txt",
       {{CellPos(0, 0), 3}, {CellPos(0, 2), 2}, {CellPos(2, 0), 1}, {CellPos(2, 2), 0}}},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    auto pack = GameContent::SingleLevel(std::string(PATHGRID_SOURCE_DIR) + "/" + c.file)[0]->PackInfos()[0];
    f.game().StartLevel(pack, pack->LevelDatas()[0]);
    f.harness().StepFrames(2);
    GameGrid* board = f.scene().FindObjectOfType<GameGrid>();
    ASSERT_EQ(board->Model().Rows(), 3 + 2 * (c.knobs.empty() ? 1 : 0)) << c.file;
    EXPECT_EQ(f.scene().FindObjectOfType<BoardInnerCorners>()->count(), c.knobs.size()) << c.file;
    for (const auto& [cell, corner] : c.knobs) {
      GridCell* view = board->CellView(cell);
      const GridCell::ImageRef knobs[] = {view->topLeftCorner, view->topRightCorner, view->bottomLeftCorner,
                                          view->bottomRightCorner};
      EXPECT_TRUE(knobs[corner]->enabled()) << c.file << " " << cell.ToString() << " corner " << corner;
    }
    // A reset keeps them.
    board->ResetBoard(true);
    f.harness().Step();
    for (const auto& [cell, corner] : c.knobs) {
      GridCell* view = board->CellView(cell);
      const GridCell::ImageRef knobs[] = {view->topLeftCorner, view->topRightCorner, view->bottomLeftCorner,
                                          view->bottomRightCorner};
      EXPECT_TRUE(knobs[corner]->enabled()) << c.file;
    }
  }
}

}  // namespace
}  // namespace lumo::test
