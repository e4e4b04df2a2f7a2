// The board component: pointer events into the model, the cell views and their redraw, the
// counters, the completion event and the line-change sound.
#include "board/GameGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransformUtility.h"
#include "services/GameEventManager.h"
#include "services/ObjectPool.h"
#include "services/SoundManager.h"

namespace lumo::pathgrid {

namespace {

// Maps screen points to board cells, passes them to the model and draws the lines the model holds.
// Initialize has to run before SetupLevel for a level to get cell views. SetupLevel then builds
// the views before it fills the model, because the model calls back into the observer methods
// while it is being set up. Each redraw writes the lines into cellDraws, compares them with
// shownDraws and touches only the views that differ. Those two arrays and cellViews share one
// row-major index, so they are filled and emptied together.
constexpr const char* kRefusedLevel = "[GameGrid] Level cannot be played, the board stays empty: ";
constexpr const char* kDiscardedRecord = "[GameGrid] Saved state does not fit the level, starting it empty: ";
constexpr const char* kTilePlacedSound = "tile-placed";
// SetupGrid asks for one view per cell, so a 5 by 5 board requests 25 views, more than this
// number.
constexpr int kCellPoolSize = 9;
constexpr float kCursorAlpha = 0.5f;

}  // namespace

GameGrid::GameGrid()
    : model([](int32_t min, int32_t maxExclusive) { return engine::Random::Range(min, maxExclusive); }) {
  // The model is given this object's address, so the registration has to end before the board
  // does.
  model.SetObserver(this);
}

// The body runs before any member is destroyed. The model is the first member declared and so the
// last destroyed: still registered, it could call back into a board whose views are already gone.
GameGrid::~GameGrid() { model.SetObserver(nullptr); }

// ---- Pointer handlers ----

void GameGrid::OnPointerDown(engine::PointerEventData& eventData) {
  // A press outside the cells is passed on as no position; the model, not this method, decides
  // whether it counts.
  const BoardModel::PointerResult result = model.PointerDown(eventData.pointerId, GetCellPos(eventData.position));
  if (!result.handled) return;
  // A handled press need not start a line, so the cursor appears only when the model has an active
  // one.
  if (const PlacedLine* line = model.ActivePlacedLine()) {
    if (engine::Image* cursor = cursorImage.get()) {
      engine::Color color = GetLineColor(line->lineIndex);
      // GetLineColor returns a copy, so the half transparency stays on the cursor and does not
      // reach the lines.
      color.a = kCursorAlpha;
      cursor->color = color;
    }
    ShowCursor(true);
    PositionCursor(eventData.position);
    if (result.lineChanged) PlayLineFeedback(false);
  }
}

void GameGrid::OnDrag(engine::PointerEventData& eventData) {
  const BoardModel::PointerResult result = model.Drag(eventData.pointerId, GetCellPos(eventData.position));
  if (!result.handled) return;
  // The cursor follows the finger itself and is not snapped to a cell, so it moves even when the
  // line does not change.
  PositionCursor(eventData.position);
  if (result.lineChanged) PlayLineFeedback(false);
}

void GameGrid::OnPointerUp(engine::PointerEventData& eventData) {
  // The cursor goes only when the model accepts this pointer's release; the release of another
  // finger can leave it showing.
  if (model.PointerUp(eventData.pointerId)) ShowCursor(false);
}

void GameGrid::OnDisable() {
  // A board switched off under a finger gets no release: the model ends the gesture as the
  // release would.
  if (!model.IsGestureInProgress()) return;
  ShowCursor(false);
  model.CancelGesture();
}

void GameGrid::OnLevelCompleted(int32_t numMoves) {
  if (GameEventManager* bus = GameEventManager::Instance()) {
    bus->SendEvent(GameEventManager::EventId_ActiveLevelCompleted, engine::Boxed{numMoves});
  }
}

// ---- Level set-up ----

void GameGrid::Initialize() {
  gridCellPool = std::make_unique<ObjectPool>(gridCellTemplate, kCellPoolSize, gridContainer.get(),
                                              ObjectPool::PoolBehaviour::HostObject);
}

void GameGrid::SetupLevel(std::shared_ptr<LevelData> levelData, std::shared_ptr<LevelSaveData> levelSaveData) {
  // The views go back to the pool before ClearViews drops the board's references to them.
  if (gridCellPool) gridCellPool->ReturnAllObjectsToPool();
  ClearViews();
  currentLevelData = std::move(levelData);
  std::optional<std::string> refusal;
  if (!currentLevelData) {
    refusal = "no level given";
  } else {
    // This check comes before any size is read: SetupGrid divides by the row and column counts and
    // indexes the cell kinds without checks of its own.
    refusal = currentLevelData->Refusal();
  }
  BoardModel::SetupResult result;
  if (!refusal) {
    // Views first: the model's set-up already redraws and shows the hint markers.
    SetupGrid();
    result = model.SetupLevel(currentLevelData->GridRows(), currentLevelData->GridCols(), currentLevelData->GridCells(),
                              currentLevelData->LinePositions(), std::move(levelSaveData));
    // result.refusal stays set as well and tells the two refusals apart below. If it is empty, the
    // model has not been called yet and levelSaveData still holds the record; if it is set, the
    // record was already handed over in the call above.
    refusal = result.refusal;
  }
  if (refusal) {
    engine::Log::Warning(kRefusedLevel + (currentLevelData ? currentLevelData->DisplayName() + ": " : std::string()) +
                         *refusal);
    // An empty board that holds the record as it is: the level may come back fixed in a
    // later version.
    if (!result.refusal) model.SetupLevel(0, 0, {}, {}, std::move(levelSaveData));
    // When the model was the one to refuse, SetupGrid has already taken views for the level, and
    // they have to go back too.
    if (gridCellPool) gridCellPool->ReturnAllObjectsToPool();
    ClearViews();
    SetUndoInteractable(false);
    if (engine::Text* text = moveAmountText.get()) text->text = "0";
    UpdateFillText();
    UpdateLinesText();
    return;
  }
  if (result.recordDiscarded) engine::Log::Warning(kDiscardedRecord + currentLevelData->DisplayName());
}

// Leaves the pool alone, so callers return the views first. With the cell size at zero, GetCellPos
// finds no cell until the next level is laid out.
void GameGrid::ClearViews() {
  cellViews.clear();
  cellDraws.clear();
  shownDraws.clear();
  currentCellSize = 0.0f;
}

void GameGrid::SetupGrid() {
  LevelData& levelData = *currentLevelData;
  const int32_t rows = levelData.GridRows();
  const int32_t cols = levelData.GridCols();
  const LevelData::CellKinds& kinds = levelData.GridCells();
  float width = 0.0f, height = 0.0f;
  if (gridContainer) {
    const engine::Rect rect = gridContainer->rect();
    width = rect.width;
    height = rect.height;
  }
  // Square cells that fit both ways.
  currentCellSize = std::min(width / static_cast<float>(cols), height / static_cast<float>(rows));
  // The cell size is already set here, so a board without views still turns pointer positions into
  // cells; the three arrays stay empty and OnRedraw skips the drawing.
  if (!gridCellPool) return;
  const float gridW = currentCellSize * static_cast<float>(cols);
  const float gridH = currentCellSize * static_cast<float>(rows);
  const size_t cellCount = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  cellDraws.assign(cellCount, CellDraw{});
  // Blank entries claim that every view shows nothing, which is why each view is cleared in the
  // loop below. A view left with an old line would count as unchanged and keep it.
  shownDraws.assign(cellCount, CellDraw{});
  cellViews.assign(cellCount, engine::Ref<GridCell>());
  auto kindAt = [&](int32_t r, int32_t c) { return static_cast<CellKind>(kinds[r][c]); };
  // A side is open towards the board's edge and towards blanks (not towards blocks).
  auto open = [&](int32_t r, int32_t c) {
    // The range tests come first, so kindAt is never asked for a cell outside the board.
    return r < 0 || r >= rows || c < 0 || c >= cols || kindAt(r, c) == CellKind::Blank;
  };
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      GridCell* view = gridCellPool->GetObject<GridCell>();
      // The slot keeps its empty reference, and both CellView and the redraw cope with that.
      if (!view) continue;
      engine::RectTransform* rect = view->RectT();
      const engine::Rect own = rect->rect();
      // The larger side of the template is fitted to the cell: a 100 by 50 view in cells of 80 is
      // scaled by 0.8 both ways.
      const float s = currentCellSize / std::max(own.width, own.height);
      rect->SetLocalScale(engine::Vector3{s, s, 1.0f});
      // Positions run from the centre of the container with y upwards. In a 300 by 400 container
      // with 3 columns and 5 rows, cells are min(100, 80) = 80 wide and the grid is 240 by 400.
      // Cell (0, 0) then lies at x = 0 - 120 + 40 = -80 and y = 200 - 0 - 40 = 160. GetCellPos and
      // CellCentre use the same layout, so the three must change together.
      rect->SetAnchoredPosition(
          engine::Vector2{static_cast<float>(c) * currentCellSize - gridW / 2.0f + currentCellSize / 2.0f,
                          gridH / 2.0f - static_cast<float>(r) * currentCellSize - currentCellSize / 2.0f});
      const CellKind kind = kindAt(r, c);
      view->Setup(kind == CellKind::Blank, kind == CellKind::Block, open(r - 1, c), open(r + 1, c), open(r, c - 1),
                  open(r, c + 1));
      view->ClearLineSegment();
      // Row-major, as in DrawAt and CellView: cell (2, 3) on a board of 5 columns is entry 13.
      cellViews[static_cast<size_t>(r * cols + c)] = view;
    }
  }
}

