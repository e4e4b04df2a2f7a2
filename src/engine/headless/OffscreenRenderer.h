// Renders frames without a display: SDL's software renderer drawing straight into an RGB888
// surface (no video subsystem, so no GL stack is loaded), or another render driver on SDL's
// offscreen video driver; read back for PNG files and pixel checks.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/RenderList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlPainter;

class OffscreenRenderer {
 public:
  // `renderDriver` is an SDL render driver name; "software" is the deterministic one and needs
  // no video subsystem (the offscreen default, OpenGL on llvmpipe, differs in its pixels).
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string* error,
                                                   const std::string& renderDriver = "software");
  ~OffscreenRenderer();

  int width() const { return width_; }
  int height() const { return height_; }
  SdlPainter& painter() { return *painter_; }

  // Text is measured with the real glyphs (as in the window) while this renderer lives.
  void InstallFontMeasurer();

  // Draws the frame and reads it back; without readBack only one pixel is read, which still
  // waits for the renderer to finish (benchmarks).
  void Draw(const RenderList& list, bool readBack = true);
  // The last frame's pixel; opaque (the target has no alpha).
  Color GetPixel(int x, int y) const;
  bool SavePng(const std::string& path, std::string* error) const;

 private:
  OffscreenRenderer() = default;
  void ReadBack();

  bool videoStarted_ = false;
  bool measures_ = false;
  int width_ = 0;
  int height_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;   // the frame, for a driver on the offscreen video
  SDL_Surface* surface_ = nullptr;  // the frame, for the software renderer
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<uint32_t[]> pixels_;  // RGB888, the last frame
};

}  // namespace engine
