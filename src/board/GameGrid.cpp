// The board model: lines edited by pointer gestures, cuts, connections and completion.
#include "board/GameGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/RectTransformUtility.h"
#include "game/GameEventManager.h"

namespace lumo::pathgrid {

namespace {

constexpr const char* kRefusedLevel = "[GameGrid] Level cannot be played, the board stays empty: ";
// Larger boards are not puzzles any more and would only cost memory.
constexpr int32_t kMaxGridSide = 100;

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

// ---- PlacedLine ----

void GameGrid::PlacedLine::InsertLineSegment(int32_t index, std::shared_ptr<LineCell> lineCell) {
  hasChanged = true;
  const CellPos pos = lineCell->cellPos;
  lineSegments.insert(lineSegments.begin() + index, lineCell);
  lineSegmentMapping[pos] = std::move(lineCell);
}

void GameGrid::PlacedLine::RemoveLineSegmentAt(int32_t index) {
  hasChanged = true;
  lineSegmentMapping.erase(lineSegments[index]->cellPos);
  lineSegments.erase(lineSegments.begin() + index);
}

void GameGrid::PlacedLine::RemoveLineSegmentRange(int32_t startIndex, int32_t length) {
  for (int32_t i = 0; i < length && startIndex >= 0 && startIndex < Count(); ++i) RemoveLineSegmentAt(startIndex);
}

void GameGrid::PlacedLine::Clear() {
  if (Count() >= 3) RemoveLineSegmentRange(1, Count() - 2);
  EndCell1().isEndConnected = false;
  EndCell2().isEndConnected = false;
}

bool GameGrid::PlacedLine::HasChanged() {
  const bool changed = hasChanged;
  hasChanged = false;
  return changed;
}

int32_t GameGrid::PlacedLine::IndexOf(const LineCell& lineCell) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (lineSegments[i].get() == &lineCell) return i;
  }
  return -1;
}

// ---- Pointer handlers ----

void GameGrid::OnPointerDown(engine::PointerEventData& eventData) {
  // A second finger never takes part in a gesture.
  if (isPointerActive) return;
  isPointerActive = true;
  activePointerId = eventData.pointerId;
  HandleNewMousePosition(eventData.position);
}

void GameGrid::OnDrag(engine::PointerEventData& eventData) {
  if (!isPointerActive || eventData.pointerId != activePointerId) return;
  HandleNewMousePosition(eventData.position);
}

void GameGrid::OnPointerUp(engine::PointerEventData& eventData) {
  // Another finger lifting during a gesture is ignored: the gesture's own release commits it,
  // exactly once.
  if (isPointerActive && eventData.pointerId != activePointerId) return;
  if (!isPointerActive || ActivePlacedLine() == nullptr) {
    ResetGestureState();
    return;
  }
  ClearLineCuts();
  RecordGesture();
  CheckForLineConnections();
  ResetGestureState();
  DrawLines();
  if (CheckLevelComplete()) {
    if (GameEventManager* bus = GameEventManager::Instance()) {
      bus->SendEvent(GameEventManager::EventId_ActiveLevelCompleted, engine::Boxed{currentLevelSaveData->numMoves});
    }
  }
}

void GameGrid::ResetGestureState() {
  isPointerActive = false;
  drawState = DrawState::None;
  activeLineIndex = -1;
  lastCellPos.reset();
}

GameGrid::PlacedLine* GameGrid::ActivePlacedLine() {
  if (activeLineIndex < 0 || activeLineIndex >= static_cast<int32_t>(placedLines.size())) return nullptr;
  return &placedLines[activeLineIndex];
}

// ---- Level set-up ----

void GameGrid::SetupLevel(std::shared_ptr<LevelData> levelData, std::shared_ptr<LevelSaveData> levelSaveData) {
  lastChangedLineIndex = -1;
  activeLineIndex = -1;
  currentLevelData = std::move(levelData);
  currentLevelSaveData = levelSaveData ? std::move(levelSaveData) : std::make_shared<LevelSaveData>();

  std::string reason;
  bool fits = false;
  if (!currentLevelData) {
    reason = "no level given";
  } else {
    try {
      fits = CheckLevelFits(*currentLevelData, reason);
    } catch (const LevelParseError& e) {
      reason = e.what();
    }
  }
  if (!fits) {
    engine::Log::Error(kRefusedLevel + (currentLevelData ? currentLevelData->DisplayName() + ": " : std::string()) +
                       reason);
    ClearBoard();
    return;
  }
  SetupGrid(*currentLevelData);
  SetupLines(*currentLevelData);
  currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
  DrawLines();
}

