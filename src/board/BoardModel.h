// The rules and state of the board in plain C++: the lines of the level being played, the
// gestures that edit them (draw, extend, shorten, cut), connection and completion, and the
// level play around them (moves, the one-step undo, reset, hints, the level's saved record).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/CellKind.h"
#include "board/CellPos.h"
#include "board/LevelSaveData.h"

namespace lumo::pathgrid {

class BoardModel {
 public:
  using Positions = std::vector<CellPos>;
  using LinePositionList = std::vector<Positions>;
  using CellKinds = std::vector<std::vector<int32_t>>;
  // An integer in [min, maxExclusive): the hint's choice among its candidates.
  using RandomRange = std::function<int32_t(int32_t min, int32_t maxExclusive)>;

  enum class DrawState : int32_t {
    None = 0,      // no line is being drawn; a new gesture waits for its first cell
    Active = 1,    // a line is being drawn
    Disabled = 2,  // the gesture began on a cell without a line; it changes nothing
  };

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

  // One board cell: the line cell occupying it, rebuilt at every redraw.
  struct Cell {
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
    bool IsConnected() const { return EndCell1().isEndConnected && EndCell2().isEndConnected; }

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

  // What the board around the model shows of it; every call comes after the state it reports.
  class Observer {
   public:
    virtual ~Observer() = default;
    // The occupancy was rebuilt from the lines: the views show the lines as they are now.
    virtual void OnRedraw() {}
    // Every playable cell is covered and every line connected, after a gesture or a hint.
    virtual void OnLevelCompleted(int32_t /*numMoves*/) {}
    virtual void OnMovesChanged(int32_t /*numMoves*/) {}
    // ConnectedLineCount() or FillPercent() may show another value.
    virtual void OnLinesChanged() {}
    virtual void OnFillChanged() {}
    virtual void OnUndoAvailable(bool /*available*/) {}
    // The hint marker on both end dots of a line.
    virtual void OnHintMarkers(const PlacedLine& /*placedLine*/, bool /*shown*/) {}
  };

  // What a level set-up did.
  struct SetupResult {
    // Why the level is not on the board; none when it is.
    std::optional<std::string> refusal;
    // The saved record did not fit the level and was replaced by a fresh one.
    bool recordDiscarded = false;
  };

  // What a pointer event did.
  struct PointerResult {
    // False when the event took no part in the gesture (another finger, no gesture).
    bool handled = false;
    // The line being drawn gained or lost path cells (read and cleared).
    bool lineChanged = false;
  };

  explicit BoardModel(RandomRange random);

  // Both may be left empty: a model without observer still plays and keeps its record.
  void SetObserver(Observer* value) { observer = value; }

  // Puts a level on the board with its saved record (a fresh one when none is given),
  // restoring the record's paths. A level that fails the level check is refused and leaves
  // an empty board; a record that does not fit the level is replaced by a fresh one.
  SetupResult SetupLevel(int32_t rows, int32_t cols, const CellKinds& cells, LinePositionList solution,
                         std::shared_ptr<LevelSaveData> levelSaveData);
  // An empty board: no cells, no lines (what a refused level leaves).
  void ClearBoard();

  // The gesture, at the cell under the pointer (none when it is outside the cells).
  PointerResult PointerDown(int32_t pointerId, std::optional<CellPos> cellPos);
  PointerResult Drag(int32_t pointerId, std::optional<CellPos> cellPos);
  // False when another finger than the gesture's own was lifted (nothing happens).
  bool PointerUp(int32_t pointerId);
  // Ends a gesture as its release would (the board was switched off under the finger).
  void CancelGesture();

  // Clears every path except the hinted lines. False (nothing done) during a gesture and on
  // an empty board.
  bool ResetBoard();
  // Draws one unconnected line (any line when all are connected) along its solution path.
  // Ignored during a gesture.
  void ShowHint();
  // Back to the positions before the last recorded change.
  void UndoLastMove();

  bool CheckLevelComplete() const;
  // Lines connected at both ends.
  int32_t ConnectedLineCount() const;
  // The fill percentage shown: any progress shows at least 1, one cell short of full at
  // most 99; the cut cells of a gesture in progress still count.
  int32_t FillPercent() const;

