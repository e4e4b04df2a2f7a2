// What one frame shows, in drawing order and screen pixels: the back ends' only view of a scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextRun.h"

namespace engine {

class Font;
class Texture;

struct RenderItem {
  enum class Kind { Quad, Text };
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  Kind kind = Kind::Quad;
  // The quad's or the label box's corners in window pixels (y down): top-left, top-right,
  // bottom-right, bottom-left of the picture as it would stand upright.
  Vector2 corners[4];
  Color color = Color::white();  // tint times the alpha of every canvas group above
  bool clipped = false;
  Rect clip;  // window pixels (x, y of the top-left corner) when clipped

  // Quad: a region of a texture (pixels, y from the top), or a plain colour without one.
  std::shared_ptr<Texture> texture;
  int textureVersion = 0;
  Rect source;

  // Text: lines of coloured runs (already broken) placed in the box; the font size is in
  // window pixels; runs without a colour of their own take the item's colour.
  std::vector<std::vector<TextRun>> lines;
  std::shared_ptr<Font> font;
  int fontPixels = 0;
  bool bold = false;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 1.0f;

  bool operator==(const RenderItem& o) const;
};

struct RenderList {
  int width = 0;
  int height = 0;
  Color background = Color::black();
  std::vector<RenderItem> items;

  bool operator==(const RenderList& o) const = default;
};

}  // namespace engine