// Returns null also for a cell whose view could not be had from the pool, so callers test the
// result.
GridCell* GameGrid::CellView(const CellPos& cellPos) const {
  if (!model.InGrid(cellPos) || cellViews.empty()) return nullptr;
  return cellViews[static_cast<size_t>(cellPos.row * Cols() + cellPos.col)].get();
}

void GameGrid::SetHintMarkers(const PlacedLine& placedLine, bool shown) {
  for (const LineCell* end : {&placedLine.EndCell1(), &placedLine.EndCell2()}) {
    if (GridCell* view = CellView(end->cellPos)) view->SetHint(shown);
  }
}

// ---- Redraw ----

void GameGrid::OnRedraw() {
  const PlacedLine* active = model.ActivePlacedLine();
  if (!cellViews.empty()) {
    // The drawn line goes first, so that the cells it covers show it.
    if (active) DrawLine(*active, true);
    // The active line is recognised by its address, so it has to be compared by reference and not
    // through a copy.
    for (const PlacedLine& line : model.PlacedLines()) {
      if (&line != active) DrawLine(line, false);
    }
    ApplyCellDraws();
  }
  // Every redraw while the drawn line is connected sounds (with a pulse when haptics are on).
  if (active && active->EndCell2().isEndConnected) PlayLineFeedback(true);
}

