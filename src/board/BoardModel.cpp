// The board's rules and state: lines edited by gestures, cuts, connections and completion;
// moves, undo, reset and hints of the level being played.
#include "board/BoardModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/LevelCheck.h"

namespace lumo::pathgrid {

namespace {

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

// ---- PlacedLine ----

void BoardModel::PlacedLine::InsertLineSegment(int32_t index, std::shared_ptr<LineCell> lineCell) {
  hasChanged = true;
  const CellPos pos = lineCell->cellPos;
  lineSegments.insert(lineSegments.begin() + index, lineCell);
  lineSegmentMapping[pos] = std::move(lineCell);
}

void BoardModel::PlacedLine::RemoveLineSegmentAt(int32_t index) {
  hasChanged = true;
  lineSegmentMapping.erase(lineSegments[index]->cellPos);
  lineSegments.erase(lineSegments.begin() + index);
}

void BoardModel::PlacedLine::RemoveLineSegmentRange(int32_t startIndex, int32_t length) {
  for (int32_t i = 0; i < length && startIndex >= 0 && startIndex < Count(); ++i) RemoveLineSegmentAt(startIndex);
}

void BoardModel::PlacedLine::Clear() {
  if (Count() >= 3) RemoveLineSegmentRange(1, Count() - 2);
  EndCell1().isEndConnected = false;
  EndCell2().isEndConnected = false;
}

bool BoardModel::PlacedLine::HasChanged() {
  const bool changed = hasChanged;
  hasChanged = false;
  return changed;
}

int32_t BoardModel::PlacedLine::IndexOf(const LineCell& lineCell) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (lineSegments[i].get() == &lineCell) return i;
  }
  return -1;
}

// ---- Pointer events ----

BoardModel::BoardModel(RandomRange random) : random(std::move(random)) {}

BoardModel::PointerResult BoardModel::PointerDown(int32_t pointerId, std::optional<CellPos> cellPos) {
  // A second finger never takes part in a gesture.
  if (isPointerActive) return {};
  isPointerActive = true;
  activePointerId = pointerId;
  HandleNewMousePosition(cellPos);
  return {true, ReadLineChanged()};
}

BoardModel::PointerResult BoardModel::Drag(int32_t pointerId, std::optional<CellPos> cellPos) {
  if (!isPointerActive || pointerId != activePointerId) return {};
  HandleNewMousePosition(cellPos);
  if (observer) observer->OnFillChanged();
  return {true, ReadLineChanged()};
}

bool BoardModel::ReadLineChanged() {
  PlacedLine* line = MutableActivePlacedLine();
  return line && line->HasChanged();
}

bool BoardModel::PointerUp(int32_t pointerId) {
  // Another finger lifting during a gesture is ignored: the gesture's own release commits it,
  // exactly once.
  if (isPointerActive && pointerId != activePointerId) return false;
  EndGesture();
  return true;
}

void BoardModel::CancelGesture() {
  // No cut cells may linger, and later gestures, undo, reset and hints must not be blocked.
  if (isPointerActive) EndGesture();
}

void BoardModel::EndGesture() {
  if (!isPointerActive || ActivePlacedLine() == nullptr) {
    ResetGestureState();
    return;
  }
  ClearLineCuts();
  RecordGesture();
  CheckForLineConnections();
  ResetGestureState();
  DrawLines();
  SendCompletionIfComplete();
  UpdateCounters();
}

// A level is completed once per set-up: a gesture that ends on a board already solved (before the
// popup covers it) must not bring a second star, crown or advert count.
void BoardModel::SendCompletionIfComplete() {
  if (completionSent || !CheckLevelComplete()) return;
  completionSent = true;
  if (observer) observer->OnLevelCompleted(currentLevelSaveData->numMoves);
}

void BoardModel::ResetGestureState() {
  isPointerActive = false;
  drawState = DrawState::None;
  activeLineIndex = -1;
  lastCellPos.reset();
}

const BoardModel::PlacedLine* BoardModel::ActivePlacedLine() const {
  if (activeLineIndex < 0 || activeLineIndex >= static_cast<int32_t>(placedLines.size())) return nullptr;
  return &placedLines[activeLineIndex];
}

