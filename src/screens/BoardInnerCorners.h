// Joins the borders of a shaped board at its inner corners: where a cell's two sides face
// other cells but the cell diagonally beyond that corner is outside the board, the two
// borders meeting there would leave a notch; the cell's corner knob fills it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace lumo::pathgrid {

class GameGrid;

class BoardInnerCorners : public engine::Behaviour {
 public:
  engine::Ref<GameGrid> board;

  // The knobs shown for the board now (for tests).
  size_t count() const { return knobs_.size(); }

 protected:
  void Update() override;

 private:
  void Find();
  const void* level_ = nullptr;
  int rows_ = 0, cols_ = 0;
  std::vector<engine::Ref<engine::Image>> knobs_;
};

}  // namespace lumo::pathgrid
