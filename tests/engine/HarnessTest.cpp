// The test harness gives every test the same fresh start and cleans up after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Random.h"
#include "engine/testing/Harness.h"

namespace {

using engine::testing::Harness;

TEST(HarnessTest, EachHarnessStartsFromTheSameState) {
  std::vector<int> draws[2];
  std::string dirs[2];
  for (int run = 0; run < 2; ++run) {
    // Declared inside the loop so that its destructor runs at the end of each pass; the checks on
    // the folders below rely on both harnesses being gone.
    Harness h;
    EXPECT_EQ(h.scene().objectCount(), 0);
    EXPECT_EQ(engine::Scene::Current(), &h.scene());
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Clock::UtcSeconds(), engine::PlatformServices::kTestClockSeconds);
    for (int i = 0; i < 5; ++i) draws[run].push_back(engine::Random::Range(0, 1000));
    dirs[run] = h.dataDir();
    // From here to the end of the pass the run leaves a file, an object, a changed time scale and
    // stepped frames behind, so the second pass fails if any of the checked state carries over.
    EXPECT_TRUE(engine::FileStorage::WriteAllText(h.dataDir() + "/note.txt", "left behind?"));
    h.scene().CreateGameObject("leftover");
    engine::Time::SetTimeScale(0.25f);
    h.StepFrames(3);
  }
  EXPECT_EQ(draws[0], draws[1]);
  EXPECT_NE(dirs[0], dirs[1]);
  EXPECT_FALSE(std::filesystem::exists(dirs[0]));
  EXPECT_FALSE(std::filesystem::exists(dirs[1]));
  // The last pass ended at a time scale of 0.25, so reading 1 here shows the reset.
  Harness fresh;
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(HarnessTest, CapturesLogLinesIncludingTeardown) {
  struct Noisy : engine::Behaviour {
    void Start() override { engine::Log::Warning("started"); }
    void OnDestroy() override { engine::Log::Info("gone"); }
  };
  Harness h;
  h.scene().CreateGameObject("n")->AddComponent<Noisy>();
  h.Step();
  ASSERT_EQ(h.logs().size(), 1u);
  EXPECT_EQ(h.logs()[0].type, engine::LogType::Warning);
  EXPECT_EQ(h.logs()[0].message, "started");
  h.DestroyEngine();
  EXPECT_TRUE(h.HasLog("gone"));
  // The count is of lines containing the text: "gone" has an "o" and "started" has none, which
  // gives 1.
  EXPECT_EQ(h.CountLogs("o"), 1);
}

TEST(HarnessTest, StepSecondsCoversAtLeastTheTimeAsked) {
  Harness h;
  h.StepSeconds(1.0f);
  EXPECT_EQ(engine::Time::frameCount(), 60);
  // One step of 0.1 s already covers the 0.01 s asked, so a single frame is added and the total
  // becomes 1.0 + 0.1 = 1.1 s.
  h.StepSeconds(0.01f, 0.1f);
  EXPECT_EQ(engine::Time::frameCount(), 61);
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.1f, 1e-4f);
}

}  // namespace
