// What one frame shows, in drawing order and screen pixels: the back ends' only view of a scene.
#include "engine/render/RenderList.h"

namespace engine {

bool RenderItem::operator==(const RenderItem& o) const {
  if (kind != o.kind || !(color == o.color) || clipped != o.clipped || (clipped && clip != o.clip)) return false;
  for (int i = 0; i < 4; ++i)
    if (corners[i].x != o.corners[i].x || corners[i].y != o.corners[i].y) return false;
  if (kind == Kind::Quad) return texture == o.texture && textureVersion == o.textureVersion && source == o.source;
  return lines == o.lines && font == o.font && fontPixels == o.fontPixels && bold == o.bold && hAlign == o.hAlign &&
         vAlign == o.vAlign && lineSpacing == o.lineSpacing;
}

}  // namespace engine
