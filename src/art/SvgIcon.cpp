// SVG icons rasterised on demand with SDL2_image.
#include "art/SvgIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/Texture.h"

namespace lumo::pathgrid {

namespace {

// Draws SVG text into pixels at a requested size and wraps them as sprites, which are shared per
// size. Requests are first rounded by SizeStep, whose result is the key in sprites_. Rasterise
// touches no icon state, but SpriteAt and SpriteFrom change that map without a lock, so calls on
// one icon must not overlap between threads.
constexpr int kSmallest = 8;
constexpr int kLargest = 1024;

}  // namespace

std::shared_ptr<SvgIcon> SvgIcon::Load(const std::string& path) {
  const auto asset = engine::TextAsset::Load(path, engine::FileCaps::kIcon);
  if (!asset) {
    engine::Log::Warning("[SvgIcon] " + path + " cannot be read");
    return nullptr;
  }
  // A trial drawing at the smallest size; its pixels are dropped, and only the text is kept for
  // later sizes.
  if (!Rasterise(asset->text, kSmallest, kSmallest)) {
    engine::Log::Warning("[SvgIcon] " + path + " holds no SVG picture");
    return nullptr;
  }
  return std::make_shared<SvgIcon>(asset->name, asset->text);
}

std::optional<SvgIcon::Pixels> SvgIcon::Rasterise(std::string_view svg, int width, int height) {
  // A quick look for the root element: SDL2_image's parser accepts any text as an empty
  // picture of size 0.
  if (svg.find("<svg") == std::string_view::npos) return std::nullopt;
  // The stream reads the caller's text in place, so svg must stay alive until the close below.
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!source) return std::nullopt;
  SDL_Surface* drawn = IMG_LoadSizedSVG_RW(source, width, height);
  SDL_RWclose(source);
  if (!drawn) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return std::nullopt;
  Pixels out;
  if (rgba->w > 0 && rgba->h > 0) {
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may be wider than its pixels, while the
    // result is tightly packed.
    for (int y = 0; y < out.height; ++y)
      std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  if (out.rgba.empty()) return std::nullopt;
  return out;
}

int SvgIcon::SizeStep(int pixels) {
  // Steps of at most an eighth of the size: at most 12.5 % more pixels than asked for.
  pixels = std::clamp(pixels, kSmallest, kLargest);
  // For 100 the step grows 1, 2, 4, 8 and stops as 8 * 16 exceeds 100; rounding up to a multiple
  // of 8 gives 104.
  int step = 1;
  while (step * 16 <= pixels) step *= 2;
  return (pixels + step - 1) / step * step;
}

std::shared_ptr<engine::Sprite> SvgIcon::SpriteAt(int pixels) const {
  const int size = SizeStep(pixels);
  // An unknown size and one whose sprite has died both give null here.
  if (auto kept = sprites_[size].lock()) return kept;
  const auto drawn = Rasterise(svg_, size, size);
  if (!drawn) return nullptr;
  return SpriteFrom(pixels, *drawn);
}

std::shared_ptr<engine::Sprite> SvgIcon::SpriteFrom(int pixels, const Pixels& drawn) const {
  const int size = SizeStep(pixels);
  if (auto kept = sprites_[size].lock()) return kept;
  auto texture = engine::Texture::Create(name_, drawn.width, drawn.height);
  texture->SetPixels(drawn.rgba);
  auto sprite = engine::Sprite::Create(name_, texture);
  // The map holds only a weak reference; the local pointer keeps the new entry from being swept
  // out below.
  sprites_[size] = sprite;
  // Sizes nothing shows any more are forgotten.
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.expired(); });
  return sprite;
}

}  // namespace lumo::pathgrid
