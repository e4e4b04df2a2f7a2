// The save manager: when the file is written, what it holds, and how sections are read back.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SaveSectionFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"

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
  // Sections of no registered object go back as they were, after the registered ones; the
  // cache stays as read.
  EXPECT_EQ(ReadSaveFile().value_or(""),
            "{\"game\":{\"stars\":9},\"sound_manager\":{\"is_music_on\":false},\"old\":{}}");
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

// A save file far beyond any real one (a disk image put there by mistake) is not read into
// memory but moved aside whole; a FIFO in its place never holds the start-up.
TEST_F(SaveManagerTest, AFileTooLargeIsMovedAsideUnreadAndAFifoIsNoSave) {
  WriteSaveFile("{}");
  const off_t tooLarge = static_cast<off_t>(engine::FileCaps::kSave) + 1;
  ASSERT_EQ(::truncate(SavePath().c_str(), tooLarge), 0);  // sparse: nothing on the disk
  SaveManager* manager = MakeManager();
  TestSection* game = MakeSection("game", {{"stars", 2}});
  EXPECT_TRUE(manager->LoadSave(*game).IsNull());
  EXPECT_TRUE(harness.HasLog("is larger than 64 MiB"));
  const std::vector<std::string> aside = FilesStartingWith(harness.dataDir(), "save.json.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(harness.dataDir() + "/" + aside[0]), static_cast<uintmax_t>(tooLarge));
  ASSERT_TRUE(manager->Save());
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":2}}");
  engine::Destroy(manager->gameObject());
  engine::Destroy(game->gameObject());
  Step();

  ASSERT_TRUE(engine::FileStorage::Delete(SavePath()));
  ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
  manager = MakeManager();
  game = MakeSection("game", {{"stars", 2}});
  EXPECT_TRUE(manager->LoadSave(*game).IsNull());
  ASSERT_TRUE(manager->Save()) << "the save replaces the FIFO";
  EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":2}}");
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

// A newer version's sections survive this one: whatever they hold, they are written back as
// they were, whether or not anything was loaded before the save.
TEST_F(SaveManagerTest, SectionsNoObjectClaimsAreWrittenBackUnchanged) {
  const std::string newer =
      "\"future\":{\"b\":1,\"a\":[1.50,\"x\\\"y\\u00e9\",null,{\"z\":-0}],\"deep\":{\"q\":[[[]]]}}";
  const std::string file = "{\"game\":{\"stars\":5}, " + newer + " ,\"rooms\":[3,\"}\"]}";
  for (bool loadFirst : {true, false}) {
    SCOPED_TRACE(loadFirst ? "loaded before saving" : "saved without a load");
    WriteSaveFile(file);
    SaveManager* manager = MakeManager();
    TestSection* game = MakeSection("game", {{"stars", 9}});
    if (loadFirst) EXPECT_EQ(manager->LoadSave(*game)["stars"].AsInt(), 5);
    ASSERT_TRUE(manager->Save());
    const std::string expected = "{\"game\":{\"stars\":9}," + newer + ",\"rooms\":[3,\"}\"]}";
    EXPECT_EQ(ReadSaveFile().value_or(""), expected);
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadSaveFile().value_or(""), expected) << "a second save in the same run";

    // The next run keeps them as well, and a section that gains an owner is its owner's.
    engine::Destroy(manager->gameObject());
    engine::Destroy(game->gameObject());
    Step();
    manager = MakeManager();
    MakeSection("game", {{"stars", 10}});
    MakeSection("rooms", {{"room", 1}});
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadSaveFile().value_or(""), "{\"game\":{\"stars\":10},\"rooms\":{\"room\":1}," + newer + "}");
    engine::Destroy(manager->gameObject());
    Step();
  }
}

// Setting an unusable file aside writes nothing (a full disk cannot stop it), and what a run
// cut off in the middle of a write or of an earlier version's copy left behind is cleaned up
// at start-up; kept copies and other files stay.
TEST_F(SaveManagerTest, AnUnusableFileIsMovedAsideWithoutWritingAndLeftoversAreCleaned) {
  const std::string folder = harness.dataDir();
  for (const char* name : {"save.json.tmp-Ab12Cd", "save.json.corrupt-1699999999.tmp-x9Y8z7", "save.json.corrupt-5",
                           "notes.tmp-1", "save.json.old"})
    ASSERT_TRUE(engine::FileStorage::WriteAllText(folder + "/" + name, name));
  WriteSaveFile("{\"game\":{\"stars\":5}");
  int writes = 0;
  engine::FileStorage::SetBeforeRenameHookForTests([&](const std::string&) { ++writes; });
  SaveManager* manager = MakeManager();
  EXPECT_TRUE(manager->LoadSave("game").IsNull());
  engine::FileStorage::SetBeforeRenameHookForTests({});
  EXPECT_EQ(writes, 0) << "the unusable file was copied, which a full disk would refuse";
  EXPECT_FALSE(ReadSaveFile()) << "moved, not copied";
  const std::string aside = SavePath() + ".corrupt-" + std::to_string(engine::Clock::UtcSeconds());
  EXPECT_EQ(engine::FileStorage::ReadAllText(aside).value_or(""), "{\"game\":{\"stars\":5}");

  std::vector<std::string> left = FilesStartingWith(folder, "");
  std::sort(left.begin(), left.end());
  const std::vector<std::string> expected = {".",
                                             "..",
                                             "notes.tmp-1",
                                             "save.json.corrupt-" + std::to_string(engine::Clock::UtcSeconds()),
                                             "save.json.corrupt-5",
                                             "save.json.old"};
  std::vector<std::string> withoutPrefs;
  for (const std::string& name : left)
    if (name.rfind("prefs.json", 0) != 0) withoutPrefs.push_back(name);
  EXPECT_EQ(withoutPrefs, expected);
}

