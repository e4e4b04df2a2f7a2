// GoogleTest fixture around the Harness: each test runs in a fresh engine and scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace engine::testing {

// The scene is torn down in TearDown, so members of a derived fixture may be used by
// OnDisable / OnDestroy (locals of the test body may not).
class SceneTest : public ::testing::Test {
 protected:
  void TearDown() override { harness.DestroyEngine(); }

  Scene& scene() { return harness.scene(); }
  void Step(float dt = Harness::kFrame) { harness.Step(dt); }

  Harness harness;
};

}  // namespace engine::testing
