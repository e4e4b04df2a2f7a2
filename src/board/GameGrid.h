// The board: the cells of the level being played and one placed line per colour, edited by
// the player's pointer gestures (draw, extend, shorten, cut), with connection and completion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/CellPos.h"
#include "board/GridCell.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lumo {
class ObjectPool;
}

namespace lumo::pathgrid {

class GameGrid : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  enum class DrawState : int32_t {
    None = 0,      // no line is being drawn; a new gesture waits for its first cell
    Active = 1,    // a line is being drawn
    Disabled = 2,  // the gesture began on a cell without a line; it changes nothing
  };

  // The side of a cell towards a neighbour.
  enum class ConnectedDirection : int32_t { None = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };

  // One cell of a line: an end dot or a path cell.
  class LineCell {
   public:
    LineCell(int32_t row, int32_t col, int32_t lineIndex) : cellPos(row, col), lineIndex(lineIndex) {}

    CellPos cellPos;
    int32_t lineIndex;
    bool isEnd = false;
    // For end dots: the line's path is attached to this dot.
    bool isEndConnected = false;
    // For path cells: the line being drawn passes over it; removed at pointer up unless the
    // drawn line backs off again.
    bool isCut = false;
  };

  // One board cell: its view (none on a board without views) and the line cell occupying
  // it (rebuilt at every redraw).
  struct Cell {
    engine::Ref<GridCell> gridCell;
    std::shared_ptr<LineCell> lineCell;
  };

  // One line (colour): its two end dots with the path between them, hanging from EndCell1.
  class PlacedLine {
   public:
    explicit PlacedLine(int32_t lineIndex) : lineIndex(lineIndex) { lineSegmentMapping.max_load_factor(0.5f); }

    int32_t lineIndex;
    std::vector<std::shared_ptr<LineCell>> lineSegments;
    // Exactly the path cells (never the end dots), by position.
    std::unordered_map<CellPos, std::shared_ptr<LineCell>> lineSegmentMapping;
    bool hasChanged = false;

    LineCell& EndCell1() const { return *lineSegments.front(); }
    LineCell& EndCell2() const { return *lineSegments.back(); }
    int32_t Count() const { return static_cast<int32_t>(lineSegments.size()); }

    void InsertLineSegment(int32_t index, std::shared_ptr<LineCell> lineCell);
    void RemoveLineSegmentAt(int32_t index);
    void RemoveLineSegmentRange(int32_t startIndex, int32_t length);
    // Back to the two dots, both unconnected.
    void Clear();
    // Read and clear.
    bool HasChanged();
    // Position of the cell in lineSegments, -1 when it is not there.
    int32_t IndexOf(const LineCell& lineCell) const;
  };

  // The rectangle holding the cells; pointer positions are converted into its local space,
  // whose origin is the centre of the cell area.
  engine::Ref<engine::RectTransform> gridContainer;
  // The template of one cell view (a GridCell); without one the board has no views.
  engine::Prefab gridCellTemplate;
  // One colour per line index, repeating when a level has more lines.
  std::vector<engine::Color> lineColors{engine::Color(0.5f, 0.5f, 0.5f, 1.0f)};
  // Follows the finger while a line is drawn, in gridContainer's space.
  engine::Ref<engine::Image> cursorImage;
  engine::Ref<engine::Text> moveAmountText;
  engine::Ref<engine::Text> lineAmountText;
  engine::Ref<engine::Text> fillAmountText;
  // Interactable exactly while an undo snapshot exists.
  engine::Ref<engine::Button> undoButton;
  // Called once at the end of every reset (button or level start): the game manager counts
  // resets for its free-hint offer. Empty until the game manager registers at start-up.
  std::function<void()> onResetCounted;

  GameGrid();
  ~GameGrid() override;

  // Creates the pool of cell views (once, when the game manager is created).
  void Initialize();

  // Pointer notifications for the board's rectangle.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDisable() override;

  // Puts a level on the board with its saved record (a fresh record when none is given),
  // restoring the record's paths. A level that cannot be read or does not fit its own grid
  // is refused: one error line naming it, and an empty board. A record that does not fit
  // the level is discarded with one warning, and the level starts empty.
  void SetupLevel(std::shared_ptr<LevelData> levelData, std::shared_ptr<LevelSaveData> levelSaveData);
  // Clears every path except the hinted lines (the game manager's level start and the reset
  // button), then reports the reset through onResetCounted. Ignored during a gesture and on
  // an empty board.
  void ResetBoard(bool isByButton);
  // Draws one unconnected line (any line when all are connected) along its solution path.
  // Ignored during a gesture.
  void ShowHint();
  // Bound to the undo button: back to the positions before the last recorded change.
  void UndoLastMove();

  // Debug: the positions of every line (solution or placed) to the log.
  void PrintLines() const;
  void PrintLine(int32_t lineIndex) const;
  void PrintPlacedLines() const;
  void PrintPlacedLine(const PlacedLine& placedLine) const;

  // Read-only views for the level play, tools and tests.
  const std::vector<PlacedLine>& PlacedLines() const { return placedLines; }
  const std::vector<std::vector<Cell>>& Grid() const { return grid; }
  const std::shared_ptr<LevelSaveData>& CurrentLevelSaveData() const { return currentLevelSaveData; }
  float CurrentCellSize() const { return currentCellSize; }
  bool CheckLevelComplete() const;

  // The local point of a cell's centre in gridContainer's space.
  engine::Vector2 CellCentre(const CellPos& cellPos) const;
  // The screen point of a cell's centre: where a pointer over that cell is (for gestures at
  // cells in tools, tests and benchmarks).
  engine::Vector2 CellScreenPoint(const CellPos& cellPos) const;

