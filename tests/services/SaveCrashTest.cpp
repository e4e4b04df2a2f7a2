// A writer killed in the middle of saving never leaves a truncated or unreadable save file:
// the file on disk is always one whole earlier save or one whole later one.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "SaveSectionFixture.h"
#include "engine/core/Json.h"
#include "services/Utilities.h"

namespace lumo::test {
using namespace lumo;
namespace {

// A game-like section whose every byte follows from its generation number.
SaveDictionary Payload(int32_t generation) {
  SaveList records;
  for (int32_t level = 0; level < 60; ++level) {
    SaveList lines;
    for (int32_t line = 0; line < 6; ++line)
      lines.push_back(std::vector<int32_t>{line, level, generation % 97, line + 1, level + 1});
    records.push_back(SaveDictionary{{"placed_line_segments", lines},
                                     {"num_moves", generation + level},
                                     {"hints", std::vector<int32_t>{level % 3}},
                                     {"id", "level_" + std::to_string(level)}});
  }
  return {{"generation", generation}, {"level_save_datas", records}};
}

std::string ExpectedFile(int32_t generation) {
  return Utilities::ConvertToJsonString(SaveDictionary{{"game", Payload(generation)}}, false);
}

int CountTempFiles(const std::string& folder) {
  int count = 0;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (std::string(entry->d_name).rfind("save.json.tmp-", 0) == 0) ++count;
    closedir(dir);
  }
  return count;
}

class SaveCrashTest : public SaveFixture {
 protected:
  void SetUp() override {
    MakeManager();
    game = MakeSection("game", Payload(0));
    ASSERT_TRUE(SaveManager::Instance()->Save());
  }
  void TearDown() override {
    engine::FileStorage::SetBeforeRenameHookForTests({});
    SaveFixture::TearDown();
  }

  // Forks a child that saves generations firstGeneration, firstGeneration + 1, ... and
  // reports each finished save through a pipe. With killFromParent the parent waits for
  // `savesBeforeKill` of them, then kills the child `killAfterMicroseconds` into what it does
  // next; otherwise the child is expected to kill itself. True when the child died of SIGKILL.
  bool RunKilledWriter(int32_t firstGeneration, int savesBeforeKill, unsigned killAfterMicroseconds,
                       bool killFromParent) {
    int done[2];
    if (pipe(done) != 0) return false;
    pid_t child = fork();
    if (child == 0) {
      close(done[0]);
      for (int32_t generation = firstGeneration;; ++generation) {
        game->data = Payload(generation);
        SaveManager::Instance()->Save();
        if (write(done[1], "s", 1) != 1) _exit(3);
      }
    }
    close(done[1]);
    bool reported = true;
    char byte = 0;
    for (int i = 0; killFromParent && i < savesBeforeKill; ++i) reported = reported && read(done[0], &byte, 1) == 1;
    if (killFromParent) {
      usleep(killAfterMicroseconds);
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(done[0]);
    return reported && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // The file holds exactly one whole save; returns its generation.
  int32_t CheckWholeFile() {
    std::optional<std::string> text = ReadSaveFile();
    EXPECT_TRUE(text) << "the save file is gone";
    if (!text) return -1;
    int32_t generation = -1;
    try {
      generation = engine::Json::Parse(*text)["game"]["generation"].AsInt();
    } catch (const engine::JsonError& error) {
      ADD_FAILURE() << "unreadable save file: " << error.what();
      return -1;
    }
    EXPECT_EQ(*text, ExpectedFile(generation)) << "generation " << generation << " is not whole";
    return generation;
  }

  TestSection* game = nullptr;
};

TEST_F(SaveCrashTest, KilledBetweenWritingTheTemporaryFileAndTheRenameKeepsTheOldSave) {
  for (int32_t generation : {1, 2, 3}) {
    // The child kills itself at the worst moment: new text flushed, not yet in place.
    engine::FileStorage::SetBeforeRenameHookForTests([](const std::string&) { raise(SIGKILL); });
    ASSERT_TRUE(RunKilledWriter(generation, 0, 0, false));
    engine::FileStorage::SetBeforeRenameHookForTests({});
    EXPECT_EQ(CheckWholeFile(), generation - 1);
    game->data = Payload(generation);  // the parent then completes that save
    ASSERT_TRUE(SaveManager::Instance()->Save());
  }
  EXPECT_EQ(CheckWholeFile(), 3);
}

TEST_F(SaveCrashTest, ThousandKillsAtRandomPointsNeverLeaveABrokenFile) {
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> savesFirst(1, 3);
  std::uniform_int_distribution<unsigned> delay(0, 3000);
  int32_t lastSeen = 0;
  for (int kill = 0; kill < 1000; ++kill) {
    // Some saves finish, then the kill lands anywhere in the next ones.
    const int32_t first = lastSeen + 1;
    const int finished = savesFirst(random);
    ASSERT_TRUE(RunKilledWriter(first, finished, delay(random), true)) << "kill " << kill;
    const int32_t seen = CheckWholeFile();
    ASSERT_GE(seen, first + finished - 1) << "kill " << kill << ": a finished save is missing";
    lastSeen = seen;
  }

  // Temporary files of killed writes are swept by the next run's manager, and it loads.
  game->data = Payload(lastSeen);
  engine::Destroy(SaveManager::Instance()->gameObject());
  Step();
  SaveManager* next = MakeManager();
  EXPECT_EQ(CountTempFiles(harness.dataDir()), 0);
  EXPECT_EQ(next->LoadSave("game")["generation"].AsInt(), lastSeen);
}

}  // namespace
}  // namespace lumo::test