// Details count only while their flag is set. ApplyCellDraws resets just the flags, so sides and
// colours from an earlier redraw linger in cellDraws and must not make two empty cells look
// different.
bool GameGrid::CellDraw::SameLook(const CellDraw& o) const {
  if (hasPiece != o.hasPiece || placed != o.placed) return false;
  if (hasPiece && (isLineEnd != o.isLineEnd || top != o.top || bottom != o.bottom || left != o.left ||
                   right != o.right || !(color == o.color))) {
    return false;
  }
  return !placed || placedColor == o.placedColor;
}

void GameGrid::ApplyCellDraws() {
  // The result is that of clearing every view and drawing it again; most cells keep their
  // look from one redraw to the next, so only what changed is touched.
  for (size_t i = 0; i < cellDraws.size(); ++i) {
    CellDraw& draw = cellDraws[i];
    CellDraw& shown = shownDraws[i];
    // The look is compared before the view's handle is read: most cells are unchanged.
    GridCell* view = draw.SameLook(shown) ? nullptr : cellViews[i].get();
    // Null means either an unchanged look or a cell without a view; both need no work.
    if (view) {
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
      // Has to happen before the flags are reset below, or the record would say the view is empty.
      shown = draw;
    }
    // Cleared for the next redraw (colours are read only with their flags).
    draw.hasPiece = false;
    draw.placed = false;
  }
}

// The first and last entries of lineSegments are the two dots, and the path lies between them.
// With 5 entries the path is 1 to 3; with 3 entries the first and last path cell are both entry 1.
void GameGrid::DrawLine(const PlacedLine& placedLine, bool isActive) {
  const int32_t count = placedLine.Count();
  // Two entries are bare dots without a path, and they get no tint.
  const bool placed = !isActive && count > 2;
  const LineCell* firstPath = count > 2 ? placedLine.lineSegments[1].get() : nullptr;
  const LineCell* lastPath = count > 2 ? placedLine.lineSegments[count - 2].get() : nullptr;
  const engine::Color color = GetLineColor(placedLine.lineIndex);
  DrawLineEndPoint(placedLine.lineSegments.front(), firstPath, color, placed);
  // The far dot is tinted only once the path has reached it, while the head dot is tinted as soon
  // as a path exists.
  DrawLineEndPoint(placedLine.lineSegments.back(), lastPath, color, placed && placedLine.EndCell2().isEndConnected);
  for (int32_t j = 1; j < count - 1; ++j) DrawLineSegment(placedLine, j, color, placed);
}

