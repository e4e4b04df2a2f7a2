// Engine: the frame order and scene changes.
#include "engine/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"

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
  RunHooks(Phase::Events);
  scene.RunStart();
  scene.RunUpdate();
  scene.RunRoutines();
  RunHooks(Phase::BeforeRender);
  Canvas::UpdateCanvases(scene);
  backend_->Render(scene);
  backend_->Present();
  scene.RunEndOfFrame();
  RunHooks(Phase::EndOfFrame);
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

int Engine::AddHook(Phase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Phase phase) {
  // A copy: hooks may add or remove hooks.
  std::vector<Hook> hooks = hooks_;
  for (const Hook& h : hooks)
    if (h.phase == phase) h.run();
}

}  // namespace engine
