// A game screen in a test harness at a chosen window size, with gestures at board cells and
// frames rendered through the software renderer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/CellPos.h"
#include "board/GameGrid.h"
#include "engine/core/Color.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/testing/Harness.h"

namespace lumo::test {
using namespace lumo::pathgrid;

class GameScreenFixture {
 public:
  GameScreenFixture(int width, int height, const std::string& levelFile);

  engine::testing::Harness& harness() { return h_; }
  GameGrid& board() { return *board_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Centre of a cell in window pixels (y down), as a mouse would click it.
  engine::Vector2 WindowPoint(CellPos cell) const;
  // Where a point of the cell lies: (0, 0) its top-left corner, (1, 1) its bottom-right.
  engine::Vector2 WindowPoint(CellPos cell, float fx, float fy) const;
  // A mouse gesture through the cells, a frame per cell; released unless `hold`.
  void Drag(const std::vector<CellPos>& cells, bool hold = false);
  // Every line of the level along its solution.
  void Solve();

  // Renders the current frame (software renderer, real glyph measurements).
  const engine::OffscreenRenderer& Render();
  engine::Color Pixel(engine::Vector2 windowPoint) const;
  void SavePng(const std::string& name) const;

  // The level's solution paths.
  std::vector<std::vector<CellPos>> Solution() const;

 private:
  engine::testing::Harness h_;
  int width_, height_;
  std::string levelFile_;
  engine::Ref<GameGrid> board_;
  std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

std::string FixtureLevel(const char* name);

}  // namespace lumo::test
