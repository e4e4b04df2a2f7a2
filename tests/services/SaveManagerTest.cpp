// The save manager: when the file is written, what it holds, and how sections are read back.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "SaveSectionFixture.h"
#include "engine/platform/Clock.h"

namespace lumo::test {
using namespace lumo;
namespace {

// Names of the files in `folder` that start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (std::string name = entry->d_name; name.rfind(prefix, 0) == 0) names.push_back(name);
    closedir(dir);
  }
  return names;
}

using SaveManagerTest = SaveFixture;

TEST_F(SaveManagerTest, FirstRunLoadsNothingAndThePauseWritesEverySectionInOrder) {
  SaveManager* manager = MakeManager();
  MakeSection("sound_manager", {{"is_music_on", true}, {"is_sound_effects_on", false}});
  MakeSection("game", {{"level_save_datas", SaveList{}}, {"star_amount", -3}});
  MakeSection("empty");
  EXPECT_TRUE(manager->LoadSave("sound_manager").IsNull());
  EXPECT_TRUE(manager->LoadSave("game").IsNull());
  Step();
  EXPECT_TRUE(harness.HasLog("Save file path: " + SavePath()));
  EXPECT_FALSE(ReadSaveFile());

  harness.engine().SendPause(true);
  EXPECT_EQ(ReadSaveFile().value_or("(none)"),
            "{\"sound_manager\":{\"is_music_on\":true,\"is_sound_effects_on\":false},"
            "\"game\":{\"level_save_datas\":[],\"star_amount\":-3},\"empty\":{}}");
  EXPECT_EQ(manager->SaveFilePath(), SavePath());
  EXPECT_EQ(manager->Saveables().size(), 3u);
}

TEST_F(SaveManagerTest, ResumeDoesNotWriteButPauseAndTeardownDo) {
  MakeManager();
  TestSection* section = MakeSection("game", {{"n", 1}});
  harness.engine().SendPause(false);
  EXPECT_FALSE(ReadSaveFile());

  harness.engine().SendPause(true);
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"n\":1}}");

  section->data = {{"n", 2}};
  harness.engine().SendPause(false);
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"n\":1}}");

  harness.DestroyEngine();
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"n\":2}}");
}

TEST_F(SaveManagerTest, SectionsComeFromTheFirstReadEvenAfterSaving) {
  WriteSaveFile("{\"game\":{\"stars\":5,\"ids\":[\"a\",\"b\"]},\"sound_manager\":{\"is_music_on\":false},\"old\":{}}");
  SaveManager* manager = MakeManager();
  TestSection* game = MakeSection("game", {{"stars", 9}});
  EXPECT_EQ(manager->LoadSave(*game)["stars"].AsInt(), 5);
  EXPECT_EQ(manager->LoadSave("game")["ids"][1].AsString(), "b");
  EXPECT_FALSE(manager->LoadSave("sound_manager")["is_music_on"].AsBool());
  EXPECT_TRUE(manager->LoadSave("later_version").IsNull());

  ASSERT_TRUE(manager->Save());
  // Sections of no registered object are gone from the file, but the cache stays as read.
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":9}}");
  EXPECT_EQ(manager->LoadSave("game")["stars"].AsInt(), 5);
  EXPECT_FALSE(manager->LoadSave("sound_manager").IsNull());
}

TEST_F(SaveManagerTest, ABlankFileIsNoSaveAndIsReadAgainNextTime) {
  for (const char* blank : {"", "   ", "\n\t \r\n", "null"}) {
    WriteSaveFile(blank);
    SaveManager* manager = MakeManager();
    EXPECT_TRUE(manager->LoadSave("game").IsNull()) << '"' << blank << '"';
    WriteSaveFile("{\"game\":{\"n\":4}}");
    EXPECT_EQ(manager->LoadSave("game")["n"].AsInt(), 4) << '"' << blank << '"';
    engine::Destroy(manager->gameObject());
    Step();
  }
  EXPECT_EQ(harness.CountLogs("[SaveManager]"), 0);
}

