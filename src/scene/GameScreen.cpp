// The game screen, built from code: the board in the middle with its finger cursor, the
// moves, lines and fill counters, and the undo, reset and hint buttons, arranged for portrait
// or landscape windows.
#include "scene/GameScreen.h"

#include "art/GameArt.h"
#include "board/ColorLabels.h"
#include "board/GameGrid.h"
#include "board/GridCell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/MenuKit.h"
#include "scene/MenuLayout.h"
#include "screens/BoardFeedback.h"
#include "screens/BoardInnerCorners.h"
#include "screens/GameScreenLayout.h"
#include "ui/Screen.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Face = MenuKit::Face;
using Piece = CellArt::Piece;

constexpr float kCellTemplateSide = 100.0f;
constexpr int kCaptionFont = 30;
constexpr int kValueFont = 62;
constexpr const char* kScreenId = "game";
constexpr int kColorLabelFont = 40;  // on a 100-unit cell: fits inside the dot
const Color kColorLabelInk(0.05f, 0.06f, 0.09f, 0.85f);

// One counter: a small caption over the value the board writes.
engine::Text* Counter(engine::Scene& scene, engine::Transform* hud, const char* name, const char* caption, float left,
                      float right, const MenuStyle& menu) {
  RectTransform* column = MenuKit::Ui(scene, name, hud);
  MenuKit::Stretch(column, {left, 0}, {right, 1});
  engine::Text* captionText =
      MenuKit::Label(scene, "Caption", column, caption, kCaptionFont, menu.textDim, Face::TextBold, menu);
  MenuKit::Stretch(captionText->rectTransform(), {0, 0.6f}, {1, 0.92f});
  engine::Text* value = MenuKit::Label(scene, "Value", column, "", kValueFont, menu.text, Face::Display, menu);
  MenuKit::Stretch(value->rectTransform(), {0, 0.08f}, {1, 0.62f});
  return value;
}

}  // namespace

engine::GameObject* GameScreen::CreateCell(engine::Scene& scene, engine::Transform* parent, const BoardStyle& style) {
  engine::GameObject* root = GridCell::Create(scene, parent, {kCellTemplateSide, kCellTemplateSide});
  const GameArt& art = GameArt::Shared();
  // The cell view's images come in its field order, which is the order of the pictures.
  engine::Transform* t = root->transform();
  std::vector<engine::Image*> images;
  for (int i = 0; i < t->childCount(); ++i)
    images.push_back(t->GetChild(i)->gameObject()->GetComponent<engine::Image>());
  for (size_t i = 0; i < images.size() && i < static_cast<size_t>(Piece::Cursor); ++i) {
    const auto piece = static_cast<Piece>(i);
    engine::Image* image = images[i];
    image->sprite = art.Cell(piece);
    if (piece == Piece::Background)
      image->color = style.cellBackground;
    else if (piece == Piece::Block)
      image->color = style.block;
    else if (piece == Piece::Placed)
      image->color = Color(1, 1, 1, style.placedAlpha);
    else if (piece == Piece::Hint)
      image->color = style.hint;
    else if (piece >= Piece::TopLine && piece <= Piece::RightLine)
      image->color = style.gridLine;
    else if (piece >= Piece::TopBorder)
      image->color = style.border;
  }
  // Drawing order: the cell, the placed line's tint, then the grid lines and the border over
  // the tint, the hint ring, and the line's pieces on top, so grid lines never cut across a
  // line where it crosses into the next cell.
  const Piece order[] = {Piece::Background,
                         Piece::Block,
                         Piece::Placed,
                         Piece::TopLine,
                         Piece::BottomLine,
                         Piece::LeftLine,
                         Piece::RightLine,
                         Piece::TopBorder,
                         Piece::BottomBorder,
                         Piece::LeftBorder,
                         Piece::RightBorder,
                         Piece::TopLeftCorner,
                         Piece::TopRightCorner,
                         Piece::BottomLeftCorner,
                         Piece::BottomRightCorner,
                         Piece::Hint};
  int index = 0;
  for (Piece p : order)
    if (static_cast<size_t>(p) < images.size()) images[static_cast<size_t>(p)]->transform()->SetSiblingIndex(index++);

  // The colour's letter sits over everything, dark on the bright dot.
  RectTransform* labelRect = MenuKit::Ui(scene, "colorLabel", t);
  MenuKit::Stretch(labelRect);
  auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
  label->fontSize = kColorLabelFont;
  label->bold = true;
  label->color = kColorLabelInk;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  label->SetEnabled(false);
  root->GetComponent<GridCell>()->colorLabel = label;
  return root;
}

