// The whole game scene at a window size, for the menus' tests: taps by object name, the rows
// and tiles in reading order, frames stepped by hand, and renders through the software
// renderer for screenshots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/OffscreenRenderer.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"

namespace engine {
class GameObject;
}

namespace lumo::test {
using namespace lumo::pathgrid;

class MenuFixture {
 public:
  // `contentRoot` holds content/ (the shipped one by default); `render` makes a renderer
  // whose glyph measures the labels use.
  explicit MenuFixture(int width = 540, int height = 960, const std::string& contentRoot = PATHGRID_SOURCE_DIR,
                       bool render = false);

  engine::testing::Harness& harness() { return h_; }
  engine::Scene& scene() { return h_.scene(); }
  GameManager& game() { return *GameManager::Instance(); }

  // The active objects of that name on screen, in reading order (top to bottom, then left to
  // right).
  std::vector<engine::GameObject*> Named(const std::string& name);
  // Taps the k-th of them and lets the screens settle; false when there is none to tap.
  bool Tap(const std::string& name, int k = 0);
  void Settle(float seconds = 0.8f) { h_.StepSeconds(seconds); }
  std::string CurrentScreen();

  void SavePng(const std::string& file);

 private:
  engine::testing::Harness h_;
  std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

}  // namespace lumo::test
