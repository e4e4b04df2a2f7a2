// The view of one board cell: a fixed stack of images switched on and off and tinted (the
// static look of the cell, the one line piece it shows, the tint of the line covering it).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace lumo::pathgrid {

class ColorLabels;

class GridCell : public engine::Behaviour {
 public:
  using ImageRef = engine::Ref<engine::Image>;

  ImageRef background;
  ImageRef block;
  // Tint over the background in the colour of the covering line; keeps its own alpha.
  ImageRef placed;
  ImageRef hint;
  // The fifteen line pieces.
  ImageRef endUnConnected;
  ImageRef endTop, endBottom, endLeft, endRight;
  ImageRef straightVertical, straightHorizontal;
  ImageRef unconnectedTop, unconnectedBottom, unconnectedLeft, unconnectedRight;
  ImageRef cornerTopLeft, cornerTopRight, cornerBottomLeft, cornerBottomRight;
  // Inner grid lines towards neighbouring cells, outer borders and their corners.
  ImageRef topLine, bottomLine, leftLine, rightLine;
  ImageRef topBorder, bottomBorder, leftBorder, rightBorder;
  ImageRef topLeftCorner, topRightCorner, bottomLeftCorner, bottomRightCorner;
  engine::Color activeColor;
  // The colour's letter over an end piece, while the board's colour labels are shown.
  engine::Ref<engine::Text> colorLabel;

  engine::RectTransform* RectT() const;
  // The fifteen line pieces, in field order (a new list each call).
  std::vector<ImageRef> AllLineSegements() const;

  void Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank, bool rightBlank);
  void SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right);
  void SetColor(engine::Color color);
  void SetPlaced(engine::Color placedColor);
  void SetHint(bool isShownForHint);
  void ClearLineSegment();
  void RefreshColorLabel();

  // A cell view of the given size with one stretched child image per role (named after the
  // role, in field order, none a raycast target), pictures left to the caller. The board's
  // template in the scene builds on this.
  static engine::GameObject* Create(engine::Scene& scene, engine::Transform* parent, engine::Vector2 size);
  // A template of such bare views: the board's where no pictures are needed (the level tool,
  // tests, benchmarks).
  static engine::Prefab Template(engine::Vector2 size);

 private:
  static void Show(const ImageRef& image, bool shown);
  bool showsEnd_ = false;  // a dot or the free end of a line
  engine::Ref<ColorLabels> labels_;
};

}  // namespace lumo::pathgrid
