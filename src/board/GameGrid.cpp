// The board: lines edited by pointer gestures, cuts, connections and completion; the cell
// views and their redraw; moves, undo, reset and hints of the level being played.
#include "board/GameGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransformUtility.h"
#include "services/GameEventManager.h"
#include "services/ObjectPool.h"
#include "services/SoundManager.h"

namespace lumo::pathgrid {

namespace {

constexpr const char* kRefusedLevel = "[GameGrid] Level cannot be played, the board stays empty: ";
constexpr const char* kDiscardedRecord = "[GameGrid] Saved state does not fit the level, starting it empty: ";
constexpr const char* kTilePlacedSound = "tile-placed";
constexpr int kCellPoolSize = 9;
constexpr float kCursorAlpha = 0.5f;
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
  if (PlacedLine* line = ActivePlacedLine()) {
    if (engine::Image* cursor = cursorImage.get()) {
      engine::Color color = GetLineColor(line->lineIndex);
      color.a = kCursorAlpha;
      cursor->color = color;
    }
    ShowCursor(true);
    PositionCursor(eventData.position);
    if (line->HasChanged()) PlayLineFeedback(false);
  }
}

void GameGrid::OnDrag(engine::PointerEventData& eventData) {
  if (!isPointerActive || eventData.pointerId != activePointerId) return;
  HandleNewMousePosition(eventData.position);
  UpdateFillText();
  PositionCursor(eventData.position);
  if (PlacedLine* line = ActivePlacedLine(); line && line->HasChanged()) PlayLineFeedback(false);
}

void GameGrid::OnPointerUp(engine::PointerEventData& eventData) {
  // Another finger lifting during a gesture is ignored: the gesture's own release commits it,
  // exactly once.
  if (isPointerActive && eventData.pointerId != activePointerId) return;
  EndGesture();
}

void GameGrid::OnDisable() {
  // A board switched off under a finger gets no release: end the gesture as the release would,
  // so that no cut cells linger and later gestures, undo, reset and hints are not blocked.
  if (isPointerActive) EndGesture();
}

void GameGrid::EndGesture() {
  ShowCursor(false);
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
  UpdateLinesText();
  UpdateFillText();
}

void GameGrid::SendCompletionIfComplete() {
  if (!CheckLevelComplete()) return;
  if (GameEventManager* bus = GameEventManager::Instance()) {
    bus->SendEvent(GameEventManager::EventId_ActiveLevelCompleted, engine::Boxed{currentLevelSaveData->numMoves});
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

GameGrid::GameGrid() = default;
GameGrid::~GameGrid() = default;

void GameGrid::Initialize() {
  gridCellPool = std::make_unique<ObjectPool>(gridCellTemplate, kCellPoolSize, gridContainer.get(),
                                              ObjectPool::PoolBehaviour::HostObject);
}

void GameGrid::SetupLevel(std::shared_ptr<LevelData> levelData, std::shared_ptr<LevelSaveData> levelSaveData) {
  if (gridCellPool) gridCellPool->ReturnAllObjectsToPool();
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
    // The record is left as it is: the level may come back fixed in a later version.
    SetUndoInteractable(false);
    if (engine::Text* text = moveAmountText.get()) text->text = "0";
    UpdateFillText();
    UpdateLinesText();
    return;
  }
  if (!CheckRecordFits(*currentLevelSaveData)) {
    engine::Log::Warning(kDiscardedRecord + currentLevelData->DisplayName());
    *currentLevelSaveData = LevelSaveData();
  }
  SetupGrid(*currentLevelData);
  SetupLines(*currentLevelData);
  if (currentLevelSaveData->placedLineSegments) {
    CreateLineCells(*currentLevelSaveData->placedLineSegments);
  } else {
    currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
  }
  DrawLines();
  SetUndoInteractable(currentLevelData->undoPlacedLineSegments.has_value());
  SetNumMoves(currentLevelSaveData->numMoves);
  UpdateFillText();
  UpdateLinesText();
}

bool GameGrid::CheckRecordFits(const LevelSaveData& record) const {
  const LevelData::LinePositionList& lines = currentLevelData->LinePositions();
  const int32_t rows = currentLevelData->GridRows();
  const int32_t cols = currentLevelData->GridCols();
  for (int32_t hint : record.hintLineIndices) {
    if (hint < 0 || hint >= static_cast<int32_t>(lines.size())) return false;
  }
  if (!record.placedLineSegments) return true;
  const auto& placed = *record.placedLineSegments;
  if (placed.size() != lines.size()) return false;
  for (size_t i = 0; i < placed.size(); ++i) {
    const std::vector<CellPos>& p = placed[i];
    // Each saved line starts at one of its two dots and stays on the board.
    if (p.size() < 2 || (p.front() != lines[i].front() && p.front() != lines[i].back())) return false;
    for (const CellPos& pos : p) {
      if (pos.row < 0 || pos.row >= rows || pos.col < 0 || pos.col >= cols) return false;
    }
  }
  return true;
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
  gridRows = 0;
  gridCols = 0;
  cellDraws.clear();
  shownDraws.clear();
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
  const float gridW = currentCellSize * static_cast<float>(cols);
  const float gridH = currentCellSize * static_cast<float>(rows);
  const size_t cellCount = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  cellDraws.assign(cellCount, CellDraw{});
  shownDraws.assign(cellCount, CellDraw{});
  // A side is open towards the board's edge and towards blanks (not towards blocks).
  auto open = [&](int32_t r, int32_t c) { return r < 0 || r >= rows || c < 0 || c >= cols || cellKinds[r][c] == 2; };
  grid.clear();
  grid.reserve(static_cast<size_t>(rows));
  gridRows = rows;
  gridCols = cols;
  for (int32_t r = 0; r < rows; ++r) {
    std::vector<Cell>& row = grid.emplace_back();
    row.reserve(static_cast<size_t>(cols));
    for (int32_t c = 0; c < cols; ++c) {
      Cell& cell = row.emplace_back();
      if (gridCellPool) {
        if (GridCell* view = gridCellPool->GetObject<GridCell>()) {
          engine::RectTransform* rect = view->RectT();
          const engine::Rect own = rect->rect();
          const float s = currentCellSize / std::max(own.width, own.height);
          rect->SetLocalScale(engine::Vector3{s, s, 1.0f});
          rect->SetAnchoredPosition(
              engine::Vector2{static_cast<float>(c) * currentCellSize - gridW / 2.0f + currentCellSize / 2.0f,
                              gridH / 2.0f - static_cast<float>(r) * currentCellSize - currentCellSize / 2.0f});
          const int32_t kind = cellKinds[r][c];
          view->Setup(kind == 2, kind == 1, open(r - 1, c), open(r + 1, c), open(r, c - 1), open(r, c + 1));
          cell.gridCell = view;
        }
      }
      ClearLineSegment(cell);
    }
  }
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
    const auto& hints = currentLevelSaveData->hintLineIndices;
    SetHintMarkers(line, std::find(hints.begin(), hints.end(), index) != hints.end());
  }
}

void GameGrid::SetHintMarkers(const PlacedLine& placedLine, bool shown) {
  for (const LineCell* end : {&placedLine.EndCell1(), &placedLine.EndCell2()}) {
    if (GridCell* view = CellAt(end->cellPos).gridCell.get()) view->SetHint(shown);
  }
}

// ---- Redraw ----

void GameGrid::ResetGridCells() {
  for (auto& row : grid) {
    for (Cell& cell : row) ClearLineSegment(cell);
  }
  // Every view now shows an empty cell.
  std::fill(shownDraws.begin(), shownDraws.end(), CellDraw{});
}

void GameGrid::ClearLineSegment(Cell& cell) {
  cell.lineCell.reset();
  if (GridCell* view = cell.gridCell.get()) view->ClearLineSegment();
}

void GameGrid::ClearAllLineSegments() {
  for (PlacedLine& line : placedLines) line.Clear();
}

void GameGrid::DrawLines() {
  // Every cell starts empty: cellDraws is all clear between redraws.
  PlacedLine* active = ActivePlacedLine();
  // The drawn line goes first, so that the cells it covers show it.
  if (active) {
    DrawLine(*active);
    // Every redraw while the drawn line is connected sounds (with a pulse when haptics are on).
    if (active->EndCell2().isEndConnected) PlayLineFeedback(true);
  }
  for (PlacedLine& line : placedLines) {
    if (&line != active) DrawLine(line);
  }
  ApplyCellDraws();
}

bool GameGrid::CellDraw::SameLook(const CellDraw& o) const {
  if (hasPiece != o.hasPiece || placed != o.placed) return false;
  if (hasPiece && (isLineEnd != o.isLineEnd || top != o.top || bottom != o.bottom || left != o.left ||
                   right != o.right || !(color == o.color))) {
    return false;
  }
  return !placed || placedColor == o.placedColor;
}

void GameGrid::ApplyCellDraws() {
  // The result is that of clearing every cell and drawing it again; most cells keep their
  // occupant and look from one redraw to the next, so only what changed is touched.
  size_t i = 0;
  for (auto& row : grid) {
    for (Cell& cell : row) {
      CellDraw& draw = cellDraws[i];
      if (draw.occupant == nullptr) {
        if (cell.lineCell) cell.lineCell.reset();
      } else if (cell.lineCell != *draw.occupant) {
        cell.lineCell = *draw.occupant;
      }
      draw.occupant = nullptr;
      ++i;
    }
  }
  if (!gridCellPool) return;
  i = 0;
  for (auto& row : grid) {
    for (Cell& cell : row) {
      CellDraw& draw = cellDraws[i];
      CellDraw& shown = shownDraws[i];
      ++i;
      GridCell* view = cell.gridCell.get();
      if (view && !draw.SameLook(shown)) {
        if (draw.hasPiece) {
          view->SetLineSegment(draw.isLineEnd, draw.top, draw.bottom, draw.left, draw.right);
          view->SetColor(draw.color);
        } else {
          view->SetLineSegment(false, false, false, false, false);
        }
        if (draw.placed) {
          view->SetPlaced(draw.placedColor);
        } else if (view->placed) {
          view->placed->SetEnabled(false);
        }
        shown = draw;
      }
      // Cleared for the next redraw (colours are read only with their flags).
      draw.hasPiece = false;
      draw.placed = false;
    }
  }
}

void GameGrid::DrawLine(PlacedLine& placedLine) {
  if (!gridCellPool) {
    // No views: the occupancy is all there is to draw (end dots are never cut).
    for (const auto& cell : placedLine.lineSegments) {
      if (!cell->isCut) DrawAt(cell->cellPos).occupant = &cell;
    }
    return;
  }
  const int32_t count = placedLine.Count();
  const bool placed = &placedLine != ActivePlacedLine() && count > 2;
  const LineCell* firstPath = count > 2 ? placedLine.lineSegments[1].get() : nullptr;
  const LineCell* lastPath = count > 2 ? placedLine.lineSegments[count - 2].get() : nullptr;
  DrawLineEndPoint(placedLine, placedLine.lineSegments.front(), firstPath, placed);
  DrawLineEndPoint(placedLine, placedLine.lineSegments.back(), lastPath,
                   placed && placedLine.EndCell2().isEndConnected);
  for (int32_t j = 1; j < count - 1; ++j) DrawLineSegment(placedLine, j, placed);
}

void GameGrid::DrawLineEndPoint(PlacedLine& /*placedLine*/, const std::shared_ptr<LineCell>& endCell,
                                const LineCell* lineSegmentCell, bool drawPlacedImages) {
  CellDraw& draw = DrawAt(endCell->cellPos);
  draw.occupant = &endCell;
  ConnectedDirection side = ConnectedDirection::None;
  // A dot shows a stub towards its path only when the path is attached to it.
  if (lineSegmentCell && endCell->isEndConnected && !lineSegmentCell->isCut) {
    side = GetConnectionDirection(endCell->cellPos, lineSegmentCell->cellPos);
  }
  draw.hasPiece = true;
  draw.isLineEnd = true;
  draw.top = side == ConnectedDirection::Top;
  draw.bottom = side == ConnectedDirection::Bottom;
  draw.left = side == ConnectedDirection::Left;
  draw.right = side == ConnectedDirection::Right;
  draw.color = GetLineColor(endCell->lineIndex);
  if (drawPlacedImages) {
    draw.placed = true;
    draw.placedColor = draw.color;
  }
}

void GameGrid::DrawLineSegment(PlacedLine& placedLine, int32_t segmentIndex, bool drawPlacedImages) {
  const std::shared_ptr<LineCell>& segment = placedLine.lineSegments[segmentIndex];
  CellDraw& draw = DrawAt(segment->cellPos);
  const engine::Color color = GetLineColor(segment->lineIndex);
  if (segment->isCut) {
    // The drawn line holds this cell: the cut line only leaves its tint under that piece.
    if (drawPlacedImages) {
      draw.placed = true;
      draw.placedColor = color;
    }
    return;
  }
  const ConnectedDirection d1 = GetConnectionDirection(placedLine, *segment, segmentIndex - 1);
  const ConnectedDirection d2 = GetConnectionDirection(placedLine, *segment, segmentIndex + 1);
  auto has = [&](ConnectedDirection d) { return d1 == d || d2 == d; };
  draw.occupant = &segment;
  draw.hasPiece = true;
  draw.isLineEnd = false;
  draw.top = has(ConnectedDirection::Top);
  draw.bottom = has(ConnectedDirection::Bottom);
  draw.left = has(ConnectedDirection::Left);
  draw.right = has(ConnectedDirection::Right);
  draw.color = color;
  if (drawPlacedImages) {
    draw.placed = true;
    draw.placedColor = color;
  }
}

GameGrid::ConnectedDirection GameGrid::GetConnectionDirection(const CellPos& cellPos1, const CellPos& cellPos2) {
  const int32_t dr = cellPos1.row - cellPos2.row;
  const int32_t dc = cellPos1.col - cellPos2.col;
  if (dr == 1 && dc == 0) return ConnectedDirection::Top;
  if (dr == -1 && dc == 0) return ConnectedDirection::Bottom;
  if (dr == 0 && dc == -1) return ConnectedDirection::Right;
  if (dr == 0 && dc == 1) return ConnectedDirection::Left;
  return ConnectedDirection::None;
}

GameGrid::ConnectedDirection GameGrid::GetConnectionDirection(const PlacedLine& placedLine, const LineCell& lineCell,
                                                              int32_t adjacentIndex) {
  // The first path cell always joins the head dot; the last joins the far dot once connected.
  if (adjacentIndex <= 0) return GetConnectionDirection(lineCell.cellPos, placedLine.EndCell1().cellPos);
  if (adjacentIndex >= placedLine.Count() - 1) {
    if (!placedLine.EndCell2().isEndConnected) return ConnectedDirection::None;
    return GetConnectionDirection(lineCell.cellPos, placedLine.EndCell2().cellPos);
  }
  const LineCell& neighbour = *placedLine.lineSegments[adjacentIndex];
  if (neighbour.isCut) return ConnectedDirection::None;
  return GetConnectionDirection(lineCell.cellPos, neighbour.cellPos);
}

engine::Color GameGrid::GetLineColor(int32_t lineIndex) const {
  if (lineColors.empty()) return engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  const int32_t count = static_cast<int32_t>(lineColors.size());
  return lineColors[static_cast<size_t>(((lineIndex % count) + count) % count)];
}

void GameGrid::PositionCursor(engine::Vector2 screenPosition) {
  engine::Image* cursor = cursorImage.get();
  if (!cursor || !gridContainer) return;
  engine::Vector2 local;
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(gridContainer.get(), screenPosition, nullptr,
                                                                       local)) {
    if (engine::RectTransform* rect = cursor->rectTransform()) rect->SetAnchoredPosition(local);
  }
}

