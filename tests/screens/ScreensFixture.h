// Shared fixture of the game-screen tests: a fresh scene stepped by exact frames, UI objects
// under an overlay canvas, captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lumo::test {

class ScreensFixture : public engine::testing::SceneTest {
 protected:
  static constexpr float kFrame = 0.0625f;  // exact in binary, so timed steps land on the frame

  engine::GameObject* canvas = MakeCanvas();

  engine::GameObject* MakeCanvas() {
    engine::GameObject* go = scene().CreateGameObject<engine::RectTransform>("Canvas");
    go->AddComponent<engine::Canvas>();
    return go;
  }
  // A UI object (rect transform), active, under `parent` or the canvas.
  engine::GameObject* UI(const std::string& name, engine::Transform* parent = nullptr) {
    return scene().CreateGameObject<engine::RectTransform>(name, parent ? parent : canvas->transform());
  }
  static engine::RectTransform* RT(engine::GameObject* go) { return go->GetComponent<engine::RectTransform>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
};

}  // namespace lumo::test
