// Fixture for UI toolkit tests: a headless engine on a screen of a chosen size, and helpers
// that build canvases and rectangles.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace lumo::test {
using namespace engine;

class UiTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::ResetForTests();
    engine_ = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
  }
  void TearDown() override {
    engine_.reset();
    Screen::ResetForTests();
  }

  Scene& scene() { return engine_->scene(); }
  void Step(float dt = 1.0f / 60.0f) { engine_->Step(dt); }

  RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size = {100, 100}) {
    GameObject* go = scene().CreateGameObject<RectTransform>(name, parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    return rt;
  }
  // An overlay canvas fitted to the screen, with the 1080 x 1920 reference scaler.
  Canvas* OverlayCanvas(const std::string& name = "Canvas",
                        CanvasScaler::ScreenMatchMode mode = CanvasScaler::ScreenMatchMode::Expand) {
    GameObject* go = scene().CreateGameObject<RectTransform>(name);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->screenMatchMode = mode;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->FitToScreen();
    return canvas;
  }
  // Sends one pointer event and runs the frame that delivers it.
  void Pointer(int id, Input::PointerPhase phase, Vector2 screen) {
    Input::QueuePointer(id, phase, screen);
    Step();
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace lumo::test