 private:
  PlacedLine* ActivePlacedLine();

  // Board set-up.
  void SetupGrid(LevelData& levelData);
  void SetupLines(LevelData& levelData);
  void ClearBoard();
  static bool CheckLevelFits(LevelData& levelData, std::string& reason);

  // Redraw: rebuilds the occupancy and the views. The steps below write what each cell gets
  // into cellDraws; the redraw then applies only what changed since the last one.
  void DrawLines();
  void ApplyCellDraws();
  void DrawLine(PlacedLine& placedLine);
  void DrawLineEndPoint(PlacedLine& placedLine, const std::shared_ptr<LineCell>& endCell,
                        const LineCell* lineSegmentCell, bool drawPlacedImages);
  void DrawLineSegment(PlacedLine& placedLine, int32_t segmentIndex, bool drawPlacedImages);
  void ResetGridCells();
  void ClearLineSegment(Cell& cell);
  void ClearAllLineSegments();
  static ConnectedDirection GetConnectionDirection(const CellPos& cellPos1, const CellPos& cellPos2);
  static ConnectedDirection GetConnectionDirection(const PlacedLine& placedLine, const LineCell& lineCell,
                                                   int32_t adjacentIndex);
  engine::Color GetLineColor(int32_t lineIndex) const;
  void PositionCursor(engine::Vector2 screenPosition);
  void ShowCursor(bool shown);
  void PlayLineFeedback(bool withHaptic);
  void SetHintMarkers(const PlacedLine& placedLine, bool shown);

  // The drawing rules.
  void HandleNewMousePosition(engine::Vector2 screenPosition);
  bool GetCellPos(engine::Vector2 screenPosition, CellPos& cellPos) const;
  void HandleNoneDrawState(const CellPos& cellPos);
  void HandleActiveDrawState(const CellPos& cellPos);
  void MoveToNextCellPos(CellPos fromPos, const CellPos& toPos, int32_t lineIndex);
  bool CanMove(const CellPos& fromPos, int32_t rowInc, int32_t colInc) const;
  void ClearUnconnectedOrShortestPath(std::shared_ptr<LineCell> lineCell, bool clearLineCellAlso);
  void UpdateActiveLineCuts();
  void ClearLineCuts();
  void CheckForLineConnections();
  static bool AreCellsAdjacent(const CellPos& cellPos1, const CellPos& cellPos2);
  void ResetGestureState();
  // What the release of the gesture's own pointer does: removes the cuts, records the gesture,
  // connects, redraws and reports a completed level; only resets when nothing was drawn.
  void EndGesture();
  // "ActiveLevelCompleted" with the move count, when every line and playable cell is covered.
  void SendCompletionIfComplete();

  // Level play.
  void RecordGesture();
  bool CheckRecordFits(const LevelSaveData& record) const;
  void CreateLineCells(const std::vector<std::vector<CellPos>>& lineSegmentPositions);
  std::vector<std::vector<CellPos>> GetPlacedLineSegmentCellPositions() const;
  static bool CheckLineChanged(const std::vector<CellPos>& linePositions1, const std::vector<CellPos>& linePositions2);
  void SetNumMoves(int32_t amount);
  void UpdateLinesText();
  void UpdateFillText();
  void ShowLineForHint(PlacedLine& lineToShow);
  void SetUndoInteractable(bool interactable);
  bool IsGestureInProgress() const { return isPointerActive; }

  bool InGrid(const CellPos& cellPos) const;
  int32_t CellKind(const CellPos& cellPos) const;
  Cell& CellAt(const CellPos& cellPos) { return grid[cellPos.row][cellPos.col]; }
  int32_t Rows() const { return gridRows; }
  int32_t Cols() const { return gridCols; }

  std::shared_ptr<LevelData> currentLevelData;
  std::shared_ptr<LevelSaveData> currentLevelSaveData;
  float currentCellSize = 0.0f;
  std::vector<std::vector<Cell>> grid;
  std::vector<PlacedLine> placedLines;
  int32_t totalBlankCells = 0;
  bool isPointerActive = false;
  int32_t activePointerId = 0;
  DrawState drawState = DrawState::None;
  int32_t lastChangedLineIndex = -1;
  int32_t activeLineIndex = -1;
  std::optional<CellPos> lastCellPos;
  std::unique_ptr<ObjectPool> gridCellPool;
  // What the redraw in progress puts into each cell (row-major); the pointers live only for
  // the duration of DrawLines.
  struct CellDraw {
    const std::shared_ptr<LineCell>* occupant = nullptr;
    // The one line piece: present, end dot or path cell, the sides it leaves by, its colour.
    bool hasPiece = false;
    bool isLineEnd = false;
    bool top = false, bottom = false, left = false, right = false;
    engine::Color color;
    bool placed = false;
    engine::Color placedColor;
    // The look, without the occupant: what the view shows.
    bool SameLook(const CellDraw& o) const;
  };
  std::vector<CellDraw> cellDraws;
  // What each view shows now (an empty cell after it was cleared).
  std::vector<CellDraw> shownDraws;
  CellDraw& DrawAt(const CellPos& cellPos) {
    return cellDraws[static_cast<size_t>(cellPos.row * Cols() + cellPos.col)];
  }
  // The size of `grid` (kept apart: the redraw indexes by it for every cell).
  int32_t gridRows = 0;
  int32_t gridCols = 0;
  // The kinds of the cells on the board (a copy: the grid's own, so that a refused level
  // leaves nothing to read).
  LevelData::CellKinds cellKinds;
};

}  // namespace lumo::pathgrid
