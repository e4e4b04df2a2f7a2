// The board answering the finger: the dot under a drawing finger grows, and a line flashes
// its tint the moment it connects. It only looks at the board's public state each frame, so
// the board's own drawing is untouched.
#pragma once

#include <vector>

#include "board/CellPos.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo::pathgrid {

class GameGrid;
class GridCell;

class BoardFeedback : public engine::Behaviour {
 public:
  engine::Ref<GameGrid> board;
  // Configuration.
  float grownScale = 1.25f;
  float growSeconds = 0.12f;   // to grow or shrink most of the way
  float flashAlpha = 0.85f;    // the tint's alpha as a line connects
  float flashSeconds = 0.45f;  // back to its own alpha

 protected:
  void Update() override;

 private:
  void Grow(const CellPos& under);
  // Sets the tint of the line's cells for a flash `t` of the way through (1: its own alpha).
  void ApplyFlash(int lineIndex, float baseAlpha, float t);

  struct FlashRun {
    int lineIndex;
    float baseAlpha;
    float elapsed = 0.0f;
  };
  std::vector<FlashRun> flashes_;

  const void* level_ = nullptr;  // the board's record: a new one is a new level, not a connection
  std::vector<bool> connected_;
  engine::Ref<GridCell> grown_;
  CellPos grownAt_{-1, -1};
  float scale_ = 1.0f;
};

}  // namespace lumo::pathgrid
