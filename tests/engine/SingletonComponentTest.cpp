// SingletonComponent: one instance per type and scene, the warning lines, lazy lookup.
#include <gtest/gtest.h>

#include "engine/core/SingletonComponent.h"
#include "engine/testing/SceneTest.h"

namespace game {
// Checks the two ways a component becomes the instance of its type: by registering when it awakes,
// or by being searched for on first use. SoundBoard keeps the inherited Awake and takes the first
// way, while Quiet takes the second. The captured log tells the cases apart, since a duplicate and
// a missing instance each give a warning and the other cases must stay silent.
class SoundBoard : public engine::SingletonComponent<SoundBoard> {};
// Overrides Awake without registering: Instance() has to find it.
class Quiet : public engine::SingletonComponent<Quiet> {
 protected:
  void Awake() override {}
};
}  // namespace game

namespace {

using game::Quiet;
using game::SoundBoard;

class SingletonComponentTest : public engine::testing::SceneTest {};

TEST_F(SingletonComponentTest, SecondInstanceWarnsAndIsNotUsed) {
  SoundBoard* first = scene().CreateGameObject("a")->AddComponent<SoundBoard>();
  scene().CreateGameObject("b")->AddComponent<SoundBoard>();
  EXPECT_EQ(harness.CountLogs("[SingletonComponent] Instance already set for type SoundBoard"), 1);
  // The message gives the type name without its namespace.
  EXPECT_EQ(harness.logs().back().message, "[SingletonComponent] Instance already set for type SoundBoard");
  EXPECT_EQ(harness.logs().back().type, engine::LogType::Warning);
  EXPECT_EQ(SoundBoard::Instance(), first);
}

TEST_F(SingletonComponentTest, MissingInstanceWarnsAndReadsNull) {
  EXPECT_FALSE(SoundBoard::Exists());
  EXPECT_EQ(SoundBoard::Instance(), nullptr);
  // Exactly one line for the two calls above, so Exists() asks without warning. The assert also
  // guards the index below.
  ASSERT_EQ(harness.logs().size(), 1u);
  EXPECT_EQ(harness.logs()[0].message,
            "[SingletonComponent] Returning null instance for component of type SoundBoard.");
  EXPECT_EQ(harness.logs()[0].type, engine::LogType::Warning);
}

TEST_F(SingletonComponentTest, UnregisteredComponentIsFoundAndKept) {
  Quiet* quiet = scene().CreateGameObject("q")->AddComponent<Quiet>();
  // The order matters: Exists() does not search, so it turns true only after Instance() has found
  // the component and kept it.
  EXPECT_FALSE(Quiet::Exists());
  EXPECT_EQ(Quiet::Instance(), quiet);
  EXPECT_TRUE(Quiet::Exists());
  EXPECT_TRUE(harness.logs().empty());
}

TEST_F(SingletonComponentTest, DestroyedInstanceIsGoneAndANewOneMayTakeOver) {
  SoundBoard* first = scene().CreateGameObject("a")->AddComponent<SoundBoard>();
  engine::Destroy(first->gameObject());
  harness.Step();
  EXPECT_FALSE(SoundBoard::Exists());
  SoundBoard* second = scene().CreateGameObject("b")->AddComponent<SoundBoard>();
  EXPECT_EQ(SoundBoard::Instance(), second);
  // No duplicate warning, so the destroyed instance had given up its place before the second one
  // awoke.
  EXPECT_TRUE(harness.logs().empty());
}

TEST_F(SingletonComponentTest, NewSceneStartsWithoutInstances) {
  scene().CreateGameObject("a")->AddComponent<SoundBoard>();
  ASSERT_TRUE(SoundBoard::Exists());
  // The object is not marked to stay, so it goes with the old scene and frees the place.
  harness.engine().NewScene();
  EXPECT_FALSE(SoundBoard::Exists());
  SoundBoard* fresh = scene().CreateGameObject("a")->AddComponent<SoundBoard>();
  EXPECT_EQ(SoundBoard::Instance(), fresh);
  EXPECT_TRUE(harness.logs().empty());
}

}  // namespace
