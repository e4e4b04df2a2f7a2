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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/GameScreenLayout.h"

namespace lumo::pathgrid {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Piece = CellArt::Piece;

constexpr float kCellTemplateSide = 100.0f;
constexpr float kTitleHeight = 70.0f;
constexpr float kCaptionTop = 80.0f;
constexpr float kCaptionHeight = 50.0f;
constexpr float kValueHeight = 120.0f;
constexpr float kHudHeight = 260.0f;
constexpr float kButtonHeight = 180.0f;
constexpr int kCaptionFont = 38;
constexpr int kValueFont = 76;
constexpr int kButtonFont = 50;
constexpr int kTitleFont = 46;
const Color kCaption(0.62f, 0.66f, 0.75f, 1.0f);
const Color kButtonFace(0.17f, 0.2f, 0.27f, 1.0f);
constexpr int kColorLabelFont = 40;  // on a 100-unit cell: fits inside the dot
const Color kColorLabelInk(0.05f, 0.06f, 0.09f, 0.85f);

RectTransform* Ui(engine::Scene& scene, const char* name, engine::Transform* parent) {
  return scene.CreateGameObject<RectTransform>(name, parent)->GetComponent<RectTransform>();
}

void Stretch(RectTransform* r, Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1}) {
  r->SetAnchors(anchorMin, anchorMax);
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
}

engine::Text* Label(engine::Scene& scene, const char* name, engine::Transform* parent, const char* text, int size,
                    Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  RectTransform* r = Ui(scene, name, parent);
  Stretch(r);
  auto* label = r->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  return label;
}

// Places a child at the top of its parent: `top` units down from the parent's top, `height` tall.
void FromTop(RectTransform* r, Vector2 anchorX, float top, float height) {
  r->SetAnchors({anchorX.x, 1}, {anchorX.y, 1});
  r->SetOffsetMin({0, -top - height});
  r->SetOffsetMax({0, -top});
}

// One counter: a small caption over the value the board writes.
engine::Text* Counter(engine::Scene& scene, engine::Transform* hud, const char* name, const char* caption, float left,
                      float right) {
  RectTransform* column = Ui(scene, name, hud);
  Stretch(column, {left, 0}, {right, 1});
  engine::Text* captionText = Label(scene, "Caption", column, caption, kCaptionFont, kCaption);
  FromTop(captionText->rectTransform(), {0, 1}, kCaptionTop, kCaptionHeight);
  engine::Text* value = Label(scene, "Value", column, "", kValueFont, Color::white());
  value->bold = true;
  FromTop(value->rectTransform(), {0, 1}, kCaptionTop + kCaptionHeight, kValueHeight);
  return value;
}