bool GameGrid::CheckLevelFits(LevelData& levelData, std::string& reason) {
  const int32_t rows = levelData.GridRows();
  const int32_t cols = levelData.GridCols();
  if (rows < 1 || cols < 1 || rows > kMaxGridSide || cols > kMaxGridSide) {
    reason = "a board of " + std::to_string(rows) + " x " + std::to_string(cols) + " cells";
    return false;
  }
  const LevelData::CellKinds& cells = levelData.GridCells();
  if (static_cast<int32_t>(cells.size()) != rows) {
    reason = "\"cells\" has " + std::to_string(cells.size()) + " rows, not " + std::to_string(rows);
    return false;
  }
  for (size_t r = 0; r < cells.size(); ++r) {
    if (static_cast<int32_t>(cells[r].size()) != cols) {
      reason = "row " + std::to_string(r) + " of \"cells\" does not have " + std::to_string(cols) + " cells";
      return false;
    }
  }
  const LevelData::LinePositionList& lines = levelData.LinePositions();
  if (lines.empty()) {
    reason = "it has no lines";
    return false;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() < 2) {
      reason = "line " + std::to_string(i) + " has fewer than two positions";
      return false;
    }
    for (const CellPos& p : lines[i]) {
      if (p.row < 0 || p.row >= rows || p.col < 0 || p.col >= cols) {
        reason = "line " + std::to_string(i) + " leaves the board at " + p.ToString();
        return false;
      }
    }
  }
  return true;
}

void GameGrid::ClearBoard() {
  grid.clear();
  cellDraws.clear();
  cellKinds.clear();
  placedLines.clear();
  totalBlankCells = 0;
  currentCellSize = 0.0f;
}

void GameGrid::SetupGrid(LevelData& levelData) {
  const int32_t rows = levelData.GridRows();
  const int32_t cols = levelData.GridCols();
  cellKinds = levelData.GridCells();
  float width = 0.0f, height = 0.0f;
  if (gridContainer) {
    const engine::Rect rect = gridContainer->rect();
    width = rect.width;
    height = rect.height;
  }
  // Square cells that fit both ways.
  currentCellSize = std::min(width / static_cast<float>(cols), height / static_cast<float>(rows));
  grid.assign(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(cols)));
  cellDraws.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), CellDraw{});
}

void GameGrid::SetupLines(LevelData& levelData) {
  placedLines.clear();
  totalBlankCells = 0;
  const LevelData::LinePositionList& lines = levelData.LinePositions();
  placedLines.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    const CellPos first = lines[i].front();
    const CellPos last = lines[i].back();
    auto end1 = std::make_shared<LineCell>(first.row, first.col, index);
    auto end2 = std::make_shared<LineCell>(last.row, last.col, index);
    end1->isEnd = true;
    end2->isEnd = true;
    // End dots go in directly: they never enter the mapping and do not count as a change.
    PlacedLine& line = placedLines.emplace_back(index);
    line.lineSegments.push_back(std::move(end1));
    line.lineSegments.push_back(std::move(end2));
    totalBlankCells += static_cast<int32_t>(lines[i].size()) - 2;
  }
}

// ---- Redraw ----

void GameGrid::ResetGridCells() {
  for (auto& row : grid) {
    for (Cell& cell : row) cell.lineCell.reset();
  }
}

void GameGrid::ClearAllLineSegments() {
  for (PlacedLine& line : placedLines) line.Clear();
}

void GameGrid::DrawLines() {
  // Every cell starts empty: cellDraws is all clear between redraws.
  PlacedLine* active = ActivePlacedLine();
  // The drawn line goes first, so that the cells it covers show it.
  if (active) DrawLine(*active);
  for (PlacedLine& line : placedLines) {
    if (&line != active) DrawLine(line);
  }
  ApplyCellDraws();
}

void GameGrid::ApplyCellDraws() {
  size_t i = 0;
  for (auto& row : grid) {
    for (Cell& cell : row) {
      CellDraw& draw = cellDraws[i++];
      // Most cells keep their occupant from one redraw to the next: touch only the others.
      if (draw.occupant == nullptr) {
        if (cell.lineCell) cell.lineCell.reset();
      } else if (cell.lineCell != *draw.occupant) {
        cell.lineCell = *draw.occupant;
      }
      draw = CellDraw{};
    }
  }
}