BoardModel::PlacedLine* BoardModel::MutableActivePlacedLine() {
  if (activeLineIndex < 0 || activeLineIndex >= static_cast<int32_t>(placedLines.size())) return nullptr;
  return &placedLines[activeLineIndex];
}

// ---- Level set-up ----

BoardModel::SetupResult BoardModel::SetupLevel(int32_t rows, int32_t cols, const CellKinds& cells,
                                               LinePositionList levelSolution,
                                               std::shared_ptr<LevelSaveData> levelSaveData) {
  SetupResult result;
  completionSent = false;
  lastChangedLineIndex = -1;
  activeLineIndex = -1;
  // A new level starts without anything to undo.
  undoPlacedLineSegments.reset();
  undoNumMoves = 0;
  undoLastChangedLineIndex = 0;
  currentLevelSaveData = levelSaveData ? std::move(levelSaveData) : std::make_shared<LevelSaveData>();
  // The board guards itself; the count of numbers per line is the level file's to check.
  result.refusal = LevelCheck::FindFault(rows, cols, cells, levelSolution, {});
  if (result.refusal) {
    // The record is left as it is: the level may come back fixed in a later version.
    ClearBoard();
    return result;
  }
  solution = std::move(levelSolution);
  SetupGrid(rows, cols, cells);
  if (!CheckRecordFits(*currentLevelSaveData)) {
    result.recordDiscarded = true;
    *currentLevelSaveData = LevelSaveData();
  }
  SetupLines();
  if (currentLevelSaveData->placedLineSegments) {
    CreateLineCells(*currentLevelSaveData->placedLineSegments);
  } else {
    currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
  }
  DrawLines();
  SetUndoAvailable(false);
  SetNumMoves(currentLevelSaveData->numMoves);
  if (observer) {
    observer->OnFillChanged();
    observer->OnLinesChanged();
  }
  return result;
}

bool BoardModel::CheckRecordFits(const LevelSaveData& record) const {
  for (int32_t hint : record.hintLineIndices) {
    if (hint < 0 || hint >= static_cast<int32_t>(solution.size())) return false;
  }
  if (!record.placedLineSegments) return true;
  const auto& placed = *record.placedLineSegments;
  if (placed.size() != solution.size()) return false;
  for (size_t i = 0; i < placed.size(); ++i) {
    const std::vector<CellPos>& p = placed[i];
    // Each saved line starts at one of its two dots and stays on the board.
    if (p.size() < 2 || (p.front() != solution[i].front() && p.front() != solution[i].back())) return false;
    for (const CellPos& pos : p) {
      if (!InGrid(pos)) return false;
    }
  }
  return true;
}

void BoardModel::ClearBoard() {
  grid.clear();
  gridRows = 0;
  gridCols = 0;
  occupants.clear();
  cellKinds.clear();
  solution.clear();
  placedLines.clear();
  totalBlankCells = 0;
}

void BoardModel::SetupGrid(int32_t rows, int32_t cols, const CellKinds& cells) {
  gridRows = rows;
  gridCols = cols;
  const size_t cellCount = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  cellKinds.clear();
  cellKinds.reserve(cellCount);
  for (const std::vector<int32_t>& row : cells) {
    for (int32_t kind : row) cellKinds.push_back(static_cast<CellKind>(kind));
  }
  occupants.assign(cellCount, nullptr);
  grid.assign(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(cols)));
}

void BoardModel::SetupLines() {
  placedLines.clear();
  totalBlankCells = 0;
  placedLines.reserve(solution.size());
  const auto& hints = currentLevelSaveData->hintLineIndices;
  for (size_t i = 0; i < solution.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    const CellPos first = solution[i].front();
    const CellPos last = solution[i].back();
    auto end1 = std::make_shared<LineCell>(first.row, first.col, index);
    auto end2 = std::make_shared<LineCell>(last.row, last.col, index);
    end1->isEnd = true;
    end2->isEnd = true;
    // End dots go in directly: they never enter the mapping and do not count as a change.
    PlacedLine& line = placedLines.emplace_back(index);
    line.lineSegments.push_back(std::move(end1));
    line.lineSegments.push_back(std::move(end2));
    totalBlankCells += static_cast<int32_t>(solution[i].size()) - 2;
    if (observer) observer->OnHintMarkers(line, std::find(hints.begin(), hints.end(), index) != hints.end());
  }
}

