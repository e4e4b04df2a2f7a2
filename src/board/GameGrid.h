// The board component: routes the player's pointer gestures to the board model, redraws the
// cell views that changed, and raises what the model reports (completion, the counters, the
// line-change sound).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardModel.h"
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
                 public engine::IPointerUpHandler,
                 private BoardModel::Observer {
 public:
  using DrawState = BoardModel::DrawState;
  using LineCell = BoardModel::LineCell;
  using PlacedLine = BoardModel::PlacedLine;
  using Cell = BoardModel::Cell;

  // The side of a cell towards a neighbour.
  enum class ConnectedDirection : int32_t { None = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };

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
  // restoring the record's paths. A level that the level check refuses is never played: one
  // warning line naming it, and an empty board. A record that does not fit the level is
  // discarded with one warning, and the level starts empty.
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
  const BoardModel& Model() const { return model; }
  const std::vector<PlacedLine>& PlacedLines() const { return model.PlacedLines(); }
  const std::vector<std::vector<Cell>>& Grid() const { return model.Grid(); }
  const std::shared_ptr<LevelSaveData>& CurrentLevelSaveData() const { return model.CurrentLevelSaveData(); }
  float CurrentCellSize() const { return currentCellSize; }
  bool CheckLevelComplete() const { return model.CheckLevelComplete(); }
  // The view of a cell; none on a board without views or outside the board.
  GridCell* CellView(const CellPos& cellPos) const;

  // The local point of a cell's centre in gridContainer's space.
  engine::Vector2 CellCentre(const CellPos& cellPos) const;
  // The screen point of a cell's centre: where a pointer over that cell is (for gestures at
  // cells in tools, tests and benchmarks).
  engine::Vector2 CellScreenPoint(const CellPos& cellPos) const;

 private:
  // What the model reports.
  void OnRedraw() override;
  void OnLevelCompleted(int32_t numMoves) override;
  void OnMovesChanged(int32_t numMoves) override { SetNumMoves(numMoves); }
  void OnLinesChanged() override { UpdateLinesText(); }
  void OnFillChanged() override { UpdateFillText(); }
  void OnUndoAvailable(bool available) override { SetUndoInteractable(available); }
  void OnHintMarkers(const PlacedLine& placedLine, bool shown) override { SetHintMarkers(placedLine, shown); }

  // Board set-up.
  void SetupGrid();
  void ClearViews();

  // Redraw of the views: the steps below write what each cell shows into cellDraws; the
  // redraw then applies only what changed since the last one.
  void ApplyCellDraws();
  void DrawLine(const PlacedLine& placedLine, bool isActive);
  // Both with the line's colour.
  void DrawLineEndPoint(const std::shared_ptr<LineCell>& endCell, const LineCell* lineSegmentCell, engine::Color color,
                        bool drawPlacedImages);
  void DrawLineSegment(const PlacedLine& placedLine, int32_t segmentIndex, engine::Color color, bool drawPlacedImages);
  static ConnectedDirection GetConnectionDirection(const CellPos& cellPos1, const CellPos& cellPos2);
  static ConnectedDirection GetConnectionDirection(const PlacedLine& placedLine, const LineCell& lineCell,
                                                   int32_t adjacentIndex);
  engine::Color GetLineColor(int32_t lineIndex) const;
  void PositionCursor(engine::Vector2 screenPosition);
  void ShowCursor(bool shown);
  void PlayLineFeedback(bool withHaptic);
  void SetHintMarkers(const PlacedLine& placedLine, bool shown);

  // The cell under a screen point, none outside the cells.
  std::optional<CellPos> GetCellPos(engine::Vector2 screenPosition) const;

  // The counters.
  void SetNumMoves(int32_t amount);
  void UpdateLinesText();
  void UpdateFillText();
  void SetUndoInteractable(bool interactable);

  int32_t Rows() const { return model.Rows(); }
  int32_t Cols() const { return model.Cols(); }

  BoardModel model;
  std::shared_ptr<LevelData> currentLevelData;
  float currentCellSize = 0.0f;
  std::unique_ptr<ObjectPool> gridCellPool;
  // The cell views, row-major (empty on a board without views).
  std::vector<engine::Ref<GridCell>> cellViews;
  // What one cell view shows.
  struct CellDraw {
    // The one line piece: present, end dot or path cell, the sides it leaves by, its colour.
    bool hasPiece = false;
    bool isLineEnd = false;
    bool top = false, bottom = false, left = false, right = false;
    engine::Color color;
    bool placed = false;
    engine::Color placedColor;
    bool SameLook(const CellDraw& o) const;
  };
  // What the redraw in progress gives each view; all clear between redraws.
  std::vector<CellDraw> cellDraws;
  // What each view shows now (an empty cell after it was cleared).
  std::vector<CellDraw> shownDraws;
  CellDraw& DrawAt(const CellPos& cellPos) {
    return cellDraws[static_cast<size_t>(cellPos.row * Cols() + cellPos.col)];
  }
};

}  // namespace lumo::pathgrid