TEST_F(SaveManagerTest, AnUnusableFileIsKeptAsACopyAndTheRunStartsFromDefaults) {
  const char* unusable[] = {
      "{\"game\":{\"stars\":5}",    // cut short
      "{\"game\":{}}}",             // one bracket too many
      "{\"game\":\"unterminated}",  // unbalanced quote
      "[{\"game\":{}}]",            // not an object at the top
      "42",
      "\xEF\xBB\xBF{\"game\":\xFF}",  // stray bytes
  };
  int round = 0;
  for (const char* text : unusable) {
    SCOPED_TRACE(text);
    engine::Clock::SetFixed(1'700'000'000 + round++);
    harness.ClearLogs();
    WriteSaveFile(text);
    SaveManager* manager = MakeManager();
    TestSection* game = MakeSection("game", {{"stars", 0}});
    EXPECT_TRUE(manager->LoadSave(*game).IsNull());
    EXPECT_TRUE(manager->LoadSave(*game).IsNull());  // no second copy, no second warning
    EXPECT_EQ(harness.CountLogs("[SaveManager] The save file is unusable"), 1);

    const std::string copy = SavePath() + ".corrupt-" + std::to_string(engine::Clock::UtcSeconds());
    EXPECT_EQ(engine::FileStorage::ReadAllText(copy).value_or("(no copy)"), text);
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":0}}");
    EXPECT_EQ(engine::FileStorage::ReadAllText(copy).value_or("(no copy)"), text);
    engine::Destroy(manager->gameObject());
    engine::Destroy(game->gameObject());
    Step();
  }
  EXPECT_EQ(FilesStartingWith(harness.dataDir(), "save.json.corrupt-").size(), std::size(unusable));
}

TEST_F(SaveManagerTest, ACopyNeverReplacesAnEarlierOne) {
  WriteSaveFile("{broken");
  const std::string first = SavePath() + ".corrupt-" + std::to_string(engine::Clock::UtcSeconds());
  ASSERT_TRUE(engine::FileStorage::WriteAllText(first, "older copy"));
  EXPECT_TRUE(MakeManager()->LoadSave("game").IsNull());
  EXPECT_EQ(engine::FileStorage::ReadAllText(first).value_or(""), "older copy");
  EXPECT_EQ(engine::FileStorage::ReadAllText(first + "-2").value_or(""), "{broken");
}

TEST_F(SaveManagerTest, ASectionThatFailsLeavesThePreviousFileWhole) {
  MakeManager();
  TestSection* game = MakeSection("game", {{"stars", 1}});
  TestSection* sound = MakeSection("sound_manager", {{"is_music_on", true}});
  harness.engine().SendPause(true);
  game->data = {{"stars", 2}};
  sound->throwOnSave = true;
  harness.engine().SendPause(true);
  EXPECT_TRUE(harness.HasLog("[SaveManager] A section could not be built"));
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":1},\"sound_manager\":{\"is_music_on\":true}}");
}

TEST_F(SaveManagerTest, RepeatedIdsAndStaleEntriesDoNotBreakTheFile) {
  SaveManager* manager = MakeManager();
  MakeSection("game", {{"stars", 1}});
  MakeSection("game", {{"stars", 2}});
  TestSection* gone = MakeSection("gone", {{"x", 1}});
  engine::Destroy(gone->gameObject());
  Step();
  ASSERT_TRUE(manager->Save());
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":1}}");
  EXPECT_TRUE(harness.HasLog("[SaveManager] Two saveables use the save id game"));
  EXPECT_EQ(manager->Saveables().size(), 2u);
}

TEST_F(SaveManagerTest, ASecondManagerNeverWritesTheFile) {
  MakeManager();
  MakeSection("game", {{"stars", 7}});
  scene().CreateGameObject("another")->AddComponent<SaveManager>();
  EXPECT_TRUE(harness.HasLog("[SingletonComponent] Instance already set for type SaveManager"));
  harness.engine().SendPause(true);
  harness.DestroyEngine();
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":7}}");
}

}  // namespace
}  // namespace lumo::test
