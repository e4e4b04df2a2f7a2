// The spawner's cadence on scaled time and the fades and death of spawned objects.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/RectTransform.h"
#include "ui/ObjectSpawner.h"
#include "ui/SpawnObject.h"

namespace lumo::test {
using namespace lumo;
namespace {

// Records the frame number of each spawn, which lets tests measure the spacing in whole frames.
class Spark : public SpawnObject {
 public:
  // Static, so the list outlives each test and gathers spawns from every Spark; SetUp has to clear
  // it.
  static inline std::vector<int> spawnFrames;

  void Spawned() override { spawnFrames.push_back(engine::Time::frameCount()); }
};

class ObjectSpawnerTest : public engine::testing::SceneTest {
 protected:
  void SetUp() override { Spark::spawnFrames.clear(); }
  // The rate and template are set after the component is added but before any frame runs, so they
  // are in place for the first spawn. The rate is the number of seconds between spawns, not spawns
  // per second.
  ObjectSpawner* MakeSpawner(float rate) {
    engine::GameObject* host = scene().CreateGameObject<engine::RectTransform>("spawner");
    auto* spawner = host->AddComponent<ObjectSpawner>();
    spawner->spawnRate = rate;
    spawner->spawnObjectTemplate = engine::Prefab("spark", [](engine::Scene& s, engine::Transform* parent) {
      engine::GameObject* go = s.CreateGameObject<engine::RectTransform>("spark", parent);
      go->AddComponent<Spark>();
      return go;
    });
    return spawner;
  }
};

TEST_F(ObjectSpawnerTest, SpawnsOnItsFirstFrameThenEverySpawnRateOfScaledTime) {
  MakeSpawner(2.0f);
  harness.StepFrames(600, 0.1f);  // 60 seconds of 0.1 s frames
  // With a 2 s interval, 60 s give 30 spawns, each 20 frames of 0.1 s after the one before.
  ASSERT_EQ(Spark::spawnFrames.size(), 30u);
  const int first = Spark::spawnFrames.front();
  for (size_t i = 1; i < Spark::spawnFrames.size(); ++i)
    EXPECT_EQ(Spark::spawnFrames[i] - Spark::spawnFrames[i - 1], 20);
  EXPECT_LE(first, 2);

  // Slow motion stretches the interval; a long frame spawns once, not to catch up.
  engine::Time::SetTimeScale(0.5f);
  Spark::spawnFrames.clear();
  harness.StepFrames(200, 0.1f);
  // At half speed 200 frames of 0.1 s amount to 10 s of scaled time, which is 5 intervals of 2 s.
  EXPECT_EQ(Spark::spawnFrames.size(), 5u);
  engine::Time::SetTimeScale(1.0f);
  Spark::spawnFrames.clear();
  harness.StepFrames(3, 10.0f);
  // Each 10 s frame covers five intervals but spawns once, so three frames give 3 spawns and not
  // 15.
  EXPECT_EQ(Spark::spawnFrames.size(), 3u);
}

TEST_F(ObjectSpawnerTest, SpawnedObjectsAreReusedAfterTheyDie) {
  ObjectSpawner* spawner = MakeSpawner(1.0f);
  Step();
  ASSERT_EQ(spawner->spawnObjectPool->PoolObjects().size(), 1u);
  PoolObject* marker = spawner->spawnObjectPool->PoolObjects()[0].get();
  EXPECT_EQ(marker->transform()->parent(), spawner->transform());
  EXPECT_EQ(marker->GetComponent<Spark>()->ParentRectT(), spawner->transform());
  EXPECT_EQ(marker->canvasGroup->alpha, 1.0f);

  // Takes effect without a frame: the clone is back in the pool and invisible by the next line.
  marker->GetComponent<Spark>()->Die();
  EXPECT_TRUE(marker->isInPool);
  EXPECT_EQ(marker->canvasGroup->alpha, 0.0f);
  // Just over the 1 s interval, so a spawn falls due while the only clone is free, and the pool
  // does not need to grow.
  harness.StepSeconds(1.1f);
  EXPECT_EQ(spawner->spawnObjectPool->PoolObjects().size(), 1u);  // the same clone again
  EXPECT_FALSE(marker->isInPool);
}

TEST_F(ObjectSpawnerTest, FadesRunOnTheCanvasGroupAndFadingOutEndsInThePool) {
  // The long interval keeps a second spawn out of the roughly 1.5 s this test runs, so the
  // marker's state changes only through the fades.
  ObjectSpawner* spawner = MakeSpawner(100.0f);
  Step();
  PoolObject* marker = spawner->spawnObjectPool->PoolObjects()[0].get();
  auto* spark = marker->GetComponent<Spark>();

  spark->FadeIn(0.5f);
  // FadeIn drops the alpha to 0 at once, before any frame has run.
  EXPECT_EQ(marker->canvasGroup->alpha, 0.0f);
  harness.StepSeconds(0.25f);
  // Halfway through the fade. The bounds are wide, so the check does not depend on the exact curve
  // or frame length.
  EXPECT_GT(marker->canvasGroup->alpha, 0.2f);
  EXPECT_LT(marker->canvasGroup->alpha, 0.8f);
  // Brings the total to 0.75 s, past the 0.5 s fade, so the alpha must have stopped at exactly 1.
  harness.StepSeconds(0.5f);
  EXPECT_EQ(marker->canvasGroup->alpha, 1.0f);

  spark->FadeOut(0.5f);
  harness.StepSeconds(0.25f);
  // The clone stays out of the pool while it is still fading; only the end of the fade returns it.
  EXPECT_FALSE(marker->isInPool);
  harness.StepSeconds(0.5f);
  EXPECT_TRUE(marker->isInPool);
  EXPECT_EQ(marker->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(marker->canvasGroup->blocksRaycasts);
}

}  // namespace
}  // namespace lumo::test
