// The SDL2 back end: a resizable high-DPI window, the scene drawn with SDL_Renderer only when
// it changed, mouse and touch as one pointer stream, Escape/back as Key::Back, minimise and
// focus loss as pause, closing the window as the application's exit, SDL2_mixer audio.
#include "engine/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Font.h"
#include "engine/render/SceneRenderList.h"
#include "engine/sdl/SdlAudioMixer.h"
#include "engine/sdl/SdlPainter.h"

namespace engine {

namespace {

// Whether `renderer` draws with OpenGL that a CPU rasteriser provides (Mesa's llvmpipe or
// softpipe, no GPU), asked of the OpenGL context it made current.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(name, cpu)) return true;
  return false;
}

// Whether the system shows a GPU to draw with: on Linux a render node in /dev/dri.
bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(Options options, std::string* error) {
  // Touch arrives as finger events; SDL's mirrored mouse events for it are dropped below,
  // and the mouse is not mirrored as touch: one stream.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#if defined(__linux__) && !defined(__ANDROID__)
  // A desktop without X11 or Wayland has nothing to show a window on; asking SDL anyway only
  // adds its own complaints (a console can still name a driver in SDL_VIDEODRIVER).
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    if (error) *error = "no display found: DISPLAY and WAYLAND_DISPLAY are not set";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL turns SIGTERM and SIGINT into a quit event (unless the program took them first); a
  // closed terminal (SIGHUP) must end the game the same way, with the save written.
  StopSignals::Install({SIGHUP});
  // Without a display SDL falls back to its offscreen driver: a window nobody sees. That is
  // only wanted when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(wanted && std::strcmp(wanted, driver) == 0)) {
    if (error) *error = "no display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->options_ = std::move(options);
  const auto openWindow = [&backend] {
    backend->window_ = SDL_CreateWindow(backend->options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        backend->options_.width, backend->options_.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  };
  // Without a GPU, OpenGL is emulated on the CPU: it draws the game's frames about three
  // times slower than SDL's own software renderer and maps a compiler of some 50 MB, which
  // stays mapped once loaded. So a machine with no GPU device draws in software from the
  // start (SDL_RENDER_DRIVER still decides when given).
  const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
  const bool software = asked ? std::strcmp(asked, "software") == 0 : !HasGpuDevice();
  if (!asked && software) Log::Info("[Window] No GPU found; the game draws with the software renderer");
  // SDL's software renderer would otherwise show its frames through an OpenGL texture.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  openWindow();
  if (backend->window_ && !software) {
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
    if (backend->renderer_ && !asked && DrawsOnTheCpu(backend->renderer_)) {
      // A GPU device whose OpenGL still runs on the CPU: drawing in software is faster.
      Log::Info("[Window] OpenGL here runs on the CPU; the game draws with the software renderer");
      SDL_DestroyRenderer(std::exchange(backend->renderer_, nullptr));
      SDL_DestroyWindow(std::exchange(backend->window_, nullptr));
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      openWindow();
    }
  }
  if (!backend->renderer_ && backend->window_)
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!backend->renderer_) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  backend->painter_ = std::make_unique<SdlPainter>(backend->renderer_);
  SdlPainter* painter = backend->painter_.get();
  Font::SetMeasurer(
      [painter](const Font& font, std::string_view text, int size) { return painter->MeasureWidth(font, text, size); });
  backend->UpdateScreenSize();

  std::string audioError;
  if (auto mixer = SdlAudioMixer::Open(&audioError))
    AudioMixer::Install(std::move(mixer));
  else
    Log::Warning("[Audio] No audio device; the game plays silently (" + audioError + ")");
  return backend;
}

SdlBackend::~SdlBackend() {
  Font::SetMeasurer(nullptr);
  AudioMixer::Install(nullptr);
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::UpdateScreenSize() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GetRendererOutputSize(renderer_, &drawableWidth_, &drawableHeight_);
  Screen::SetSize(drawableWidth_, drawableHeight_);
  forceRedraw_ = true;
}

Vector2 SdlBackend::FromWindowPoint(float x, float y) const {
  const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
  const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
  return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

int SdlBackend::PointerIdForFinger(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -2;
  // The lowest id no finger holds, so ids stay small as fingers come and go.
  int id = 0;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [f, used] : fingers_) taken |= used == id;
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

void SdlBackend::SetPaused(Engine& engine, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  AudioMixer::Current().SetPaused(paused);
  engine.SendPause(paused);
}

void SdlBackend::HandleEvent(Engine& engine, const SDL_Event& e) {
  using Phase = Input::PointerPhase;
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          forceRedraw_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimised_ = false;
          forceRedraw_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        default:
          break;
      }
      SetPaused(engine, minimised_ || !focused_);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(engine, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(engine, minimised_ || !focused_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      Input::QueuePointer(-1, mouseDown_ ? Phase::Down : Phase::Up, FromWindowPoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Input::QueuePointer(-1, Phase::Move, FromWindowPoint(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = PointerIdForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;  // motion of a finger that went down before the window had it
      const Vector2 at(e.tfinger.x * drawableWidth_, (1.0f - e.tfinger.y) * drawableHeight_);
      Input::QueuePointer(id,
                          e.type == SDL_FINGERDOWN ? Phase::Down
                          : e.type == SDL_FINGERUP ? Phase::Up
                                                   : Phase::Move,
                          at);
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        Input::QueueKey(Key::Back, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      Input::QueueText(e.text.text);
      break;
    default:
      break;
  }
}

void SdlBackend::HandleScript(Engine& engine) {
  if (!options_.script) return;
  options_.script->Run(engine.scene(), scriptClock_,
                       {static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)});
}

void SdlBackend::PollEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    HandleEvent(engine, e);
    eventsThisFrame_ = true;
  }
  HandleScript(engine);
}

void SdlBackend::Render(Scene& scene) {
  drewLastFrame_ = false;
  if (minimised_) return;
  RenderList frame = SceneRenderList::Build(scene, drawableWidth_, drawableHeight_);
  if (haveFrame_ && !forceRedraw_ && frame == lastFrame_) return;
  painter_->Draw(frame);
  lastFrame_ = std::move(frame);
  haveFrame_ = true;
  forceRedraw_ = false;
  drewLastFrame_ = true;
}

void SdlBackend::Present() {
  if (!drewLastFrame_) return;
  SDL_RenderPresent(renderer_);
  ++framesDrawn_;
}

void SdlBackend::Run(Engine& engine) {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto seconds = [ticksPerSecond](Uint64 ticks) { return static_cast<double>(ticks) / ticksPerSecond; };
  FramePacer pacer;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!Application::isQuitRequested()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = seconds(now - last);
    last = now;
    scriptClock_ += elapsed;
    eventsThisFrame_ = false;
    engine.Step(static_cast<float>(pacer.StepFor(elapsed)));
    if (StopSignals::Raised()) Application::Quit();

    FramePacer::Frame frame;
    frame.drew = drewLastFrame_;
    // A script still to play counts as input: its events come on its own clock, not SDL's.
    frame.input = eventsThisFrame_ || (options_.script && !options_.script->finished());
    frame.dueIn = engine.scene().scheduler().SecondsUntilDue();
    if (const std::optional<double> asked = Time::TakeWakeRequest(); asked && (!frame.dueIn || *asked < *frame.dueIn))
      frame.dueIn = asked;
    const FramePacer::Wait wait = pacer.After(frame, elapsed, seconds(SDL_GetPerformanceCounter() - now));
    // Whole milliseconds, rounded up: waking a little early would cost a frame of its own.
    const int waitMs = static_cast<int>(std::ceil(wait.seconds * 1000.0));
    if (wait.untilEvent)
      SDL_WaitEventTimeout(nullptr, std::max(waitMs, 1));
    else if (waitMs > 0)
      SDL_Delay(static_cast<Uint32>(waitMs));
  }
}

}  // namespace engine
