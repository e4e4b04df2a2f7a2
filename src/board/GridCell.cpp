// The view of one board cell.
#include "board/GridCell.h"

#include <iterator>
#include <span>

#include "board/ColorLabels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lumo::pathgrid {

namespace {

// Builds the stack of child images that makes up one cell and redraws it by switching and tinting
// them. The role table ties each child name to a member pointer; creation walks the whole table,
// while tinting and clearing walk the slice of line pieces. Setup decides the static look,
// SetLineSegment picks the line piece and SetColor tints it. The last two meet in
// RefreshColorLabel, which reads showsEnd_ and activeColor afresh, so they may be called in either
// order.
constexpr const char* kViewName = "GridCell";

// Every image of a cell view in field order, with its role name (also the name of its child
// object). Member pointers, so that a redraw walks the pieces without copying handles.
struct ImageRole {
  const char* name;
  GridCell::ImageRef GridCell::*image;
};

constexpr ImageRole kImages[] = {
    {"background", &GridCell::background},
    {"block", &GridCell::block},
    {"placed", &GridCell::placed},
    {"hint", &GridCell::hint},
    {"endUnConnected", &GridCell::endUnConnected},
    {"endTop", &GridCell::endTop},
    {"endBottom", &GridCell::endBottom},
    {"endLeft", &GridCell::endLeft},
    {"endRight", &GridCell::endRight},
    {"straightVertical", &GridCell::straightVertical},
    {"straightHorizontal", &GridCell::straightHorizontal},
    {"unconnectedTop", &GridCell::unconnectedTop},
    {"unconnectedBottom", &GridCell::unconnectedBottom},
    {"unconnectedLeft", &GridCell::unconnectedLeft},
    {"unconnectedRight", &GridCell::unconnectedRight},
    {"cornerTopLeft", &GridCell::cornerTopLeft},
    {"cornerTopRight", &GridCell::cornerTopRight},
    {"cornerBottomLeft", &GridCell::cornerBottomLeft},
    {"cornerBottomRight", &GridCell::cornerBottomRight},
    {"topLine", &GridCell::topLine},
    {"bottomLine", &GridCell::bottomLine},
    {"leftLine", &GridCell::leftLine},
    {"rightLine", &GridCell::rightLine},
    {"topBorder", &GridCell::topBorder},
    {"bottomBorder", &GridCell::bottomBorder},
    {"leftBorder", &GridCell::leftBorder},
    {"rightBorder", &GridCell::rightBorder},
    {"topLeftCorner", &GridCell::topLeftCorner},
    {"topRightCorner", &GridCell::topRightCorner},
    {"bottomLeftCorner", &GridCell::bottomLeftCorner},
    {"bottomRightCorner", &GridCell::bottomRightCorner},
};
static_assert(std::size(kImages) == 31);

// The fifteen line pieces, endUnConnected to cornerBottomRight.
constexpr std::span<const ImageRole> kLinePieces(kImages + 4, 15);
// The slice is cut by position: entries 0 to 3 are background, block, placed and hint, and the
// pieces fill entries 4 to 18. A role inserted before or among them shifts the slice, and these
// asserts then stop the build, so that tinting and clearing cannot silently hit the wrong images.
static_assert(kLinePieces.front().image == &GridCell::endUnConnected &&
              kLinePieces.back().image == &GridCell::cornerBottomRight);

}  // namespace

engine::RectTransform* GridCell::RectT() const { return GetComponent<engine::RectTransform>(); }

std::vector<GridCell::ImageRef> GridCell::AllLineSegements() const {
  std::vector<ImageRef> pieces;
  pieces.reserve(std::size(kLinePieces));
  for (const ImageRole& piece : kLinePieces) pieces.push_back(this->*piece.image);
  return pieces;
}

// A handle that yields no image is skipped, so a view may lack pieces and the redraw methods need
// no checks of their own.
void GridCell::Show(const ImageRef& image, bool shown) {
  if (engine::Image* i = image.get()) i->SetEnabled(shown);
}

void GridCell::Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank, bool rightBlank) {
  // A blank cell turns off its background, lines, borders and corners, whatever its neighbours
  // are; block follows its own flag alone. The line pieces and the placed tint are left as they
  // were, so a view that is reused also needs ClearLineSegment.
  const bool cell = !isBlank;
  Show(background, cell);
  Show(block, isBlock);
  Show(hint, false);
  // Borders face the board's edge and blanks; inner lines face other cells.
  Show(topBorder, cell && topBlank);
  Show(bottomBorder, cell && bottomBlank);
  Show(leftBorder, cell && leftBlank);
  Show(rightBorder, cell && rightBlank);
  Show(topLine, cell && !topBlank);
  Show(bottomLine, cell && !bottomBlank);
  Show(leftLine, cell && !leftBlank);
  Show(rightLine, cell && !rightBlank);
  // A corner fills the spot where two borders meet. With only topBlank and leftBlank set, a cell
  // gets topBorder, leftBorder, topLeftCorner, bottomLine and rightLine.
  Show(topLeftCorner, cell && topBlank && leftBlank);
  Show(topRightCorner, cell && topBlank && rightBlank);
  Show(bottomLeftCorner, cell && bottomBlank && leftBlank);
  Show(bottomRightCorner, cell && bottomBlank && rightBlank);
}

