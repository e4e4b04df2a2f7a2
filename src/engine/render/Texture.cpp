// Picture pixels and the back end's slot.
#include "engine/render/Texture.h"

namespace engine {

// Holds pixels given directly or made on first read; setting either kind replaces the other and
// raises the version.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) return false;
  make_ = nullptr;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

void Texture::SetPixelSource(std::function<std::vector<uint8_t>()> make) {
  make_ = std::move(make);
  pixels_.clear();
  ++version_;
}

void Texture::MakePixels() const {
  // The source is detached before it runs, so it is called once even if its image has the wrong
  // size.
  auto make = std::move(make_);
  make_ = nullptr;
  std::vector<uint8_t> rgba = make();
  if (rgba.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) pixels_ = std::move(rgba);
}

}  // namespace engine