void GameGrid::DrawLine(PlacedLine& placedLine) {
  const int32_t count = placedLine.Count();
  const LineCell* firstPath = count > 2 ? placedLine.lineSegments[1].get() : nullptr;
  const LineCell* lastPath = count > 2 ? placedLine.lineSegments[count - 2].get() : nullptr;
  DrawLineEndPoint(placedLine, placedLine.lineSegments.front(), firstPath);
  DrawLineEndPoint(placedLine, placedLine.lineSegments.back(), lastPath);
  for (int32_t j = 1; j < count - 1; ++j) DrawLineSegment(placedLine, j);
}

void GameGrid::DrawLineEndPoint(PlacedLine& /*placedLine*/, const std::shared_ptr<LineCell>& endCell,
                                const LineCell* /*lineSegmentCell*/) {
  DrawAt(endCell->cellPos).occupant = &endCell;
}

void GameGrid::DrawLineSegment(PlacedLine& placedLine, int32_t segmentIndex) {
  const std::shared_ptr<LineCell>& segment = placedLine.lineSegments[segmentIndex];
  // A cut cell stays out of the occupancy: the drawn line holds that cell.
  if (segment->isCut) return;
  DrawAt(segment->cellPos).occupant = &segment;
}

// ---- Drawing rules ----

void GameGrid::HandleNewMousePosition(engine::Vector2 screenPosition) {
  CellPos cellPos;
  if (!GetCellPos(screenPosition, cellPos)) {
    DrawLines();
    return;
  }
  if (lastCellPos && *lastCellPos == cellPos) return;
  lastCellPos = cellPos;
  switch (drawState) {
    case DrawState::Active:
      HandleActiveDrawState(cellPos);
      UpdateActiveLineCuts();
      break;
    case DrawState::None:
      HandleNoneDrawState(cellPos);
      break;
    case DrawState::Disabled:
      break;
  }
  DrawLines();
}

bool GameGrid::GetCellPos(engine::Vector2 screenPosition, CellPos& cellPos) const {
  const int32_t rows = Rows();
  const int32_t cols = Cols();
  if (rows == 0 || cols == 0 || !gridContainer || !(currentCellSize > 0.0f)) return false;
  engine::Vector2 local;
  // The board is drawn as a screen overlay: no camera.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(gridContainer.get(), screenPosition, nullptr,
                                                                       local)) {
    return false;
  }
  const float rowF = std::floor(-local.y / currentCellSize + static_cast<float>(rows) * 0.5f);
  const float colF = std::floor(local.x / currentCellSize + static_cast<float>(cols) * 0.5f);
  // Compare as floats first: a far-away (or not finite) point must not reach the integer cast.
  if (!(rowF >= 0.0f && rowF < static_cast<float>(rows) && colF >= 0.0f && colF < static_cast<float>(cols))) {
    return false;
  }
  cellPos = CellPos(static_cast<int32_t>(rowF), static_cast<int32_t>(colF));
  return true;
}

engine::Vector2 GameGrid::CellCentre(const CellPos& cellPos) const {
  const float rows = static_cast<float>(Rows());
  const float cols = static_cast<float>(Cols());
  return engine::Vector2{(static_cast<float>(cellPos.col) + 0.5f - cols * 0.5f) * currentCellSize,
                         -(static_cast<float>(cellPos.row) + 0.5f - rows * 0.5f) * currentCellSize};
}

void GameGrid::HandleNoneDrawState(const CellPos& cellPos) {
  std::shared_ptr<LineCell> occupant = CellAt(cellPos).lineCell;
  if (!occupant) {
    drawState = DrawState::Disabled;
    return;
  }
  drawState = DrawState::Active;
  activeLineIndex = occupant->lineIndex;
  PlacedLine& line = placedLines[activeLineIndex];
  if (occupant->isEnd) {
    // Touching a dot erases the whole line and starts it again from that dot.
    if (line.Count() > 2) line.RemoveLineSegmentRange(1, line.Count() - 2);
    if (occupant != line.lineSegments.front()) std::swap(line.lineSegments.front(), line.lineSegments.back());
    line.EndCell1().isEndConnected = true;
    line.EndCell2().isEndConnected = false;
  } else {
    ClearUnconnectedOrShortestPath(occupant, false);
  }
}