GameScreenParts GameScreen::Create(engine::Scene& scene, engine::Transform* canvas, const BoardStyle& style,
                                   const MenuStyle& menu) {
  GameScreenParts parts;
  RectTransform* root = MenuKit::Ui(scene, kScreenId, canvas);
  MenuKit::Stretch(root);
  parts.root = root->gameObject();
  root->gameObject()->AddComponent<lumo::Screen>()->id = kScreenId;
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = style.screenBackground;
  backdrop->raycastTarget = false;

  // The counters: one rounded panel, three columns.
  RectTransform* hud = MenuKit::Ui(scene, "Counters", root);
  MenuKit::Panel(scene, "Panel", hud, menu.panel)->raycastTarget = false;
  parts.moves = Counter(scene, hud, "Moves", "MOVES", 0.0f, 1.0f / 3, menu);
  parts.lines = Counter(scene, hud, "Lines", "LINES", 1.0f / 3, 2.0f / 3, menu);
  parts.fill = Counter(scene, hud, "Fill", "FILL", 2.0f / 3, 1.0f, menu);

  RectTransform* boardRect = MenuKit::Ui(scene, "Board", root);
  // The board takes the pointer over the cells' extent only (a child, so events still reach it).
  RectTransform* hit = MenuKit::Ui(scene, "HitArea", boardRect);
  hit->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);
  RectTransform* container = MenuKit::Ui(scene, "Cells", boardRect);
  MenuKit::Stretch(container);

  RectTransform* cursorRect = MenuKit::Ui(scene, "Cursor", boardRect);
  cursorRect->SetSizeDelta({160, 160});
  auto* cursor = cursorRect->gameObject()->AddComponent<engine::Image>();
  cursor->sprite = GameArt::Shared().Cell(Piece::Cursor);
  cursor->raycastTarget = false;
  cursorRect->gameObject()->SetActive(false);  // the board shows it while a line is drawn
  parts.cursor = cursor;

  // The buttons: undo, reset, hint with its count, and skip during bonus levels.
  RectTransform* bar = MenuKit::Ui(scene, "Buttons", root);
  struct ButtonFace {
    const char* name;
    const char* icon;
    const char* caption;
  };
  const ButtonFace faces[] = {{"undoButton", "undo", "UNDO"},
                              {"resetButton", "reset", "RESET"},
                              {"hintButton", "hint", "HINT"},
                              {"skipLevelButton", "skip", "SKIP"}};
  std::vector<engine::Button*> buttons;
  for (size_t i = 0; i < std::size(faces); ++i) {
    engine::Button* b = MenuKit::IconButton(scene, faces[i].name, bar, faces[i].icon, faces[i].caption,
                                            menu.panelRaised, menu.text, menu);
    buttons.push_back(b);
  }
  // Three buttons share the row; with the skip button shown, four.
  auto* row = bar->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 24.0f;
  row->childForceExpandWidth = true;
  row->childForceExpandHeight = true;
  row->childControlWidth = true;
  row->childControlHeight = true;
  parts.undo = buttons[0];
  parts.reset = buttons[1];
  parts.hint = buttons[2];
  parts.skip = buttons[3];
  buttons[3]->gameObject()->SetActive(false);

  // The hint count sits on a small accent badge at the hint button's corner.
  RectTransform* badge = MenuKit::Ui(scene, "HintBadge", buttons[2]->transform());
  MenuKit::Place(badge, {1, 1}, {-30, -30}, {84, 60});
  MenuKit::Panel(scene, "Face", badge, menu.accent)->raycastTarget = false;
  parts.hintAmountText = MenuKit::Label(scene, "hintAmountText", badge, "", 34, menu.onAccent, Face::Display, menu);

  auto* grid = boardRect->gameObject()->AddComponent<GameGrid>();
  grid->gridContainer = container;
  grid->gridCellTemplate = engine::Prefab(
      "GridCell", [style](engine::Scene& s, engine::Transform* parent) { return CreateCell(s, parent, style); });
  grid->lineColors = style.lineColors;
  auto* labels = boardRect->gameObject()->AddComponent<ColorLabels>();
  labels->colors = style.lineColors;
  labels->letters = style.lineLabels;
  parts.colorLabels = labels;
  grid->cursorImage = cursor;
  grid->moveAmountText = parts.moves;
  grid->lineAmountText = parts.lines;
  grid->fillAmountText = parts.fill;
  grid->undoButton = parts.undo;
  parts.board = grid;
  boardRect->gameObject()->AddComponent<BoardFeedback>()->board = grid;
  boardRect->gameObject()->AddComponent<BoardInnerCorners>()->board = grid;

  auto* layout = root->gameObject()->AddComponent<GameScreenLayout>();
  layout->hud = hud;
  layout->buttons = bar;
  layout->board = boardRect;
  layout->hitArea = hit;
  // The board always keeps the banner's room, so that a banner coming or going never moves it.
  layout->config.bottomInset = [] { return MenuLayout::kBannerHeight; };
  engine::Ref<GameGrid> board = parts.board;
  layout->boardExtent = [board]() -> Vector2 {
    if (!board || board->Grid().empty()) return {};
    const float cell = board->CurrentCellSize();
    return {cell * static_cast<float>(board->Grid()[0].size()), cell * static_cast<float>(board->Grid().size())};
  };
  layout->Apply(root->rect().size());

  parts.undo->onClick.AddListener([board] {
    if (board) board->UndoLastMove();
  });
  parts.reset->onClick.AddListener([board] {
    if (board) board->ResetBoard(true);
  });
  return parts;
}

}  // namespace lumo::pathgrid
