// The scene builder: the managers it makes and their configuration from content/.
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include "board/GameGrid.h"
#include "engine/platform/Network.h"
#include "engine/testing/Harness.h"
#include "services/SaveManager.h"
#include "services/SoundManager.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Each test builds the whole scene into a fresh harness from the source tree's own content, steps
// it so that the objects come up, and then inspects the managers, the board or the log. Options()
// supplies the shared starting point, the source folder and the five-by-five level, and a test
// changes its copy before handing it to Build.
GameOptions Options() {
  GameOptions options;
  options.contentRoot = PATHGRID_SOURCE_DIR;
  options.levelFile = std::string(PATHGRID_SOURCE_DIR) + "/tests/scene/levels/window-5x5.txt";
  return options;
}

TEST(GameScene, SoundsFromTheListPlayAndTheMusicLoopsFromTheStart) {
  engine::testing::Harness h;
  GameScene::Build(h.scene(), Options());
  h.Step();
  ASSERT_TRUE(SaveManager::Exists());
  ASSERT_TRUE(SoundManager::Exists());
  SoundManager* sound = SoundManager::Instance();
  for (const char* id : {"tile-placed", "level-completed", "crowd-cheer", "gift-awarded"}) {
    const SoundManager::SoundInfo* info = sound->GetSoundInfo(id);
    // Fatal on purpose, since the next lines read through info.
    ASSERT_NE(info, nullptr) << id;
    ASSERT_TRUE(info->audioClip) << id;
    EXPECT_GT(info->audioClip->length(), 0.0f) << id;
  }
  ASSERT_EQ(sound->loopingAudioSources.size(), 1u);
  EXPECT_EQ(sound->loopingAudioSources[0].soundInfo.type, SoundManager::SoundType::Music);
  // These are checks by absence: a log line carrying either tag fails the test, even a harmless
  // one.
  EXPECT_FALSE(h.HasLog("[SoundList]"));
  EXPECT_FALSE(h.HasLog("[BoardStyle]"));
}

TEST(GameScene, ALevelFileIsPutOnTheBoardAtOnceAndOfflineMeansNoNetwork) {
  engine::testing::Harness h;
  // Forced on first, so that the unreachable state below comes from the offline option and not
  // from the machine running the test.
  engine::Network::ForceReachable(true);
  GameOptions options = Options();
  options.offline = true;
  GameScene::Build(h.scene(), options);
  h.Step();
  EXPECT_FALSE(engine::Network::IsReachable());
  GameGrid* board = h.scene().FindObjectOfType<GameGrid>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Grid().size(), 5u);
  EXPECT_TRUE(h.HasLog("[GameManager] Level started: window-5x5"));
}

TEST(GameScene, AMissingLevelFileLeavesAnEmptyBoardAndSaysSo) {
  engine::testing::Harness h;
  GameOptions options = Options();
  options.levelFile = "/no/such/level.txt";
  GameScene::Build(h.scene(), options);
  // Several frames pass before the log is searched, so a start that came a frame late would still
  // be caught.
  h.StepFrames(3);
  EXPECT_TRUE(h.HasLog("Cannot read the level file /no/such/level.txt"));
  EXPECT_FALSE(h.HasLog("[GameManager] Level started"));
  EXPECT_TRUE(h.scene().FindObjectOfType<GameGrid>()->Grid().empty());
}

}  // namespace
}  // namespace lumo::test