void GameGrid::HandleActiveDrawState(const CellPos& cellPos) {
  PlacedLine* line = ActivePlacedLine();
  if (line == nullptr) return;  // the level changed under the gesture
  std::shared_ptr<LineCell> occupant = CellAt(cellPos).lineCell;
  if (occupant && occupant->lineIndex == line->lineIndex && occupant != line->lineSegments.back()) {
    // Back onto the own path (or the own start dot): shorten the path to that cell.
    line->EndCell2().isEndConnected = false;
    ClearUnconnectedOrShortestPath(occupant, false);
    return;
  }
  MoveToNextCellPos(line->lineSegments[line->Count() - 2]->cellPos, cellPos, line->lineIndex);
  const CellPos tip = line->lineSegments[line->Count() - 2]->cellPos;
  line->EndCell2().isEndConnected = cellPos == line->EndCell2().cellPos && AreCellsAdjacent(tip, cellPos);
}

void GameGrid::MoveToNextCellPos(CellPos fromPos, const CellPos& toPos, int32_t lineIndex) {
  while (true) {
    const int32_t dr = toPos.row - fromPos.row;
    const int32_t dc = toPos.col - fromPos.col;
    const bool rowStep = dr != 0 && CanMove(fromPos, Sign(dr), 0);
    const bool colStep = dc != 0 && CanMove(fromPos, 0, Sign(dc));
    // The axis with the larger remaining distance first; on equal distances the column.
    CellPos next;
    if (rowStep && (std::abs(dr) > std::abs(dc) || !colStep)) {
      next = CellPos(fromPos.row + Sign(dr), fromPos.col);
    } else if (colStep) {
      next = CellPos(fromPos.row, fromPos.col + Sign(dc));
    } else {
      return;  // never searches around obstacles
    }
    std::shared_ptr<LineCell> occupant = CellAt(next).lineCell;
    if (occupant && occupant->lineIndex == lineIndex) {
      ClearUnconnectedOrShortestPath(occupant, false);
    } else {
      // Cells of other lines are entered too; those lines are cut afterwards.
      PlacedLine& line = placedLines[lineIndex];
      line.InsertLineSegment(line.Count() - 1, std::make_shared<LineCell>(next.row, next.col, lineIndex));
    }
    fromPos = next;
    if (fromPos == toPos) return;
  }
}

bool GameGrid::CanMove(const CellPos& fromPos, int32_t rowInc, int32_t colInc) const {
  const CellPos target(fromPos.row + rowInc, fromPos.col + colInc);
  if (!InGrid(target) || CellKind(target) != 0) return false;
  const std::shared_ptr<LineCell>& occupant = grid[target.row][target.col].lineCell;
  // End dots, the own far dot included, are never entered by the walk.
  return !occupant || !occupant->isEnd;
}

void GameGrid::ClearUnconnectedOrShortestPath(std::shared_ptr<LineCell> lineCell, bool clearLineCellAlso) {
  PlacedLine& line = placedLines[lineCell->lineIndex];
  const int32_t n = line.Count();
  int32_t k = line.IndexOf(*lineCell);
  if (k < 0) return;  // no longer on its line
  if (line.EndCell2().isEndConnected && k < n / 2) {
    // A connected line loses the part between the cell and its nearer dot.
    std::reverse(line.lineSegments.begin(), line.lineSegments.end());
    k = n - 1 - k;
  }
  line.EndCell2().isEndConnected = false;
  const int32_t start = clearLineCellAlso ? k : k + 1;
  while (start >= 1 && start < line.Count() - 1) {
    const std::shared_ptr<LineCell>& removed = line.lineSegments[start];
    std::shared_ptr<LineCell>& occupant = CellAt(removed->cellPos).lineCell;
    if (occupant == removed) occupant.reset();
    line.RemoveLineSegmentAt(start);
  }
}

void GameGrid::UpdateActiveLineCuts() {
  PlacedLine* active = ActivePlacedLine();
  if (active == nullptr) return;
  const auto& drawn = active->lineSegmentMapping;
  for (PlacedLine& line : placedLines) {
    if (&line == active) continue;
    const int32_t n = line.Count();
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t k = 1; k < n - 1; ++k) {
      if (drawn.find(line.lineSegments[k]->cellPos) != drawn.end()) {
        if (first < 0) first = k;
        last = k;
      }
    }
    // Recomputed from scratch: a line the drawn line backs off from gets its cells back.
    int32_t from = 0;
    int32_t to = -1;
    if (first >= 0) {
      if (!line.EndCell2().isEndConnected || first >= n - 1 - last) {
        from = first;
        to = n - 2;
      } else {
        from = 1;
        to = last;
      }
    }
    for (int32_t k = 1; k < n - 1; ++k) line.lineSegments[k]->isCut = k >= from && k <= to;
  }
}

