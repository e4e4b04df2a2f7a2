// The SDL2 back end: a resizable high-DPI window, the scene drawn with SDL_Renderer only when
// it changed, mouse and touch as one pointer stream, Escape/back as Key::Back, minimise and
// focus loss as pause, closing the window as the application's exit, SDL2_mixer audio.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Backend.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderList.h"

namespace engine {

class SdlPainter;

class SdlBackend : public Backend {
 public:
  struct Options {
    std::string title = "Pathgrid";
    int width = 540;  // logical window size (points); the drawable may have more pixels
    int height = 960;
    // Timed events replayed as if they came from the window (window points, y down).
    std::optional<InputScript> script;
  };

  // Null, with the reason in `error`, when no window can be opened (no display).
  static std::unique_ptr<SdlBackend> Create(Options options, std::string* error);
  ~SdlBackend() override;

  void PollEvents(Engine& engine) override;
  void Render(Scene& scene) override;
  void Present() override;

  // Steps `engine` until the application is asked to quit; sleeps while nothing changes.
  void Run(Engine& engine);

  // Whether the last Render drew (false: the frame equalled the one before).
  bool drewLastFrame() const { return drewLastFrame_; }
  int framesDrawn() const { return framesDrawn_; }
  SDL_Window* window() const { return window_; }
  // The script given in the options (its errors decide the program's exit status).
  const std::optional<InputScript>& script() const { return options_.script; }

 private:
  SdlBackend() = default;
  void HandleEvent(Engine& engine, const SDL_Event& event);
  void HandleScript(Engine& engine);
  void UpdateScreenSize();
  Vector2 FromWindowPoint(float x, float y) const;  // window points, y down -> screen pixels, y up
  int PointerIdForFinger(SDL_FingerID finger, bool create);
  void SetPaused(Engine& engine, bool paused);

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  RenderList lastFrame_;
  bool haveFrame_ = false;
  bool drewLastFrame_ = false;
  bool forceRedraw_ = true;
  int framesDrawn_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> the engine's pointer id (0, 1, ...)
  bool minimised_ = false;
  bool focused_ = true;
  bool paused_ = false;
  double scriptClock_ = 0.0;
  bool eventsThisFrame_ = false;  // PollEvents handed on an SDL event this frame
};

}  // namespace engine