void GameGrid::ShowCursor(bool shown) {
  if (engine::Image* cursor = cursorImage.get()) cursor->gameObject()->SetActive(shown);
}

void GameGrid::PlayLineFeedback(bool withHaptic) {
  // Boards without a sound manager (tools, benchmarks) stay silent without searching the
  // scene for one on every event.
  if (!SoundManager::Exists()) return;
  SoundManager* sound = SoundManager::Instance();
  sound->Play(kTilePlacedSound);
  if (withHaptic && sound->IsHapticOn) engine::Haptics::MediumImpulse();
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

engine::Vector2 GameGrid::CellScreenPoint(const CellPos& cellPos) const {
  if (!gridContainer) return engine::Vector2{};
  const engine::Vector2 local = CellCentre(cellPos);
  // The inverse of GetCellPos: a screen overlay, no camera.
  return engine::RectTransformUtility::WorldToScreenPoint(
      nullptr, gridContainer->TransformPoint(engine::Vector3{local.x, local.y, 0.0f}));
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

bool GameGrid::CheckLineChanged(const std::vector<CellPos>& linePositions1,
                                const std::vector<CellPos>& linePositions2) {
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
  SetUndoInteractable(true);
  // Redrawing the line changed last costs nothing more; every switch of line costs a move.
  if (a != lastChangedLineIndex) SetNumMoves(currentLevelSaveData->numMoves + 1);
  lastChangedLineIndex = a;
}

void GameGrid::SetNumMoves(int32_t amount) {
  currentLevelSaveData->numMoves = amount;
  if (engine::Text* text = moveAmountText.get()) text->text = std::to_string(amount);
}

void GameGrid::UpdateLinesText() {
  engine::Text* text = lineAmountText.get();
  if (!text) return;
  int32_t connected = 0;
  for (const PlacedLine& line : placedLines) {
    if (line.EndCell1().isEndConnected && line.EndCell2().isEndConnected) ++connected;
  }
  text->text = std::to_string(connected) + "/" + std::to_string(placedLines.size());
}

void GameGrid::UpdateFillText() {
  engine::Text* text = fillAmountText.get();
  if (!text) return;
  int32_t filled = 0;
  for (const PlacedLine& line : placedLines) filled += line.Count() - 2;
  // A level with nothing to fill between its dots is full from the start (and no division
  // by zero reaches the integer conversion); an empty board shows nothing filled.
  int32_t shown = placedLines.empty() ? 0 : 100;
  if (totalBlankCells > 0) {
    const float p = static_cast<float>(filled) / static_cast<float>(totalBlankCells) * 100.0f;
    // Any progress shows at least 1; a board one cell short of full shows 99 or less.
    shown = static_cast<int32_t>(p > 99.0f ? std::floor(p) : std::ceil(p));
  }
  text->text = std::to_string(shown) + "%";
}

void GameGrid::SetUndoInteractable(bool interactable) {
  if (engine::Button* button = undoButton.get()) button->interactable = interactable;
}

void GameGrid::CreateLineCells(const std::vector<std::vector<CellPos>>& lineSegmentPositions) {
  for (size_t i = 0; i < placedLines.size() && i < lineSegmentPositions.size(); ++i) {
    PlacedLine& line = placedLines[i];
    const std::vector<CellPos>& p = lineSegmentPositions[i];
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

void GameGrid::UndoLastMove() {
  // Nothing to do on an empty (refused) board: its record must stay as it was.
  if (IsGestureInProgress() || placedLines.empty() || !currentLevelData->undoPlacedLineSegments) return;
  std::vector<std::vector<CellPos>> snapshot = std::move(*currentLevelData->undoPlacedLineSegments);
  currentLevelData->undoPlacedLineSegments.reset();
  CreateLineCells(snapshot);
  currentLevelSaveData->placedLineSegments = std::move(snapshot);
  SetUndoInteractable(false);
  SetNumMoves(currentLevelData->undoNumMoves);
  lastChangedLineIndex = currentLevelData->undoLastChangedLineIndex;
  DrawLines();
  UpdateLinesText();
  UpdateFillText();
}

void GameGrid::ResetBoard(bool /*isByButton*/) {
  if (IsGestureInProgress() || placedLines.empty()) return;
  ClearAllLineSegments();
  ResetGridCells();
  // Hinted lines come back; each hint used still counts as a move.
  for (int32_t hint : currentLevelSaveData->hintLineIndices) {
    if (hint >= 0 && hint < static_cast<int32_t>(placedLines.size())) ShowLineForHint(placedLines[hint]);
  }
  currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
  currentLevelData->undoPlacedLineSegments.reset();
  lastChangedLineIndex = -1;
  SetUndoInteractable(false);
  DrawLines();
  UpdateLinesText();
  UpdateFillText();
  SetNumMoves(static_cast<int32_t>(currentLevelSaveData->hintLineIndices.size()));
  // Every reset counts towards the game manager's free-hint offer.
  if (onResetCounted) onResetCounted();
}

void GameGrid::ShowHint() {
  if (IsGestureInProgress() || placedLines.empty()) return;
  std::vector<int32_t> candidates;
  for (const PlacedLine& line : placedLines) {
    if (!line.EndCell1().isEndConnected || !line.EndCell2().isEndConnected) candidates.push_back(line.lineIndex);
  }
  const int32_t chosen =
      candidates.empty()
          ? engine::Random::Range(0, static_cast<int32_t>(placedLines.size()))
          : candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
  ShowLineForHint(placedLines[chosen]);
  CheckForLineConnections();
  currentLevelData->undoPlacedLineSegments = currentLevelSaveData->placedLineSegments;
  currentLevelData->undoNumMoves = currentLevelSaveData->numMoves;
  currentLevelData->undoLastChangedLineIndex = lastChangedLineIndex;
  currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
  SetUndoInteractable(true);
  lastChangedLineIndex = chosen;
  currentLevelSaveData->hintLineIndices.push_back(chosen);
  DrawLines();
  // A hint always costs one move.
  SetNumMoves(currentLevelSaveData->numMoves + 1);
  SendCompletionIfComplete();
  UpdateLinesText();
  UpdateFillText();
}

void GameGrid::ShowLineForHint(PlacedLine& lineToShow) {
  const std::vector<CellPos>& solution = currentLevelData->LinePositions()[static_cast<size_t>(lineToShow.lineIndex)];
  lineToShow.Clear();
  if (lineToShow.EndCell1().cellPos != solution.front()) {
    std::swap(lineToShow.lineSegments.front(), lineToShow.lineSegments.back());
  }
  for (size_t j = 1; j + 1 < solution.size(); ++j) {
    // Another line in the way (as of the last redraw) loses that cell and what lies beyond
    // it (for a connected line, its shorter side).
    std::shared_ptr<LineCell> occupant = CellAt(solution[j]).lineCell;
    if (occupant && occupant->lineIndex != lineToShow.lineIndex) ClearUnconnectedOrShortestPath(occupant, true);
    lineToShow.InsertLineSegment(static_cast<int32_t>(j),
                                 std::make_shared<LineCell>(solution[j].row, solution[j].col, lineToShow.lineIndex));
  }
  lineToShow.EndCell1().isEndConnected = true;
  lineToShow.EndCell2().isEndConnected = true;
  SetHintMarkers(lineToShow, true);
}

namespace {
std::string PositionsText(const std::vector<CellPos>& positions) {
  std::string text;
  for (const CellPos& p : positions) text += (text.empty() ? "" : ", ") + p.ToString();
  return text;
}
}  // namespace

void GameGrid::PrintLines() const {
  if (!currentLevelData) return;
  for (size_t i = 0; i < currentLevelData->LinePositions().size(); ++i) PrintLine(static_cast<int32_t>(i));
}

void GameGrid::PrintLine(int32_t lineIndex) const {
  const auto& lines = currentLevelData->LinePositions();
  if (lineIndex < 0 || lineIndex >= static_cast<int32_t>(lines.size())) return;
  engine::Log::Info(PositionsText(lines[static_cast<size_t>(lineIndex)]));
}

void GameGrid::PrintPlacedLines() const {
  for (const PlacedLine& line : placedLines) PrintPlacedLine(line);
}

void GameGrid::PrintPlacedLine(const PlacedLine& placedLine) const {
  std::vector<CellPos> positions;
  for (const auto& cell : placedLine.lineSegments) positions.push_back(cell->cellPos);
  engine::Log::Info(PositionsText(positions));
}

}  // namespace lumo::pathgrid
