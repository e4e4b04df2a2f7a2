// Preference store: round trip through the file, missing keys, writes on pause and exit,
// and start-up over a corrupt file.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace engine;
namespace {

// Tests the preference store against a prefs.json in a temporary folder. SetUp resets the platform
// services onto that folder, and TearDown clears the values, since the store is reached through
// static calls and would carry them into the next test. The tests set values, cause a write
// directly, by a pause or by a shutdown, and then read the file or load it into a cleared store.
// The corrupt-file tests put damaged text in place first and check the warning, the copy set aside
// and the values that survive.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlatformServices::Reset(dir_.path()); }
  void TearDown() override { Prefs::Clear(); }
  std::string prefsPath() const { return dir_ / "prefs.json"; }
  engine::testing::TempFolder dir_;
};

TEST_F(PrefsTest, MissingKeysReadZeroOrTheDefault) {
  EXPECT_EQ(Prefs::GetInt("lastAdShowTime"), 0);
  EXPECT_EQ(Prefs::GetInt("lastAdShowTime", 7), 7);
  EXPECT_FALSE(Prefs::HasKey("lastAdShowTime"));
  // A stored 0 is not a missing key: HasKey turns true and the default 7 is ignored until
  // DeleteKey brings it back.
  Prefs::SetInt("lastAdShowTime", 0);
  EXPECT_TRUE(Prefs::HasKey("lastAdShowTime"));
  EXPECT_EQ(Prefs::GetInt("lastAdShowTime", 7), 0);
  Prefs::DeleteKey("lastAdShowTime");
  EXPECT_EQ(Prefs::GetInt("lastAdShowTime", 7), 7);
}

TEST_F(PrefsTest, RoundTripThroughTheFile) {
  Prefs::SetInt("isRate", 1);
  Prefs::SetInt("todayBest", -42);
  // This is the largest 32-bit int, so the trip covers the upper end of the range.
  Prefs::SetInt("lastAdShowTime", 2147483647);
  // The quotes and the line break in this key have to be escaped in the JSON text and restored on
  // load.
  Prefs::SetInt("odd \"key\"\n", 3);
  ASSERT_TRUE(Prefs::Save());
  // Empties the store, so that the values read after Load can come only from the file.
  Prefs::Clear();
  EXPECT_EQ(Prefs::GetInt("isRate"), 0);

  engine::testing::LogCapture log;
  Prefs::Load(prefsPath());
  EXPECT_EQ(Prefs::GetInt("isRate"), 1);
  EXPECT_EQ(Prefs::GetInt("todayBest"), -42);
  EXPECT_EQ(Prefs::GetInt("lastAdShowTime"), 2147483647);
  EXPECT_EQ(Prefs::GetInt("odd \"key\"\n"), 3);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, PauseAndExitWriteTheFileResumeDoesNot) {
  Prefs::SetInt("moreChallengeTime", 1);
  // The resume is tested while no file exists yet; after a pause has written one, its absence
  // could no longer show anything.
  Application::NotifyPause(false);
  EXPECT_FALSE(FileStorage::Exists(prefsPath()));
  Application::NotifyPause(true);
  EXPECT_TRUE(Application::isPaused());
  // This must stop the test on failure, because the next check dereferences the optional that
  // ReadAllText returns.
  ASSERT_TRUE(FileStorage::Exists(prefsPath()));
  EXPECT_NE(FileStorage::ReadAllText(prefsPath())->find("\"moreChallengeTime\":1"), std::string::npos);

  Prefs::SetInt("moreChallengeTime", 2);
  // No pause comes after the value 2 was set, so finding it in the file shows that the shutdown
  // writes too.
  PlatformServices::Shutdown();
  EXPECT_NE(FileStorage::ReadAllText(prefsPath())->find("\"moreChallengeTime\":2"), std::string::npos);
}

// Sets preferences from the scene's own callbacks: 1 on pause, 2 on resume and a mark on
// destruction. Their presence in the file shows whether the write came after the callback.
struct SetsPrefOnPause : Behaviour {
  void OnApplicationPause(bool paused) override { Prefs::SetInt("pausedWith", paused ? 1 : 2); }
  void OnDestroy() override { Prefs::SetInt("destroyed", 1); }
};

TEST_F(PrefsTest, EnginePauseAndShutdownWriteWhatTheSceneSet) {
  Engine engine(std::make_unique<HeadlessBackend>());
  engine.scene().CreateGameObject("host")->AddComponent<SetsPrefOnPause>();
  engine.Step(1.0f / 60);
  engine.SendPause(true);
  // The value is set during SendPause itself, so the write has to follow the callback. A missing
  // file reads as empty text and fails the search.
  EXPECT_NE(FileStorage::ReadAllText(prefsPath()).value_or("").find("\"pausedWith\":1"), std::string::npos);
  engine.SendPause(false);
  EXPECT_FALSE(Application::isPaused());
  // The mark from OnDestroy must reach the file, so the last write has to come after the scene's
  // objects are destroyed.
  engine.Shutdown();
  std::string text = FileStorage::ReadAllText(prefsPath()).value_or("");
  EXPECT_NE(text.find("\"pausedWith\":2"), std::string::npos);
  EXPECT_NE(text.find("\"destroyed\":1"), std::string::npos);
}

