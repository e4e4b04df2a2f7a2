// The view of one board cell.
#include "board/GridCell.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace lumo::pathgrid {

namespace {

// The role names of the images, in field order (also the child objects' names).
constexpr const char* kImageNames[] = {
    "background",         "block",           "placed",          "hint",
    "endUnConnected",     "endTop",          "endBottom",       "endLeft",
    "endRight",           "straightVertical", "straightHorizontal", "unconnectedTop",
    "unconnectedBottom",  "unconnectedLeft", "unconnectedRight", "cornerTopLeft",
    "cornerTopRight",     "cornerBottomLeft", "cornerBottomRight", "topLine",
    "bottomLine",         "leftLine",        "rightLine",       "topBorder",
    "bottomBorder",       "leftBorder",      "rightBorder",     "topLeftCorner",
    "topRightCorner",     "bottomLeftCorner", "bottomRightCorner",
};

static_assert(std::size(kImageNames) == 31);

}  // namespace

// Member tables, so that a redraw walks the pieces without copying handles.
GridCell::ImageRef GridCell::*const GridCell::kLinePieces[15] = {
    &GridCell::endUnConnected,   &GridCell::endTop,           &GridCell::endBottom,
    &GridCell::endLeft,          &GridCell::endRight,         &GridCell::straightVertical,
    &GridCell::straightHorizontal, &GridCell::unconnectedTop, &GridCell::unconnectedBottom,
    &GridCell::unconnectedLeft,  &GridCell::unconnectedRight, &GridCell::cornerTopLeft,
    &GridCell::cornerTopRight,   &GridCell::cornerBottomLeft, &GridCell::cornerBottomRight,
};

GridCell::ImageRef GridCell::*const GridCell::kAllImages[31] = {
    &GridCell::background,       &GridCell::block,            &GridCell::placed,
    &GridCell::hint,             &GridCell::endUnConnected,   &GridCell::endTop,
    &GridCell::endBottom,        &GridCell::endLeft,          &GridCell::endRight,
    &GridCell::straightVertical, &GridCell::straightHorizontal, &GridCell::unconnectedTop,
    &GridCell::unconnectedBottom, &GridCell::unconnectedLeft, &GridCell::unconnectedRight,
    &GridCell::cornerTopLeft,    &GridCell::cornerTopRight,   &GridCell::cornerBottomLeft,
    &GridCell::cornerBottomRight, &GridCell::topLine,         &GridCell::bottomLine,
    &GridCell::leftLine,         &GridCell::rightLine,        &GridCell::topBorder,
    &GridCell::bottomBorder,     &GridCell::leftBorder,       &GridCell::rightBorder,
    &GridCell::topLeftCorner,    &GridCell::topRightCorner,   &GridCell::bottomLeftCorner,
    &GridCell::bottomRightCorner,
};

engine::RectTransform* GridCell::RectT() const { return GetComponent<engine::RectTransform>(); }

std::vector<GridCell::ImageRef> GridCell::AllLineSegements() const {
  std::vector<ImageRef> pieces;
  pieces.reserve(std::size(kLinePieces));
  for (ImageRef GridCell::*piece : kLinePieces) pieces.push_back(this->*piece);
  return pieces;
}

void GridCell::Show(const ImageRef& image, bool shown) {
  if (engine::Image* i = image.get()) i->SetEnabled(shown);
}

void GridCell::Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank, bool rightBlank) {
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
  Show(topLeftCorner, cell && topBlank && leftBlank);
  Show(topRightCorner, cell && topBlank && rightBlank);
  Show(bottomLeftCorner, cell && bottomBlank && leftBlank);
  Show(bottomRightCorner, cell && bottomBlank && rightBlank);
}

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
}

void GridCell::SetColor(engine::Color color) {
  activeColor = color;
  for (ImageRef GridCell::*piece : kLinePieces) {
    if (engine::Image* i = (this->*piece).get()) i->color = color;
  }
}

void GridCell::SetPlaced(engine::Color placedColor) {
  engine::Image* tint = placed.get();
  if (!tint) return;
  tint->SetEnabled(true);
  tint->color = engine::Color(placedColor.r, placedColor.g, placedColor.b, tint->color.a);
}

void GridCell::SetHint(bool isShownForHint) { Show(hint, isShownForHint); }

void GridCell::ClearLineSegment() {
  for (ImageRef GridCell::*piece : kLinePieces) Show(this->*piece, false);
  Show(placed, false);
}

engine::GameObject* GridCell::Create(engine::Scene& scene, engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject* root = scene.CreateGameObject<engine::RectTransform>("GridCell", parent);
  auto* rootRect = root->GetComponent<engine::RectTransform>();
  // Anchored and pivoted at the centre: the board places cells relative to its centre.
  rootRect->SetAnchors(engine::Vector2{0.5f, 0.5f}, engine::Vector2{0.5f, 0.5f});
  rootRect->SetPivot(engine::Vector2{0.5f, 0.5f});
  rootRect->SetSizeDelta(size);
  GridCell* view = root->AddComponent<GridCell>();
  for (size_t i = 0; i < std::size(kAllImages); ++i) {
    engine::GameObject* child = scene.CreateGameObject<engine::RectTransform>(kImageNames[i], root->transform());
    auto* rect = child->GetComponent<engine::RectTransform>();
    rect->SetAnchors(engine::Vector2{0.0f, 0.0f}, engine::Vector2{1.0f, 1.0f});
    rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    engine::Image* image = child->AddComponent<engine::Image>();
    image->raycastTarget = false;
    view->*kAllImages[i] = image;
  }
  return root;
}

}  // namespace lumo::pathgrid