// Switches all fifteen pieces on each call, so the previous piece needs no clearing first. The
// sides say where the line goes on from this cell: a path cell with top and left gives sides = 2
// and shows cornerTopLeft, with top alone it shows unconnectedTop, and with no side it shows
// nothing. The conditions don't exclude each other beyond that: a single piece results for at most
// two sides on a path cell and at most one on an end.
void GridCell::SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right) {
  const bool path = !isLineEnd;
  const int sides = top + bottom + left + right;
  Show(endUnConnected, isLineEnd && sides == 0);
  Show(endTop, isLineEnd && top);
  Show(endBottom, isLineEnd && bottom);
  Show(endLeft, isLineEnd && left);
  Show(endRight, isLineEnd && right);
  Show(straightVertical, path && top && bottom);
  Show(straightHorizontal, path && left && right);
  Show(unconnectedTop, path && top && sides == 1);
  Show(unconnectedBottom, path && bottom && sides == 1);
  Show(unconnectedLeft, path && left && sides == 1);
  Show(unconnectedRight, path && right && sides == 1);
  Show(cornerTopLeft, path && top && left);
  Show(cornerTopRight, path && top && right);
  Show(cornerBottomLeft, path && bottom && left);
  Show(cornerBottomRight, path && bottom && right);
  // A path cell with one side is the loose tip of a line and carries the letter just as a dot
  // does.
  showsEnd_ = isLineEnd || (path && sides == 1);
  RefreshColorLabel();
}

void GridCell::SetColor(engine::Color color) {
  activeColor = color;
  // Hidden pieces are tinted too, so a later SetLineSegment can reveal another piece without
  // setting the colour again. Alpha is overwritten here, unlike in SetPlaced.
  for (const ImageRole& piece : kLinePieces) {
    if (engine::Image* i = (this->*piece.image).get()) i->color = color;
  }
  RefreshColorLabel();
}

void GridCell::SetPlaced(engine::Color placedColor) {
  engine::Image* tint = placed.get();
  if (!tint) return;
  tint->SetEnabled(true);
  // Only red, green and blue come from the argument; the image's own alpha stays, so the
  // background can keep showing through.
  tint->color = engine::Color(placedColor.r, placedColor.g, placedColor.b, tint->color.a);
}

void GridCell::SetHint(bool isShownForHint) { Show(hint, isShownForHint); }

void GridCell::ClearLineSegment() {
  // The hint image and activeColor are left alone; only the pieces, the tint and the end mark are
  // dropped.
  for (const ImageRole& piece : kLinePieces) Show(this->*piece.image, false);
  Show(placed, false);
  showsEnd_ = false;
  RefreshColorLabel();
}

void GridCell::RefreshColorLabel() {
  engine::Text* label = colorLabel.get();
  if (!label) return;
  // Looked up on first use: a pooled view is made before it joins the board.
  if (!labels_) labels_ = engine::Ref<ColorLabels>(GetComponentInParent<ColorLabels>());
  // The literal branch makes the result a temporary string, whose life the reference extends to
  // the end of the method. The tests run left to right, so labels_ is checked before it is used.
  const std::string& letter = labels_ && labels_->Shown() && showsEnd_ ? labels_->LetterFor(activeColor) : "";
  label->text = letter;
  label->SetEnabled(!letter.empty());
}

engine::GameObject* GridCell::Create(engine::Scene& scene, engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject* root = scene.CreateGameObject<engine::RectTransform>(kViewName, parent);
  auto* rootRect = root->GetComponent<engine::RectTransform>();
  // Anchored and pivoted at the centre: the board places cells relative to its centre.
  rootRect->SetAnchors(engine::Vector2{0.5f, 0.5f}, engine::Vector2{0.5f, 0.5f});
  rootRect->SetPivot(engine::Vector2{0.5f, 0.5f});
  rootRect->SetSizeDelta(size);
  GridCell* view = root->AddComponent<GridCell>();
  // Only the images are wired up here. colorLabel stays unset, so RefreshColorLabel returns early
  // until a caller assigns one.
  for (const ImageRole& role : kImages) {
    engine::GameObject* child = scene.CreateGameObject<engine::RectTransform>(role.name, root->transform());
    auto* rect = child->GetComponent<engine::RectTransform>();
    // Anchors on opposite corners of the parent with a zero size delta make the child follow the
    // root's size.
    rect->SetAnchors(engine::Vector2{0.0f, 0.0f}, engine::Vector2{1.0f, 1.0f});
    rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    engine::Image* image = child->AddComponent<engine::Image>();
    image->raycastTarget = false;
    view->*role.image = image;
  }
  return root;
}

engine::Prefab GridCell::Template(engine::Vector2 size) {
  // The size is captured by value because the function may run long after this call has returned.
  return engine::Prefab(
      kViewName, [size](engine::Scene& scene, engine::Transform* parent) { return Create(scene, parent, size); });
}

}  // namespace lumo::pathgrid