struct CorruptCase {
  const char* name;
  const char* text;
  const char* keptKey;  // a key that still reads after loading, or null
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one PrefsTest already has.
class CorruptPrefs : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPrefs, OneWarningACopyKeptAndStartUpGoesOn) {
  const CorruptCase& c = GetParam();
  ASSERT_TRUE(FileStorage::WriteAllText(prefsPath(), c.text));
  engine::testing::LogCapture log;
  Prefs::Load(prefsPath());

  EXPECT_EQ(log.Count(LogType::Warning), 1);
  // Together with the count above this rules out lines of other types: one warning and nothing
  // else.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Has("[Prefs]"));
  EXPECT_EQ(FileStorage::ReadAllText(prefsPath() + ".corrupt"), std::string(c.text));
  // In the three cases with a bad value beside a good one, good must still read 2. The other four
  // pass null and check no kept key.
  if (c.keptKey) {
    EXPECT_EQ(Prefs::GetInt(c.keptKey), 2);
  }
  // A value that is no int is dropped, not rounded or cut: neither 1.5 nor 99999999999, which is
  // above 2147483647, leaves a key.
  EXPECT_FALSE(Prefs::HasKey("bad"));

  // The store works, and the next pause replaces the bad file with a good one.
  Prefs::SetInt("isRate", 1);
  Application::NotifyPause(true);
  Prefs::Clear();
  engine::testing::LogCapture second;
  Prefs::Load(prefsPath());
  EXPECT_TRUE(second.lines().empty());
  EXPECT_EQ(Prefs::GetInt("isRate"), 1);
}

// The Garbage text is split after its first character because a hex escape runs on over following
// hex digits and would take in the E.
INSTANTIATE_TEST_SUITE_P(Files, CorruptPrefs,
                         ::testing::Values(CorruptCase{"Truncated", "{\"isRate\":1,\"todayB", nullptr},
                                           CorruptCase{"Garbage",
                                                       "\x7f"
                                                       "ELF\x01\x02",
                                                       nullptr},
                                           CorruptCase{"Blank", "  \n", nullptr},
                                           CorruptCase{"NotAnObject", "[1,2,3]", nullptr},
                                           CorruptCase{"TextValue", "{\"bad\":\"x\",\"good\":2}", "good"},
                                           CorruptCase{"FractionValue", "{\"bad\":1.5,\"good\":2}", "good"},
                                           CorruptCase{"TooLarge", "{\"bad\":99999999999,\"good\":2}", "good"}),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) {
                           return std::string(info.param.name);
                         });

// A bad file is set aside by a rename, which writes nothing (a full disk cannot stop it), and
// temporary files of writes cut off by a kill are cleaned at the next load.
TEST_F(PrefsTest, ABadFileIsMovedAsideWithoutWritingAndLeftoversAreCleaned) {
  // The first two names begin with the store's own file name and must be cleaned up; the third
  // does not and must stay.
  for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.corrupt.tmp-Z9y8X7", "other.tmp-1"})
    ASSERT_TRUE(FileStorage::WriteAllText(dir_ / name, name));
  ASSERT_TRUE(FileStorage::WriteAllText(prefsPath(), "{\"isRate\":1,\"todayB"));
  int writes = 0;
  // Installed after the test has written its own files, so that only writes made during Load are
  // counted.
  FileStorage::SetBeforeRenameHookForTests([&](const std::string&) { ++writes; });
  engine::testing::LogCapture log;
  Prefs::Load(prefsPath());
  // The hook refers to a local variable, so it has to be removed before the test returns.
  FileStorage::SetBeforeRenameHookForTests({});
  EXPECT_EQ(writes, 0);
  // Gone from the old name and whole under the new one: the file was moved, not copied.
  EXPECT_FALSE(FileStorage::Exists(prefsPath()));
  EXPECT_EQ(FileStorage::ReadAllText(prefsPath() + ".corrupt").value_or(""), "{\"isRate\":1,\"todayB");
  EXPECT_FALSE(FileStorage::Exists(dir_ / "prefs.json.tmp-a1B2c3"));
  EXPECT_FALSE(FileStorage::Exists(dir_ / "prefs.json.corrupt.tmp-Z9y8X7"));
  EXPECT_TRUE(FileStorage::Exists(dir_ / "other.tmp-1"));
}

TEST_F(PrefsTest, NoFileMeansEmptyPrefsWithoutWarnings) {
  engine::testing::LogCapture log;
  // A file that does not exist counts as a normal start, unlike the Blank case above, where a file
  // of white space draws a warning.
  Prefs::Load(dir_ / "never-written.json");
  EXPECT_EQ(Prefs::GetInt("isRate"), 0);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace lumo::test