engine::Button* PanelButton(engine::Scene& scene, engine::Transform* bar, const char* name, const char* caption,
                            float left, float right) {
  RectTransform* r = Ui(scene, name, bar);
  Stretch(r, {left, 0}, {right, 1});
  r->SetOffsetMin({16, 0});
  r->SetOffsetMax({-16, 0});
  auto* face = r->gameObject()->AddComponent<engine::Image>();
  face->sprite = GameArt::Shared().Panel();
  face->type = engine::Image::Type::Sliced;
  face->color = kButtonFace;
  auto* button = r->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  Label(scene, "Label", r, caption, kButtonFont, Color::white())->bold = true;
  return button;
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
  // Drawing order: the static look, then the tint and the hint ring, then the line on top, so
  // grid lines never cut across a line where it crosses into the next cell.
  const Piece order[] = {Piece::Background,       Piece::Block,
                         Piece::TopLine,          Piece::BottomLine,
                         Piece::LeftLine,         Piece::RightLine,
                         Piece::TopBorder,        Piece::BottomBorder,
                         Piece::LeftBorder,       Piece::RightBorder,
                         Piece::TopLeftCorner,    Piece::TopRightCorner,
                         Piece::BottomLeftCorner, Piece::BottomRightCorner,
                         Piece::Placed,           Piece::Hint};
  int index = 0;
  for (Piece p : order)
    if (static_cast<size_t>(p) < images.size()) images[static_cast<size_t>(p)]->transform()->SetSiblingIndex(index++);

  // The colour's letter sits over everything, dark on the bright dot.
  RectTransform* labelRect = Ui(scene, "colorLabel", t);
  Stretch(labelRect);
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

GameScreenParts GameScreen::Create(engine::Scene& scene, engine::Transform* canvas, const BoardStyle& style) {
  GameScreenParts parts;
  RectTransform* root = Ui(scene, "GameScreen", canvas);
  Stretch(root);
  parts.root = root->gameObject();
  auto* backdrop = root->gameObject()->AddComponent<engine::Image>();
  backdrop->color = style.screenBackground;
  backdrop->raycastTarget = false;

  // The counters keep their height at the top of whatever space the layout gives them.
  RectTransform* hud = Ui(scene, "Counters", root);
  RectTransform* hudContent = Ui(scene, "Content", hud);
  FromTop(hudContent, {0, 1}, 0, kHudHeight);
  parts.title = Label(scene, "Title", hudContent, "", kTitleFont, kCaption);
  FromTop(parts.title->rectTransform(), {0, 1}, 0, kTitleHeight);
  parts.moves = Counter(scene, hudContent, "Moves", "MOVES", 0.0f, 1.0f / 3);
  parts.lines = Counter(scene, hudContent, "Lines", "LINES", 1.0f / 3, 2.0f / 3);
  parts.fill = Counter(scene, hudContent, "Fill", "FILL", 2.0f / 3, 1.0f);

  RectTransform* area = Ui(scene, "BoardArea", root);
  RectTransform* boardRect = Ui(scene, "Board", area);
  // The board's own image takes the pointer over the whole square; it is invisible.
  auto* hitArea = boardRect->gameObject()->AddComponent<engine::Image>();
  hitArea->color = Color(0, 0, 0, 0);
  RectTransform* container = Ui(scene, "Cells", boardRect);
  Stretch(container);

  RectTransform* cursorRect = Ui(scene, "Cursor", boardRect);
  cursorRect->SetSizeDelta({160, 160});
  auto* cursor = cursorRect->gameObject()->AddComponent<engine::Image>();
  cursor->sprite = GameArt::Shared().Cell(Piece::Cursor);
  cursor->raycastTarget = false;
  cursorRect->gameObject()->SetActive(false);  // the board shows it while a line is drawn
  parts.cursor = cursor;

  // The buttons keep their height, centred in the space the layout gives them.
  RectTransform* bar = Ui(scene, "Buttons", root);
  RectTransform* row = Ui(scene, "Row", bar);
  row->SetAnchors({0, 0.5f}, {1, 0.5f});
  row->SetOffsetMin({0, -kButtonHeight / 2});
  row->SetOffsetMax({0, kButtonHeight / 2});
  parts.undo = PanelButton(scene, row, "Undo", "UNDO", 0.0f, 1.0f / 3);
  parts.reset = PanelButton(scene, row, "Reset", "RESET", 1.0f / 3, 2.0f / 3);
  parts.hint = PanelButton(scene, row, "Hint", "HINT", 2.0f / 3, 1.0f);

  auto* layout = root->gameObject()->AddComponent<GameScreenLayout>();
  layout->hud = hud;
  layout->buttons = bar;
  layout->boardArea = area;
  layout->board = boardRect;
  layout->Arrange(root->rect().size());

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
  engine::Ref<GameGrid> board = parts.board;
  parts.undo->onClick.AddListener([board] {
    if (board) board->UndoLastMove();
  });
  parts.reset->onClick.AddListener([board] {
    if (board) board->ResetBoard(true);
  });
  parts.hint->onClick.AddListener([board] {
    if (board) board->ShowHint();
  });
  return parts;
}

}  // namespace lumo::pathgrid
