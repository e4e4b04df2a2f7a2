// Redraws an Image's SVG icon at the size it is shown.
#include "art/SvgImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lumo::pathgrid {

engine::Image* SvgImage::image() {
  // Looked up once: the image and the rectangle live as long as this component's object.
  if (!image_) {
    image_ = gameObject()->GetComponent<engine::Image>();
    rect_ = dynamic_cast<engine::RectTransform*>(transform());
  }
  return image_.get();
}

void SvgImage::SetIcon(std::shared_ptr<SvgIcon> icon) {
  if (icon == icon_ && drawnPixels_ > 0) return;
  icon_ = std::move(icon);
  keptPixels_ = growOnly ? drawnPixels_ : 0;  // a new icon takes the size the old one had
  drawnPixels_ = 0;
  if (engine::Image* img = image()) {
    img->sprite = nullptr;
    // No picture: nothing is drawn rather than a plain white quad.
    if (!icon_) img->color.a = 0.0f;
  }
  Refresh();
}

void SvgImage::Refresh() {
  engine::Image* img = image();
  if (!img || !icon_ || !img->enabled()) return;
  if (!rect_) return;
  // Overlay canvases place their graphics in window pixels.
  const auto corners = rect_->GetWorldCorners();
  const float across = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
  const float up = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
  int wanted = static_cast<int>(std::ceil(std::max(across, up)));
  if (growOnly) wanted = std::max({wanted, drawnPixels_, keptPixels_});
  if (wanted <= 0) return;
  // Larger than drawn: draw again; smaller: only once the drawn copy is twice the size
  // (the back end's halved copies cover the rest), so a pulse or a fade costs nothing.
  if (drawnPixels_ > 0 && wanted <= drawnPixels_ && wanted * 2 > drawnPixels_) return;
  if (auto sprite = icon_->SpriteAt(wanted)) {
    img->sprite = sprite;
    img->preserveAspect = true;
    drawnPixels_ = SvgIcon::SizeStep(wanted);
  }
}

}  // namespace lumo::pathgrid
