// Picture pixels and the back end's slot.
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) return false;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

}  // namespace engine