void GameGrid::DrawLineEndPoint(const std::shared_ptr<LineCell>& endCell, const LineCell* lineSegmentCell,
                                engine::Color color, bool drawPlacedImages) {
  CellDraw& draw = DrawAt(endCell->cellPos);
  ConnectedDirection side = ConnectedDirection::None;
  // A dot shows a stub towards its path only when the path is attached to it.
  if (lineSegmentCell && endCell->isEndConnected && !lineSegmentCell->isCut) {
    // The side is seen from the dot: a dot at (2, 1) with its path at (2, 2) gets a stub to the
    // right.
    side = GetConnectionDirection(endCell->cellPos, lineSegmentCell->cellPos);
  }
  draw.hasPiece = true;
  draw.isLineEnd = true;
  draw.top = side == ConnectedDirection::Top;
  draw.bottom = side == ConnectedDirection::Bottom;
  draw.left = side == ConnectedDirection::Left;
  draw.right = side == ConnectedDirection::Right;
  draw.color = color;
  if (drawPlacedImages) {
    draw.placed = true;
    draw.placedColor = draw.color;
  }
}

void GameGrid::DrawLineSegment(const PlacedLine& placedLine, int32_t segmentIndex, engine::Color color,
                               bool drawPlacedImages) {
  const std::shared_ptr<LineCell>& segment = placedLine.lineSegments[segmentIndex];
  CellDraw& draw = DrawAt(segment->cellPos);
  if (segment->isCut) {
    // The drawn line holds this cell: the cut line only leaves its tint under that piece.
    if (drawPlacedImages) {
      draw.placed = true;
      draw.placedColor = color;
    }
    return;
  }
  // The piece joins the cell before and the cell after. For (1, 1) between (1, 0) and (2, 1) these
  // are left and bottom, a corner. The open end of an unconnected path gets None for its second
  // side, so it shows one side only.
  const ConnectedDirection d1 = GetConnectionDirection(placedLine, *segment, segmentIndex - 1);
  const ConnectedDirection d2 = GetConnectionDirection(placedLine, *segment, segmentIndex + 1);
  auto has = [&](ConnectedDirection d) { return d1 == d || d2 == d; };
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

// Gives the side of the first cell that faces the second. Rows count downwards, so from (3, 2) to
// (2, 2) dr is 1 and the answer is Top. Equal, diagonal or distant cells give None.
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
  // Tested before the lookup below, so that the far dot is not taken for a path cell: the last
  // path cell of an unfinished line must not reach out to it, even when they are neighbours.
  if (adjacentIndex >= placedLine.Count() - 1) {
    if (!placedLine.EndCell2().isEndConnected) return ConnectedDirection::None;
    return GetConnectionDirection(lineCell.cellPos, placedLine.EndCell2().cellPos);
  }
  const LineCell& neighbour = *placedLine.lineSegments[adjacentIndex];
  // A cut cell shows no piece of this line, so its neighbours draw no side towards the gap.
  if (neighbour.isCut) return ConnectedDirection::None;
  return GetConnectionDirection(lineCell.cellPos, neighbour.cellPos);
}

engine::Color GameGrid::GetLineColor(int32_t lineIndex) const {
  // Without this an empty list would lead to a remainder by zero.
  if (lineColors.empty()) return engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  const int32_t count = static_cast<int32_t>(lineColors.size());
  // The second remainder keeps negative indexes in range: with 5 colours, 7 gives 2 and -1 gives
  // (-1 + 5) % 5 = 4.
  return lineColors[static_cast<size_t>(((lineIndex % count) + count) % count)];
}

