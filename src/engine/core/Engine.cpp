// Engine: the frame order and scene changes.
#include "engine/core/Engine.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"

namespace engine {

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)), scene_(std::make_unique<Scene>()) {
  current_ = this;
  Scene::SetCurrent(scene_.get());
  Time::Reset();
  Input::Reset();
}

Engine::~Engine() {
  scene_.reset();
  if (current_ == this) current_ = nullptr;
}

Engine* Engine::Current() { return current_; }

Scene& Engine::NewScene() {
  if (inFrame_) {
    Log::Error("Engine.NewScene: called inside a frame; the scene stays");
    return *scene_;
  }
  // The old scene's objects go first (while it is still current), then the kept ones move.
  scene_->DestroyAll(true);
  auto next = std::make_unique<Scene>();
  scene_->MoveKeptTo(*next);
  std::unique_ptr<Scene> old = std::exchange(scene_, std::move(next));
  old.reset();
  Scene::SetCurrent(scene_.get());
  return *scene_;
}

void Engine::Step(float dt) {
  if (inFrame_) return;
  inFrame_ = true;
  Time::Advance(dt);
  Scene& scene = *scene_;
  scene.BeginFrame();
  backend_->PollEvents(*this);
  Input::ProcessPlatformEvents();
  scene.RunStart();
  scene.RunUpdate();
  scene.RunRoutines();
  Canvas::UpdateCanvases(scene);
  backend_->Render(scene);
  backend_->Present();
  scene.RunEndOfFrame();
  inFrame_ = false;
  if (std::exchange(shutdownPending_, false)) Shutdown();
}

// The platform hears it after the scene, so prefs set while pausing are written too.
void Engine::SendPause(bool paused) {
  scene_->SendApplicationPause(paused);
  Application::NotifyPause(paused);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  if (inFrame_) {
    shutdownPending_ = true;
    return;
  }
  shutDown_ = true;
  scene_->SendApplicationQuit();
  scene_->DestroyAll(false);
  Application::NotifyExit();
}

}  // namespace engine