  const std::vector<PlacedLine>& PlacedLines() const { return placedLines; }
  const std::vector<std::vector<Cell>>& Grid() const { return grid; }
  const std::shared_ptr<LevelSaveData>& CurrentLevelSaveData() const { return currentLevelSaveData; }
  const LinePositionList& Solution() const { return solution; }
  const std::optional<LinePositionList>& UndoPlacedLineSegments() const { return undoPlacedLineSegments; }
  int32_t Rows() const { return gridRows; }
  int32_t Cols() const { return gridCols; }
  CellKind KindAt(const CellPos& cellPos) const {
    return cellKinds[static_cast<size_t>(cellPos.row * gridCols + cellPos.col)];
  }
  bool InGrid(const CellPos& cellPos) const;
  bool IsGestureInProgress() const { return isPointerActive; }
  // The line being drawn, none outside a gesture.
  const PlacedLine* ActivePlacedLine() const;
  int32_t LastChangedLineIndex() const { return lastChangedLineIndex; }

  static bool AreCellsAdjacent(const CellPos& cellPos1, const CellPos& cellPos2);
  // Whether two saved paths differ: the same path from the other dot is no change.
  static bool CheckLineChanged(const Positions& linePositions1, const Positions& linePositions2);

 private:
  PlacedLine* MutableActivePlacedLine();

  // Set-up.
  void SetupGrid(int32_t rows, int32_t cols, const CellKinds& cells);
  void SetupLines();
  bool CheckRecordFits(const LevelSaveData& record) const;

  // Redraw: rebuilds the occupancy from the lines (the drawn line first, then the others
  // without their cut cells) and tells the observer.
  void DrawLines();
  void ResetGridCells();
  void ClearAllLineSegments();

  // The drawing rules.
  void HandleNewMousePosition(const std::optional<CellPos>& cellPos);
  void HandleNoneDrawState(const CellPos& cellPos);
  void HandleActiveDrawState(const CellPos& cellPos);
  void MoveToNextCellPos(CellPos fromPos, const CellPos& toPos, int32_t lineIndex);
  bool CanMove(const CellPos& fromPos, int32_t rowInc, int32_t colInc) const;
  void ClearUnconnectedOrShortestPath(std::shared_ptr<LineCell> lineCell, bool clearLineCellAlso);
  void UpdateActiveLineCuts();
  void ClearLineCuts();
  void CheckForLineConnections();
  void ResetGestureState();
  // The release of the gesture's own pointer: removes the cuts, records the gesture,
  // connects, redraws and reports a completed level; only resets when nothing was drawn.
  void EndGesture();
  void SendCompletionIfComplete();
  bool ReadLineChanged();

  // Level play.
  void RecordGesture();
  void CreateLineCells(const LinePositionList& lineSegmentPositions);
  LinePositionList GetPlacedLineSegmentCellPositions() const;
  void SetNumMoves(int32_t amount);
  void SetUndoAvailable(bool available);
  void ShowLineForHint(PlacedLine& lineToShow);
  void UpdateCounters();

  Cell& CellAt(const CellPos& cellPos) { return grid[cellPos.row][cellPos.col]; }

  RandomRange random;
  Observer* observer = nullptr;
  // The level: its solution paths and cell kinds (row-major).
  LinePositionList solution;
  std::vector<CellKind> cellKinds;
  int32_t gridRows = 0;
  int32_t gridCols = 0;
  std::shared_ptr<LevelSaveData> currentLevelSaveData;
  std::vector<std::vector<Cell>> grid;
  std::vector<PlacedLine> placedLines;
  int32_t totalBlankCells = 0;
  bool completionSent = false;  // the observer heard of this set-up's completion
  // The gesture.
  bool isPointerActive = false;
  int32_t activePointerId = 0;
  DrawState drawState = DrawState::None;
  int32_t activeLineIndex = -1;
  std::optional<CellPos> lastCellPos;
  // Level play: the move rule and the one-step undo snapshot (kept in memory only).
  int32_t lastChangedLineIndex = -1;
  std::optional<LinePositionList> undoPlacedLineSegments;
  int32_t undoNumMoves = 0;
  int32_t undoLastChangedLineIndex = 0;
  // What the redraw in progress puts into each cell (row-major); the pointers live only for
  // the duration of DrawLines.
  std::vector<const std::shared_ptr<LineCell>*> occupants;
};

}  // namespace lumo::pathgrid