// ---- Redraw ----

void BoardModel::ResetGridCells() {
  for (auto& row : grid) {
    for (Cell& cell : row) cell.lineCell.reset();
  }
}

void BoardModel::ClearAllLineSegments() {
  for (PlacedLine& line : placedLines) line.Clear();
}

void BoardModel::DrawLines() {
  // Every cell starts empty: occupants is all clear between redraws.
  const PlacedLine* active = ActivePlacedLine();
  auto enter = [this](const PlacedLine& line) {
    // End dots are never cut.
    for (const auto& cell : line.lineSegments) {
      if (!cell->isCut) occupants[static_cast<size_t>(cell->cellPos.row * gridCols + cell->cellPos.col)] = &cell;
    }
  };
  // The drawn line goes first, so that the cells it covers show it.
  if (active) enter(*active);
  for (const PlacedLine& line : placedLines) {
    if (&line != active) enter(line);
  }
  // The result is that of emptying every cell and entering the lines again; most cells keep
  // their occupant from one redraw to the next, so only what changed is written.
  size_t i = 0;
  for (auto& row : grid) {
    for (Cell& cell : row) {
      const std::shared_ptr<LineCell>* occupant = occupants[i];
      if (occupant == nullptr) {
        if (cell.lineCell) cell.lineCell.reset();
      } else if (cell.lineCell != *occupant) {
        cell.lineCell = *occupant;
      }
      occupants[i] = nullptr;
      ++i;
    }
  }
  if (observer) observer->OnRedraw();
}

// ---- Drawing rules ----

void BoardModel::HandleNewMousePosition(const std::optional<CellPos>& cellPos) {
  if (!cellPos || !InGrid(*cellPos)) {
    DrawLines();
    return;
  }
  if (lastCellPos && *lastCellPos == *cellPos) return;
  lastCellPos = *cellPos;
  switch (drawState) {
    case DrawState::Active:
      HandleActiveDrawState(*cellPos);
      UpdateActiveLineCuts();
      break;
    case DrawState::None:
      HandleNoneDrawState(*cellPos);
      break;
    case DrawState::Disabled:
      break;
  }
  DrawLines();
}

