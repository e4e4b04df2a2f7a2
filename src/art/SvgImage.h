// Keeps an Image showing its SVG icon at the pixel size it covers on screen: when the window
// or the layout makes the image larger or much smaller, the icon is drawn again at the new
// size, so it stays crisp in any window and orientation.
#pragma once

#include <memory>

#include "art/SvgIcon.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace lumo::pathgrid {

class SvgImage : public engine::Behaviour {
 public:
  // Never drawn again smaller: for icons in something that zooms (a popup's panel), which
  // would otherwise be drawn again at every size step of each zoom.
  bool growOnly = false;

  // Shows `icon` on the Image of this object (null shows nothing).
  void SetIcon(std::shared_ptr<SvgIcon> icon);
  const std::shared_ptr<SvgIcon>& icon() const { return icon_; }
  // The size the current sprite was drawn at (0 before the first).
  int drawnPixels() const { return drawnPixels_; }
  // Draws again now when the on-screen size asks for it.
  void Refresh();

 protected:
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  engine::Image* image();

  engine::Ref<engine::Image> image_;
  engine::Ref<engine::RectTransform> rect_;
  std::shared_ptr<SvgIcon> icon_;
  int drawnPixels_ = 0;
  int keptPixels_ = 0;
};

}  // namespace lumo::pathgrid
