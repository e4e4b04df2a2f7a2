// Renders frames without a display: SDL's software renderer drawing straight into an RGB888
// surface (no video subsystem, so no GL stack is loaded), or another render driver on SDL's
// offscreen video driver; read back for PNG files and pixel checks.
#include "engine/headless/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Font.h"
#include "engine/sdl/SdlPainter.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string* error,
                                                             const std::string& renderDriver) {
  auto fail = [error](const char* what) -> std::unique_ptr<OffscreenRenderer> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (width <= 0 || height <= 0) return fail("bad frame size");
  if (renderDriver == "software") {
    // RGB888: with an alpha channel the blended pixels would read back at alpha 253.
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->width_ = width;
    r->height_ = height;
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!r->surface_) return fail("no frame surface");
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) return fail("no software renderer");
    r->painter_ = std::make_unique<SdlPainter>(r->renderer_);
    r->pixels_ = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    return r;
  }
  // The offscreen driver needs no display; a driver set by the environment (the tests set
  // this one) is kept.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a window opened later in this process finds its display
  if (!started) return fail("no offscreen video");
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->videoStarted_ = true;
  r->width_ = width;
  r->height_ = height;
  r->window_ = SDL_CreateWindow("pathgrid", 0, 0, width, height, SDL_WINDOW_HIDDEN);
  if (!r->window_) return fail("no offscreen window");
  int index = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && renderDriver == info.name) index = i;
  }
  if (index < 0) return fail(("no render driver " + renderDriver).c_str());
  r->renderer_ = SDL_CreateRenderer(r->window_, index, SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_) return fail("no renderer");
  // RGB888: with an alpha channel the blended pixels would read back at alpha 253.
  r->target_ = SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!r->target_ || SDL_SetRenderTarget(r->renderer_, r->target_) != 0) return fail("no render target");
  r->painter_ = std::make_unique<SdlPainter>(r->renderer_);
  r->pixels_ = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  if (measures_) Font::SetMeasurer(nullptr);
  painter_.reset();  // its textures go before the renderer
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenRenderer::InstallFontMeasurer() {
  SdlPainter* painter = painter_.get();
  Font::SetMeasurer(
      [painter](const Font& font, std::string_view text, int size) { return painter->MeasureWidth(font, text, size); });
  measures_ = true;
}

void OffscreenRenderer::Draw(const RenderList& list, bool readBack) {
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  painter_->Draw(list);
  if (readBack) {
    ReadBack();
    return;
  }
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGB888, pixels_.get(), 4);
}

void OffscreenRenderer::ReadBack() {
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels_.get(), width_ * 4);
}

Color OffscreenRenderer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
  return Color(((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, 1.0f);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGB888);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = SDL_GetError();
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
