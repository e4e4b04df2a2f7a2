// The dot under the finger grows; a connecting line flashes.
#include "screens/BoardFeedback.h"

#include <algorithm>
#include <cmath>

#include "board/GameGrid.h"
#include "board/GridCell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lumo::pathgrid {

namespace {

void ScalePieces(GridCell& cell, float scale) {
  for (const auto& piece : cell.AllLineSegements())
    if (piece) piece->transform()->SetLocalScale(engine::Vector3(scale, scale, 1));
}

}  // namespace

void BoardFeedback::Update() {
  GameGrid* grid = board.get();
  if (!grid || grid->Grid().empty()) return;
  const auto& lines = grid->PlacedLines();
  // A new level or record: take the lines as they are, without flashing.
  const void* level = grid->CurrentLevelSaveData().get();
  if (level != level_ || connected_.size() != lines.size()) {
    level_ = level;
    connected_.assign(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) connected_[i] = lines[i].IsConnected();
    flashes_.clear();
  }
  // A line counts as connected once the finger has left the board (its tint shows from then).
  engine::Image* cursor = grid->cursorImage.get();
  const bool drawing = cursor && cursor->gameObject()->activeInHierarchy();
  for (size_t i = 0; i < lines.size() && !drawing; ++i) {
    const bool now = lines[i].IsConnected();
    if (now && !connected_[i]) {
      // The tint's own alpha, read from a cell of the line that shows it.
      float base = -1.0f;
      for (const auto& lineCell : lines[i].lineSegments)
        if (GridCell* view = lineCell ? grid->CellView(lineCell->cellPos) : nullptr)
          if (view->placed && view->placed->enabled()) base = view->placed->color.a;
      if (base >= 0.0f) flashes_.push_back({static_cast<int>(i), base});
    }
    connected_[i] = now;
  }
  // The tint is set each frame from the board's colour, so a line cut meanwhile keeps the
  // colour the board gives it.
  for (auto it = flashes_.begin(); it != flashes_.end();) {
    it->elapsed += engine::Time::deltaTime();
    const float t = std::min(1.0f, it->elapsed / flashSeconds);
    ApplyFlash(it->lineIndex, it->baseAlpha, t);
    it = t >= 1.0f ? flashes_.erase(it) : it + 1;
  }

  // The cell under the drawing finger, found from the cursor the board moves with it.
  CellPos under{-1, -1};
  const float cell = grid->CurrentCellSize();
  if (drawing && cell > 0.0f) {
    const engine::Vector3 p = cursor->transform()->localPosition();
    const int rows = static_cast<int>(grid->Grid().size()), cols = static_cast<int>(grid->Grid()[0].size());
    const int row = static_cast<int>(std::floor(-p.y / cell + rows * 0.5f));
    const int col = static_cast<int>(std::floor(p.x / cell + cols * 0.5f));
    if (row >= 0 && row < rows && col >= 0 && col < cols) {
      const auto& occupant = grid->Grid()[static_cast<size_t>(row)][static_cast<size_t>(col)].lineCell;
      if (occupant && occupant->isEnd) under = CellPos(row, col);
    }
  }
  Grow(under);
}

void BoardFeedback::Grow(const CellPos& under) {
  // Another dot: the last one goes back to its size at once.
  if (!(under == grownAt_)) {
    if (grown_) ScalePieces(*grown_, 1.0f);
    grown_ = under.row >= 0 ? board->CellView(under) : nullptr;
    grownAt_ = under;
    scale_ = 1.0f;
  }
  if (!grown_) return;
  // Eases towards the grown size (about 95 % of the way in growSeconds).
  const float k = 1.0f - std::exp(-3.0f * engine::Time::deltaTime() / growSeconds);
  scale_ += (grownScale - scale_) * k;
  ScalePieces(*grown_, scale_);
}

void BoardFeedback::ApplyFlash(int lineIndex, float baseAlpha, float t) {
  const auto& line = board->PlacedLines()[static_cast<size_t>(lineIndex)];
  const float fade = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // ease-out
  const float alpha = flashAlpha + (baseAlpha - flashAlpha) * fade;
  for (const auto& lineCell : line.lineSegments) {
    GridCell* view = lineCell ? board->CellView(lineCell->cellPos) : nullptr;
    engine::Image* tint = view ? view->placed.get() : nullptr;
    if (tint && tint->enabled()) tint->color.a = alpha;
  }
}

}  // namespace lumo::pathgrid
