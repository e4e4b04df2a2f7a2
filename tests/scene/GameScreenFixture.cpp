// A game screen in a test harness at a chosen window size, with gestures at board cells and
// frames rendered through the software renderer.
#include "GameScreenFixture.h"

#include <gtest/gtest.h>

#include "board/LevelData.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/SceneRenderList.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameScene.h"

namespace lumo::test {
using namespace lumo::pathgrid;

// Builds the full game scene at a chosen window size, draws on its board with queued pointer
// events and reads back pixels of rendered frames. The constructor sets the screen size and the
// font measurer before it builds the scene, because the layout depends on both. Gestures use
// screen points with y up, while WindowPoint and Pixel use window pixels with y down. Pixel and
// SavePng show the last Render(), so a test renders again after a gesture.
std::string FixtureLevel(const char* name) {
  return std::string(PATHGRID_SOURCE_DIR) + "/tests/scene/levels/" + name + ".txt";
}

GameScreenFixture::GameScreenFixture(int width, int height, const std::string& levelFile)
    : width_(width), height_(height), levelFile_(levelFile) {
  engine::Screen::SetSize(width, height);
  std::string error;
  renderer_ = engine::OffscreenRenderer::Create(width, height, &error);
  EXPECT_TRUE(renderer_) << error;
  // Labels are laid out with the glyphs they are drawn with, as in the window.
  if (renderer_) renderer_->InstallFontMeasurer();
  GameOptions options;
  options.contentRoot = PATHGRID_SOURCE_DIR;
  options.levelFile = levelFile;
  GameScene::Build(h_.scene(), options);
  h_.StepFrames(2);
  board_ = h_.scene().FindObjectOfType<GameGrid>();
  EXPECT_TRUE(board_);
}

engine::Vector2 GameScreenFixture::WindowPoint(CellPos cell) const {
  const engine::Vector2 screen = board_->CellScreenPoint(cell);
  return {screen.x, static_cast<float>(height_) - screen.y};
}

// With a cell size of 100, (0.2, 0.2) gives 30 left of the centre and 30 above it, as the
// container's y points up. TransformPoint then applies the container's own placement.
engine::Vector2 GameScreenFixture::WindowPoint(CellPos cell, float fx, float fy) const {
  const float size = board_->CurrentCellSize();
  const engine::Vector2 centre = board_->CellCentre(cell);
  const engine::Vector2 local(centre.x + (fx - 0.5f) * size, centre.y + (0.5f - fy) * size);
  const engine::Vector3 world = board_->gridContainer->TransformPoint(engine::Vector3(local.x, local.y, 0));
  return {world.x, static_cast<float>(height_) - world.y};  // overlay canvas: world = screen pixels
}

// Three cells take four frames: down, move, move, and a release at the last cell. An empty list
// queues nothing.
void GameScreenFixture::Drag(const std::vector<CellPos>& cells, bool hold) {
  using Phase = engine::Input::PointerPhase;
  for (size_t i = 0; i < cells.size(); ++i) {
    engine::Input::QueuePointer(-1, i == 0 ? Phase::Down : Phase::Move, board_->CellScreenPoint(cells[i]));
    h_.Step();
  }
  if (hold || cells.empty()) return;
  engine::Input::QueuePointer(-1, Phase::Up, board_->CellScreenPoint(cells.back()));
  h_.Step();
}

// Reads the level file afresh, so lines already drawn don't affect the result. An unreadable file
// gives no paths, and Solve() then draws nothing.
std::vector<std::vector<CellPos>> GameScreenFixture::Solution() const {
  auto asset = engine::TextAsset::Load(levelFile_);
  if (!asset) return {};
  LevelData level(std::make_shared<const engine::TextAsset>(*asset), "fixture", 0);
  return level.LinePositions();
}

void GameScreenFixture::Solve() {
  for (const auto& line : Solution()) Drag(line);
}

const engine::OffscreenRenderer& GameScreenFixture::Render() {
  h_.Step();
  renderer_->Draw(engine::SceneRenderList::Build(h_.scene(), width_, height_));
  return *renderer_;
}

engine::Color GameScreenFixture::Pixel(engine::Vector2 p) const {
  return renderer_->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

void GameScreenFixture::SavePng(const std::string& name) const {
  std::string error;
  EXPECT_TRUE(renderer_->SavePng(std::string(PATHGRID_BINARY_DIR) + "/" + name, &error)) << error;
}

}  // namespace lumo::test
