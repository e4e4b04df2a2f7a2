// Cost of one drag event on the full board, model and cell views: a 15 x 15 board of 15
// drawn lines, one line dragged up and down across all the others, every cell view redrawn.
#include "BoardBench.h"
#include "board/GridCell.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lumo::pathgrid::bench {
namespace {

void AddViews(GameGrid& grid) {
  grid.gridCellTemplate = GridCell::Template(engine::Vector2{100.0f, 100.0f});
  engine::Scene& scene = *grid.scene();
  auto child = [&](const char* name) {
    return scene.CreateGameObject<engine::RectTransform>(name, grid.gridContainer.get());
  };
  grid.cursorImage = child("cursor")->AddComponent<engine::Image>();
  grid.moveAmountText = child("moves")->AddComponent<engine::Text>();
  grid.lineAmountText = child("lines")->AddComponent<engine::Text>();
  grid.fillAmountText = child("fill")->AddComponent<engine::Text>();
  grid.Initialize();
}

}  // namespace
}  // namespace lumo::pathgrid::bench

int main(int argc, char** argv) {
  lumo::pathgrid::bench::RegisterDragBenchmark("BM_BoardDragEvent", lumo::pathgrid::bench::AddViews);
  return lumo::pathgrid::bench::BenchMain(argc, argv, lumo::pathgrid::bench::AddViews);
}