void GameGrid::PositionCursor(engine::Vector2 screenPosition) {
  engine::Image* cursor = cursorImage.get();
  if (!cursor || !gridContainer) return;
  engine::Vector2 local;
  // When the point cannot be converted, the cursor stays where it was.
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

// ---- Pointer positions ----

std::optional<CellPos> GameGrid::GetCellPos(engine::Vector2 screenPosition) const {
  const int32_t rows = Rows();
  const int32_t cols = Cols();
  // Written as a negated comparison so that a size that is not a number is refused along with
  // zero, before the divisions below.
  if (rows == 0 || cols == 0 || !gridContainer || !(currentCellSize > 0.0f)) return std::nullopt;
  engine::Vector2 local;
  // The board is drawn as a screen overlay: no camera.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(gridContainer.get(), screenPosition, nullptr,
                                                                        local)) {
    return std::nullopt;
  }
  // The sign of y is turned because rows count downwards. With 5 rows, 3 columns and cells of 80,
  // the point (-50, 100) gives row floor(-1.25 + 2.5) = 1 and column floor(-0.625 + 1.5) = 0.
  // Rounding down matters just outside the board: -0.3 becomes -1 and is refused, while a plain
  // cast would make it 0.
  const float rowF = std::floor(-local.y / currentCellSize + static_cast<float>(rows) * 0.5f);
  const float colF = std::floor(local.x / currentCellSize + static_cast<float>(cols) * 0.5f);
  // Compare as floats first: a far-away (or not finite) point must not reach the integer cast.
  if (!(rowF >= 0.0f && rowF < static_cast<float>(rows) && colF >= 0.0f && colF < static_cast<float>(cols))) {
    return std::nullopt;
  }
  return CellPos(static_cast<int32_t>(rowF), static_cast<int32_t>(colF));
}

// The half cell leads to the middle of the cell: with 5 rows, 3 columns and cells of 80, cell (1,
// 0) gives x = (0.5 - 1.5) * 80 = -80 and y = -(1.5 - 2.5) * 80 = 80. The position is not checked
// against the board.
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

// ---- Level play ----

void GameGrid::ResetBoard(bool /*isByButton*/) {
  // Every reset counts towards the game manager's free-hint offer.
  if (model.ResetBoard() && onResetCounted) onResetCounted();
}

// Nothing is drawn here: the views and counters follow from the observer calls the model makes.
void GameGrid::ShowHint() { model.ShowHint(); }

void GameGrid::UndoLastMove() { model.UndoLastMove(); }

void GameGrid::SetNumMoves(int32_t amount) {
  if (engine::Text* text = moveAmountText.get()) text->text = std::to_string(amount);
}

void GameGrid::UpdateLinesText() {
  if (engine::Text* text = lineAmountText.get()) {
    // Connected lines out of all lines, for instance 2/5.
    text->text = std::to_string(model.ConnectedLineCount()) + "/" + std::to_string(model.PlacedLines().size());
  }
}

void GameGrid::UpdateFillText() {
  if (engine::Text* text = fillAmountText.get()) text->text = std::to_string(model.FillPercent()) + "%";
}

void GameGrid::SetUndoInteractable(bool interactable) {
  if (engine::Button* button = undoButton.get()) button->interactable = interactable;
}

namespace {
std::string PositionsText(const std::vector<CellPos>& positions) {
  std::string text;
  // The separator goes before every position but the first, as in 0_1, 0_2, 1_2; an empty list
  // gives an empty text.
  for (const CellPos& p : positions) text += (text.empty() ? "" : ", ") + p.ToString();
  return text;
}
}  // namespace

void GameGrid::PrintLines() const {
  for (size_t i = 0; i < model.Solution().size(); ++i) PrintLine(static_cast<int32_t>(i));
}

void GameGrid::PrintLine(int32_t lineIndex) const {
  const auto& lines = model.Solution();
  // An index outside the solution is ignored without a log line.
  if (lineIndex < 0 || lineIndex >= static_cast<int32_t>(lines.size())) return;
  engine::Log::Info(PositionsText(lines[static_cast<size_t>(lineIndex)]));
}

void GameGrid::PrintPlacedLines() const {
  for (const PlacedLine& line : model.PlacedLines()) PrintPlacedLine(line);
}

void GameGrid::PrintPlacedLine(const PlacedLine& placedLine) const {
  std::vector<CellPos> positions;
  // Both dots are included, so in an unfinished line the last two positions need not be
  // neighbours.
  for (const auto& cell : placedLine.lineSegments) positions.push_back(cell->cellPos);
  engine::Log::Info(PositionsText(positions));
}

}  // namespace lumo::pathgrid
