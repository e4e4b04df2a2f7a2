// Problems the player can act on are told on screen at start: a data folder that cannot be
// written (the game goes on and saves once it can), a level file that cannot be played (a
// headless run then fails).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"
#include "scene/StartupNotices.h"

namespace lumo::test {
namespace {

using engine::testing::Shell;
using engine::testing::ShellRun;

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The open popups of a dump, and the text of the first object of that name.
struct Dump {
  engine::Json ui;
  explicit Dump(const std::string& path)
      : ui(engine::Json::Parse(engine::FileStorage::ReadAllText(path).value_or("{}"))) {}
  bool Open(const std::string& popup) const {
    for (int i = 0; i < ui["popups"].Count(); ++i)
      if (ui["popups"][i].AsString() == popup) return true;
    return false;
  }
  std::string Text(const std::string& name) const {
    for (int i = 0; i < ui["objects"].Count(); ++i)
      if (ui["objects"][i]["name"].AsString() == name) return ui["objects"][i]["text"].AsString();
    return {};
  }
};

TEST(StartupNotices, LongPathsFoldAfterASlash) {
  struct Case {
    std::string path;
    size_t width;
    std::string folded;
  } cases[] = {
      {"level.txt", 28, "level.txt"},
      {"/home/player/.local/share/pathgrid", 28, "/home/player/.local/share/\npathgrid"},
      {"/a/b/c/d", 4, "/a/\nb/c/\nd"},
      // A name longer than the line keeps a line of its own, whole.
      {"/tmp/a-very-long-name-of-a-level-file.txt", 10, "/tmp/\na-very-long-name-of-a-level-file.txt"},
      {"", 28, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pathgrid::StartupNotices::FoldPath(c.path, c.width), c.folded) << c.path << " at " << c.width;
}

// Missing, a folder, and a level file the level check refuses: each is one clear line on
// stderr, a notice naming the file and the reason, and status 1 headless.
TEST(StartupNotices, ALevelFileThatCannotBePlayedIsToldOnScreenAndFailsAHeadlessRun) {
  engine::testing::TempFolder dir;
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir / "bad.txt", "bad\n{\"rows\":2,\"cols\":2,\"cells\":[[0]]}\n"));
  ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir / "dump.txt", "1 dump " + dir / "ui.json" + "\n"));
  struct Case {
    std::string file, reason;
  } cases[] = {{"missing.txt", "it does not exist"}, {"folder", "it is a folder"}, {"bad.txt", ""}};
  for (const Case& c : cases) {
    const ShellRun run = Shell("SDL_AUDIODRIVER=dummy " + kProgram + " --headless --data-dir " + dir / "data" +
                               " --level " + dir / c.file + " --input-script " + dir / "dump.txt");
    EXPECT_EQ(run.status, 1) << c.file << "\n" << run.output;
    EXPECT_EQ(Count(run.output, "error: ") + Count(run.output, "warning: "), 1) << c.file << "\n" << run.output;
    const Dump dump(dir / "ui.json");
    EXPECT_TRUE(dump.Open("level_unavailable")) << c.file;
    const std::string message = dump.Text("messageText");
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    EXPECT_NE(message.find("cannot be played: " + c.reason), std::string::npos) << message;
  }
  // A level that plays has no notice and ends well.
  const ShellRun good = Shell("SDL_AUDIODRIVER=dummy " + kProgram + " --headless --data-dir " + dir / "data" +
                              " --level " + FixtureLevel("window-5x5") + " --input-script " + dir / "dump.txt");
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_FALSE(Dump(dir / "ui.json").Open("level_unavailable"));
}

// The folder holds a save but takes no new files: the start says so (one line, a notice
// naming the folder), play goes on from the save, and once the folder can be written a
// change made meanwhile reaches the disk without a restart.
TEST(StartupNotices, AnUnwritableDataFolderIsToldAtStartAndTheSaveWaitsForIt) {
  // Root writes anywhere: the game then runs as nobody in a folder root owns.
  const bool asRoot = ::geteuid() == 0;
  if (asRoot && Shell("command -v setpriv").status != 0) GTEST_SKIP() << "needs setpriv to drop root";
  engine::testing::TempFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);  // the dump and the log
  const std::string data = dir / "data";
  ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
  ASSERT_TRUE(
      engine::FileStorage::WriteAllText(data + "/save.json", "{\"game\":{\"star_amount\":7,\"hint_amount\":3}}"));
  ASSERT_EQ(::chmod((data + "/save.json").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
  // The notice is dumped, closed, the music switched off; then the game waits (at most ten
  // seconds) while the folder is opened.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(
      dir / "play.txt", "1 dump " + dir / "ui.json" +
                            "\n1.2 tap okButton\n2 tap settingsButton\n3 tap musicRow\n3.5 tap doneButton\n"
                            "4 wait-for neverShown\n"));
  ASSERT_EQ(::chmod((dir / "play.txt").c_str(), 0644), 0);
  const std::string as = asRoot ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string session = as + "env SDL_AUDIODRIVER=dummy " + kProgram + " --headless --data-dir " + data +
                              " --input-script " + dir / "play.txt" + " >" + dir / "game.log" +
                              " 2>&1 &\n"
                              "pid=$!\n"
                              "for i in $(seq 100); do test -s " +
                              dir / "ui.json" +
                              " && break; sleep 0.1; done\n"
                              "sleep 1; chmod 0777 " +
                              data +
                              "\n"
                              "for i in $(seq 50); do grep -q '\"is_music_on\":false' " +
                              data +
                              "/save.json && break; sleep 0.1; done\n"
                              "kill $pid; wait $pid\n";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir / "session.sh", session));
  const ShellRun run = Shell("sh " + dir / "session.sh");
  const std::string log = engine::FileStorage::ReadAllText(dir / "game.log").value_or("");
  EXPECT_EQ(run.status, 0) << log;
  EXPECT_EQ(Count(log, "[SaveManager] The data folder " + data + " cannot be written (Permission denied)"), 1) << log;
  EXPECT_EQ(Count(log, "[SaveManager] The data folder can be written again"), 1) << log;
  const Dump dump(dir / "ui.json");
  EXPECT_TRUE(dump.Open("storage_unavailable")) << log;
  EXPECT_NE(dump.Text("messageText").find("cannot be saved to"), std::string::npos) << dump.Text("messageText");
  EXPECT_NE(dump.Text("messageText").find("(Permission denied)"), std::string::npos) << dump.Text("messageText");
  EXPECT_EQ(dump.Text("starAmountText"), "7") << "play goes on from the save";
  const engine::Json save = engine::Json::Parse(engine::FileStorage::ReadAllText(data + "/save.json").value_or("{}"));
  EXPECT_EQ(save["game"]["star_amount"].AsInt(), 7);
  EXPECT_FALSE(save["sound_manager"]["is_music_on"].AsBool()) << "the change made meanwhile";
}

}  // namespace
}  // namespace lumo::test