void BoardModel::HandleNoneDrawState(const CellPos& cellPos) {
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

void BoardModel::HandleActiveDrawState(const CellPos& cellPos) {
  PlacedLine* line = MutableActivePlacedLine();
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

void BoardModel::MoveToNextCellPos(CellPos fromPos, const CellPos& toPos, int32_t lineIndex) {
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

bool BoardModel::CanMove(const CellPos& fromPos, int32_t rowInc, int32_t colInc) const {
  const CellPos target(fromPos.row + rowInc, fromPos.col + colInc);
  if (!InGrid(target) || KindAt(target) != CellKind::Playable) return false;
  const std::shared_ptr<LineCell>& occupant = grid[target.row][target.col].lineCell;
  // End dots, the own far dot included, are never entered by the walk.
  return !occupant || !occupant->isEnd;
}

void BoardModel::ClearUnconnectedOrShortestPath(std::shared_ptr<LineCell> lineCell, bool clearLineCellAlso) {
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

void BoardModel::UpdateActiveLineCuts() {
  const PlacedLine* active = ActivePlacedLine();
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

void BoardModel::ClearLineCuts() {
  const PlacedLine* active = ActivePlacedLine();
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

void BoardModel::CheckForLineConnections() {
  for (PlacedLine& line : placedLines) {
    const int32_t n = line.Count();
    if (n < 3) continue;
    if (AreCellsAdjacent(line.lineSegments[n - 2]->cellPos, line.EndCell2().cellPos)) {
      line.EndCell2().isEndConnected = true;
    }
  }
}

bool BoardModel::CheckLevelComplete() const {
  // An empty (or refused) board is never complete.
  if (placedLines.empty()) return false;
  for (const PlacedLine& line : placedLines) {
    if (!line.IsConnected()) return false;
  }
  size_t i = 0;
  for (const auto& row : grid) {
    for (const Cell& cell : row) {
      if (cellKinds[i++] == CellKind::Playable && !cell.lineCell) return false;
    }
  }
  return true;
}

int32_t BoardModel::ConnectedLineCount() const {
  int32_t connected = 0;
  for (const PlacedLine& line : placedLines) connected += line.IsConnected();
  return connected;
}

int32_t BoardModel::FillPercent() const {
  int32_t filled = 0;
  for (const PlacedLine& line : placedLines) filled += line.Count() - 2;
  // A level with nothing to fill between its dots is full from the start (and no division
  // by zero reaches the integer conversion); an empty board shows nothing filled.
  if (totalBlankCells <= 0) return placedLines.empty() ? 0 : 100;
  const float p = static_cast<float>(filled) / static_cast<float>(totalBlankCells) * 100.0f;
  return static_cast<int32_t>(p > 99.0f ? std::floor(p) : std::ceil(p));
}

bool BoardModel::AreCellsAdjacent(const CellPos& cellPos1, const CellPos& cellPos2) {
  const int32_t dr = std::abs(cellPos1.row - cellPos2.row);
  const int32_t dc = std::abs(cellPos1.col - cellPos2.col);
  return dr + dc == 1;
}

bool BoardModel::InGrid(const CellPos& cellPos) const {
  return cellPos.row >= 0 && cellPos.row < gridRows && cellPos.col >= 0 && cellPos.col < gridCols;
}

// ---- Level play ----

BoardModel::LinePositionList BoardModel::GetPlacedLineSegmentCellPositions() const {
  LinePositionList positions;
  positions.reserve(placedLines.size());
  for (const PlacedLine& line : placedLines) {
    Positions& list = positions.emplace_back();
    list.reserve(line.lineSegments.size());
    for (const auto& cell : line.lineSegments) list.push_back(cell->cellPos);
  }
  return positions;
}

bool BoardModel::CheckLineChanged(const Positions& linePositions1, const Positions& linePositions2) {
  if (linePositions1.size() != linePositions2.size()) return true;
  // The same path drawn from the other dot is no change.
  if (std::equal(linePositions1.begin(), linePositions1.end(), linePositions2.begin())) return false;
  if (std::equal(linePositions1.begin(), linePositions1.end(), linePositions2.rbegin())) return false;
  return true;
}

void BoardModel::RecordGesture() {
  const int32_t a = activeLineIndex;
  LinePositionList positions = GetPlacedLineSegmentCellPositions();
  std::optional<LinePositionList>& old = currentLevelSaveData->placedLineSegments;
  // Other lines can only have changed through cuts, which needs a change of the drawn line.
  if (old && a < static_cast<int32_t>(old->size()) && !CheckLineChanged((*old)[a], positions[a])) return;
  undoPlacedLineSegments = std::move(old);
  undoNumMoves = currentLevelSaveData->numMoves;
  undoLastChangedLineIndex = lastChangedLineIndex;
  currentLevelSaveData->placedLineSegments = std::move(positions);
  SetUndoAvailable(true);
  // Redrawing the line changed last costs nothing more; every switch of line costs a move.
  if (a != lastChangedLineIndex) SetNumMoves(currentLevelSaveData->numMoves + 1);
  lastChangedLineIndex = a;
}

void BoardModel::SetNumMoves(int32_t amount) {
  currentLevelSaveData->numMoves = amount;
  if (observer) observer->OnMovesChanged(amount);
}

void BoardModel::SetUndoAvailable(bool available) {
  if (observer) observer->OnUndoAvailable(available);
}

void BoardModel::UpdateCounters() {
  if (!observer) return;
  observer->OnLinesChanged();
  observer->OnFillChanged();
}

void BoardModel::CreateLineCells(const LinePositionList& lineSegmentPositions) {
  for (size_t i = 0; i < placedLines.size() && i < lineSegmentPositions.size(); ++i) {
    PlacedLine& line = placedLines[i];
    const Positions& p = lineSegmentPositions[i];
    line.Clear();
    if (p.empty()) continue;
    // The dot where the saved line starts is its head.
    if (line.EndCell1().cellPos != p.front()) std::swap(line.lineSegments.front(), line.lineSegments.back());
    for (size_t j = 1; j + 1 < p.size(); ++j) {
      line.InsertLineSegment(static_cast<int32_t>(j), std::make_shared<LineCell>(p[j].row, p[j].col, line.lineIndex));
    }
    const int32_t n = line.Count();
    line.EndCell1().isEndConnected = n > 2;
    line.EndCell2().isEndConnected =
        n > 2 && AreCellsAdjacent(line.lineSegments[n - 2]->cellPos, line.EndCell2().cellPos);
  }
}

void BoardModel::UndoLastMove() {
  // Nothing to do on an empty (refused) board: its record must stay as it was.
  if (IsGestureInProgress() || placedLines.empty() || !undoPlacedLineSegments) return;
  LinePositionList snapshot = std::move(*undoPlacedLineSegments);
  undoPlacedLineSegments.reset();
  CreateLineCells(snapshot);
  currentLevelSaveData->placedLineSegments = std::move(snapshot);
  SetUndoAvailable(false);
  SetNumMoves(undoNumMoves);
  lastChangedLineIndex = undoLastChangedLineIndex;
  DrawLines();
  UpdateCounters();
}

bool BoardModel::ResetBoard() {
  if (IsGestureInProgress() || placedLines.empty()) return false;
  ClearAllLineSegments();
  ResetGridCells();
  // Hinted lines come back; each hint used still counts as a move.
  for (int32_t hint : currentLevelSaveData->hintLineIndices) {
    if (hint >= 0 && hint < static_cast<int32_t>(placedLines.size())) ShowLineForHint(placedLines[hint]);
  }
  currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
  undoPlacedLineSegments.reset();
  lastChangedLineIndex = -1;
  SetUndoAvailable(false);
  DrawLines();
  UpdateCounters();
  SetNumMoves(static_cast<int32_t>(currentLevelSaveData->hintLineIndices.size()));
  return true;
}

void BoardModel::ShowHint() {
  if (IsGestureInProgress() || placedLines.empty()) return;
  std::vector<int32_t> candidates;
  for (const PlacedLine& line : placedLines) {
    if (!line.IsConnected()) candidates.push_back(line.lineIndex);
  }
  const int32_t lineCount = static_cast<int32_t>(placedLines.size());
  const int32_t candidateCount = static_cast<int32_t>(candidates.size());
  auto pick = [this](int32_t count) { return random ? random(0, count) : 0; };
  const int32_t chosen = candidates.empty() ? pick(lineCount) : candidates[static_cast<size_t>(pick(candidateCount))];
  ShowLineForHint(placedLines[chosen]);
  CheckForLineConnections();
  undoPlacedLineSegments = currentLevelSaveData->placedLineSegments;
  undoNumMoves = currentLevelSaveData->numMoves;
  undoLastChangedLineIndex = lastChangedLineIndex;
  currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
  SetUndoAvailable(true);
  lastChangedLineIndex = chosen;
  currentLevelSaveData->hintLineIndices.push_back(chosen);
  DrawLines();
  // A hint always costs one move.
  SetNumMoves(currentLevelSaveData->numMoves + 1);
  SendCompletionIfComplete();
  UpdateCounters();
}

void BoardModel::ShowLineForHint(PlacedLine& lineToShow) {
  const Positions& path = solution[static_cast<size_t>(lineToShow.lineIndex)];
  lineToShow.Clear();
  if (lineToShow.EndCell1().cellPos != path.front()) {
    std::swap(lineToShow.lineSegments.front(), lineToShow.lineSegments.back());
  }
  for (size_t j = 1; j + 1 < path.size(); ++j) {
    // Another line in the way (as of the last redraw) loses that cell and what lies beyond
    // it (for a connected line, its shorter side).
    std::shared_ptr<LineCell> occupant = CellAt(path[j]).lineCell;
    if (occupant && occupant->lineIndex != lineToShow.lineIndex) ClearUnconnectedOrShortestPath(occupant, true);
    lineToShow.InsertLineSegment(static_cast<int32_t>(j),
                                 std::make_shared<LineCell>(path[j].row, path[j].col, lineToShow.lineIndex));
  }
  lineToShow.EndCell1().isEndConnected = true;
  lineToShow.EndCell2().isEndConnected = true;
  if (observer) observer->OnHintMarkers(lineToShow, true);
}

}  // namespace lumo::pathgrid
