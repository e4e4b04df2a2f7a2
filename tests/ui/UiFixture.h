// Shared fixture of the UI framework tests: a fresh scene stepped frame by frame, UI objects,
// captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/RectTransform.h"

namespace lumo::test {

class UiFixture : public engine::testing::SceneTest {
 protected:
  // A UI object (rect transform), active, under `parent`.
  engine::GameObject* UI(const std::string& name, engine::Transform* parent = nullptr) {
    return scene().CreateGameObject<engine::RectTransform>(name, parent);
  }
  static engine::RectTransform* RT(engine::GameObject* go) { return go->GetComponent<engine::RectTransform>(); }
  bool HasLog(const std::string& text) const { return harness.HasLog(text); }
};

}  // namespace lumo::test