void GameGrid::ClearLineCuts() {
  PlacedLine* active = ActivePlacedLine();
  for (PlacedLine& line : placedLines) {
    if (&line == active) continue;
    bool removedAny = false;
    bool removedFirst = false;
    int32_t k = 1;
    for (int32_t original = 1; k < line.Count() - 1; ++original) {
      if (line.lineSegments[k]->isCut) {
        removedAny = true;
        removedFirst = removedFirst || original == 1;
        line.RemoveLineSegmentAt(k);
      } else {
        ++k;
      }
    }
    if (!removedAny) continue;
    if (line.Count() == 2) {
      line.EndCell1().isEndConnected = false;
      line.EndCell2().isEndConnected = false;
    } else if (removedFirst) {
      // The rest of the path hangs from the former far dot, which becomes the head.
      line.EndCell1().isEndConnected = false;
      std::reverse(line.lineSegments.begin(), line.lineSegments.end());
    } else {
      line.EndCell2().isEndConnected = false;
    }
  }
}

void GameGrid::CheckForLineConnections() {
  for (PlacedLine& line : placedLines) {
    const int32_t n = line.Count();
    if (n < 3) continue;
    if (AreCellsAdjacent(line.lineSegments[n - 2]->cellPos, line.EndCell2().cellPos)) {
      line.EndCell2().isEndConnected = true;
    }
  }
}

bool GameGrid::CheckLevelComplete() const {
  // An empty (or refused) board is never complete.
  if (placedLines.empty()) return false;
  for (const PlacedLine& line : placedLines) {
    if (!line.EndCell1().isEndConnected || !line.EndCell2().isEndConnected) return false;
  }
  for (size_t r = 0; r < grid.size(); ++r) {
    for (size_t c = 0; c < grid[r].size(); ++c) {
      if (cellKinds[r][c] == 0 && !grid[r][c].lineCell) return false;
    }
  }
  return true;
}

bool GameGrid::AreCellsAdjacent(const CellPos& cellPos1, const CellPos& cellPos2) {
  const int32_t dr = std::abs(cellPos1.row - cellPos2.row);
  const int32_t dc = std::abs(cellPos1.col - cellPos2.col);
  return dr + dc == 1;
}

bool GameGrid::InGrid(const CellPos& cellPos) const {
  return cellPos.row >= 0 && cellPos.row < Rows() && cellPos.col >= 0 && cellPos.col < Cols();
}

int32_t GameGrid::CellKind(const CellPos& cellPos) const { return cellKinds[cellPos.row][cellPos.col]; }

// ---- Level play ----

std::vector<std::vector<CellPos>> GameGrid::GetPlacedLineSegmentCellPositions() const {
  std::vector<std::vector<CellPos>> positions;
  positions.reserve(placedLines.size());
  for (const PlacedLine& line : placedLines) {
    std::vector<CellPos>& list = positions.emplace_back();
    list.reserve(line.lineSegments.size());
    for (const auto& cell : line.lineSegments) list.push_back(cell->cellPos);
  }
  return positions;
}

bool GameGrid::CheckLineChanged(const std::vector<CellPos>& linePositions1, const std::vector<CellPos>& linePositions2) {
  if (linePositions1.size() != linePositions2.size()) return true;
  // The same path drawn from the other dot is no change.
  if (std::equal(linePositions1.begin(), linePositions1.end(), linePositions2.begin())) return false;
  if (std::equal(linePositions1.begin(), linePositions1.end(), linePositions2.rbegin())) return false;
  return true;
}

void GameGrid::RecordGesture() {
  const int32_t a = activeLineIndex;
  std::vector<std::vector<CellPos>> positions = GetPlacedLineSegmentCellPositions();
  std::optional<std::vector<std::vector<CellPos>>>& old = currentLevelSaveData->placedLineSegments;
  // Other lines can only have changed through cuts, which needs a change of the drawn line.
  if (old && a < static_cast<int32_t>(old->size()) && !CheckLineChanged((*old)[a], positions[a])) return;
  currentLevelData->undoPlacedLineSegments = std::move(old);
  currentLevelData->undoNumMoves = currentLevelSaveData->numMoves;
  currentLevelData->undoLastChangedLineIndex = lastChangedLineIndex;
  currentLevelSaveData->placedLineSegments = std::move(positions);
  // Redrawing the line changed last costs nothing more; every switch of line costs a move.
  if (a != lastChangedLineIndex) SetNumMoves(currentLevelSaveData->numMoves + 1);
  lastChangedLineIndex = a;
}

void GameGrid::SetNumMoves(int32_t amount) { currentLevelSaveData->numMoves = amount; }

}  // namespace lumo::pathgrid
