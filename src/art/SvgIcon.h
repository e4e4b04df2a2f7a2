// An icon drawn as an SVG file of our own, rasterised by SDL2_image at whatever pixel size
// it is shown at, so that it stays crisp in any window. Sprites of one size are shared while
// anything shows them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"

namespace lumo::pathgrid {

class SvgIcon {
 public:
  SvgIcon(std::string name, std::string svg) : name_(std::move(name)), svg_(std::move(svg)) {}

  // The file's icon, named after the file without folder and extension; null with a warning
  // line when it cannot be read or holds no picture SDL2_image can draw.
  static std::shared_ptr<SvgIcon> Load(const std::string& path);

  // Straight RGBA pixels, rows from the top, of the picture fitted into width x height
  // (keeping its aspect; the result may be smaller along one side); nullopt when the text is
  // no SVG picture.
  struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  static std::optional<Pixels> Rasterise(std::string_view svg, int width, int height);

  const std::string& name() const { return name_; }
  const std::string& svg() const { return svg_; }
  // The icon as a sprite about `pixels` on its longer side (rounded up to a size step, so a
  // small change of size reuses the sprite); null when it cannot be drawn.
  std::shared_ptr<engine::Sprite> SpriteAt(int pixels) const;
  // The same from pixels already drawn at SizeStep(pixels) (on a worker thread, ahead of time).
  std::shared_ptr<engine::Sprite> SpriteFrom(int pixels, const Pixels& drawn) const;
  // The size a request for `pixels` is drawn at.
  static int SizeStep(int pixels);

 private:
  std::string name_;
  std::string svg_;
  mutable std::map<int, std::weak_ptr<engine::Sprite>> sprites_;
};

}  // namespace lumo::pathgrid