// Asking for a save soon: a kill loses at most the last second, and the disk sees at most one
// write a second however fast the game asks.
class SaveSoonTest : public SaveFixture {
 protected:
  void SetUp() override {
    MakeManager();
    game = MakeSection("game", {{"moves", 0}});
    Step();  // the first frame starts everything
  }
  // Steps `seconds` of frames; before each, `ask(frame)` says whether the game asks for a
  // save. Returns the frame times (from this call's start) at which the file was written.
  std::vector<double> Run(double seconds, const std::function<bool(int)>& ask) {
    std::vector<double> writes;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int frame = 0; frame < frames; ++frame) {
      const int before = game->saveCount;
      if (ask(frame)) {
        game->data = {{"moves", frame}};
        SaveManager::Instance()->RequestSave();
      }
      Step();
      if (game->saveCount != before) writes.push_back((frame + 1) / 60.0);
    }
    return writes;
  }
  int SavedMoves() {
    std::optional<std::string> text = ReadSaveFile();
    return text ? engine::Json::Parse(*text)["game"]["moves"].AsInt() : -1;
  }

  TestSection* game = nullptr;
};

TEST_F(SaveSoonTest, AskingEveryFrameWritesOnceASecondAndNeverLeavesMoreThanASecondUnsaved) {
  std::vector<double> writes = Run(5.0, [](int) { return true; });
  ASSERT_FALSE(writes.empty());
  EXPECT_LE(writes.front(), 1.0 / 60.0 + 1e-9) << "an idle manager serves the first request on the next frame";
  for (size_t i = 1; i < writes.size(); ++i) {
    EXPECT_GE(writes[i] - writes[i - 1], 1.0 - 1e-6) << "writes " << i - 1 << " and " << i << " are too close";
    EXPECT_LE(writes[i] - writes[i - 1], 1.0 + 1.5 / 60.0) << "a change waited longer than a second";
  }
  EXPECT_GE(writes.size(), 5u);
  EXPECT_LE(writes.size(), 6u);
  // What the last write holds is the game as it was then; the rest is at most a second old.
  EXPECT_GE(SavedMoves(), 5 * 60 - 61);
}

TEST_F(SaveSoonTest, OnlyAskingWritesAndAWriteOfAnyKindStartsTheSecondAgain) {
  struct Case {
    const char* what;
    double pauseAt;      // seconds into the run at which the application pauses (< 0: never)
    double askAt;        // seconds into the run at which the game asks once (< 0: never)
    double expectWrite;  // when the request is served (< 0: not at all)
  };
  const Case cases[] = {
      {"never asked", -1, -1, -1},
      {"asked after a quiet spell", -1, 2.0, 2.0 + 1 / 60.0},
      {"asked just after a pause wrote", 1.0, 1.25, 2.0},
      {"asked long after a pause wrote", 1.0, 3.0, 3.0 + 1 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(1.5, [](int) { return false; });  // a second and more since any earlier write
    const int pauseFrame = static_cast<int>(c.pauseAt * 60.0 + 0.5);
    const int askFrame = static_cast<int>(c.askAt * 60.0 + 0.5);
    std::vector<double> writes = Run(4.0, [&](int frame) {
      if (c.pauseAt >= 0 && frame == pauseFrame) {
        harness.engine().SendPause(true);
        harness.engine().SendPause(false);
      }
      return c.askAt >= 0 && frame == askFrame;
    });
    std::vector<double> served;
    for (double t : writes)
      if (t > c.askAt) served.push_back(t);
    if (c.expectWrite < 0) {
      EXPECT_TRUE(served.empty());
    } else {
      ASSERT_EQ(served.size(), 1u);
      EXPECT_NEAR(served[0], c.expectWrite, 1.5 / 60.0);
      EXPECT_EQ(SavedMoves(), askFrame);
    }
  }
}

TEST_F(SaveSoonTest, AStoppedClockAFailedWriteAndThePreferencesAreAllHandled) {
  // The game's time stopped (a pause menu): frame time still passes, the write still happens.
  engine::Time::SetTimeScale(0.0f);
  std::vector<double> writes = Run(0.5, [](int frame) { return frame == 0; });
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(writes.size(), 1u);

  // A write that fails is tried again a second later without being asked again.
  Run(1.5, [](int) { return false; });
  game->throwOnSave = true;
  Run(0.1, [](int frame) { return frame == 0; });
  EXPECT_TRUE(SaveManager::Instance()->saveRequested());
  game->throwOnSave = false;
  writes = Run(1.2, [](int) { return false; });
  EXPECT_EQ(writes.size(), 1u);
  EXPECT_FALSE(SaveManager::Instance()->saveRequested());

  // The preferences go to disk with the save.
  engine::Prefs::SetInt("todayBest", 17);
  Run(1.5, [](int frame) { return frame == 0; });
  std::optional<std::string> prefs = engine::FileStorage::ReadAllText(harness.dataDir() + "/prefs.json");
  ASSERT_TRUE(prefs);
  EXPECT_EQ(engine::Json::Parse(*prefs)["todayBest"].AsInt(), 17);

  // A changed preference (a switch of the settings, the consent answer) is a change to keep by
  // itself: on disk within a second though nobody asks.
  engine::Prefs::SetInt("colorLabels", 1);
  writes = Run(1.1, [](int) { return false; });
  EXPECT_EQ(writes.size(), 1u);
  prefs = engine::FileStorage::ReadAllText(harness.dataDir() + "/prefs.json");
  ASSERT_TRUE(prefs);
  EXPECT_EQ(engine::Json::Parse(*prefs)["colorLabels"].AsInt(), 1);
}

}  // namespace
}  // namespace lumo::test
