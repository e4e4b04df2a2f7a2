// The real game against a real leaderboard server: open the challenge, get a guest name, solve
// two levels by drawing them, let the clock run out, submit, and find the score on the daily
// board; the challenge screen and the time-up popup are rendered on the way.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
namespace {

namespace fs = std::filesystem;

// Plays the built game binary as a child process against a server binary started on a free
// loopback port. Server forks and stops that process, TinyContent lays out a content root, Game
// composes the shell line and RunCommand runs it. The test then judges a run by its exit status,
// its output and a JSON dump of the UI. The runs share one data folder and one server store, so
// their order matters: the first needs an empty board and fills it, and the later ones wait for
// its entry.
const std::string kGame = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";
const std::string kServer = std::string(PATHGRID_BINARY_DIR) + "/pathgrid-server";
const std::string kShots = std::string(PATHGRID_BINARY_DIR) + "/screenshots";

// Binding to port 0 makes the kernel pick an unused port, which getsockname then reads back. The
// socket is closed before returning so that the server can bind the same number. A failed bind or
// getsockname gives 0.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// Probes by making a real connection and dropping it at once, so true means that something is
// listening on that loopback port at this moment.
bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

// The leaderboard server on its SQLite store in `folder`, for the length of a test.
class Server {
 public:
  // The constructor returns once the server accepts connections or the wait has run out, and it
  // reports neither, so a test has to check up() before using url().
  explicit Server(const std::string& folder) : port_(FreePort()) {
    const std::string listen = "127.0.0.1:" + std::to_string(port_);
    const std::string store = "sqlite:" + folder + "/leaderboard.db";
    const std::string secret = folder + "/secret";
    const std::string log = folder + "/server.log";
    // The argument strings are built before the fork, so the child only has to redirect its output
    // and exec.
    pid_ = fork();
    if (pid_ == 0) {
      // Standard error is pointed at the same log file as standard output, so both streams end up
      // in server.log.
      if (FILE* out = std::freopen(log.c_str(), "w", stdout)) dup2(fileno(out), 2);
      execl(kServer.c_str(), kServer.c_str(), "--listen", listen.c_str(), "--store", store.c_str(), "--secret-file",
            secret.c_str(), "--signin-limit", "0", static_cast<char*>(nullptr));
      // Reached only if execl failed. _exit ends the child without running the exit handlers or
      // flushing the stdio buffers it inherited from the test process.
      _exit(127);
    }
    // Polls up to 200 times with 25 ms between tries, about 5 seconds of sleeping at the most, and
    // goes on as soon as a connection succeeds.
    for (int i = 0; i < 200 && !Accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ~Server() {
    // After a failed fork pid_ is -1, and kill with -1 would signal every process the user may
    // signal. waitpid reaps the child, so the server has ended before the destructor returns.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool up() const { return pid_ > 0 && Accepts(port_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int port_;
  pid_t pid_ = -1;
};

// Appends to output instead of replacing it, so a caller that reuses the string clears it between
// runs.
int RunCommand(const std::string& command, std::string* output) {
  engine::testing::ShellRun run = engine::testing::Shell(command);
  *output += run.output;
  return run.status;
}

// A content root like the shipped one, but whose catalogue is one tiny level with a known
// answer: a challenge's random levels can then be solved by a script.
std::string TinyContent(const std::string& folder) {
  const fs::path source = fs::path(PATHGRID_SOURCE_DIR) / "content";
  const fs::path content = fs::path(folder) / "root" / "content";
  fs::create_directories(content / "levels" / "tiny");
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    const std::string name = entry.path().filename().string();
    // Everything else is linked to the source tree. These two names are left out because the tiny
    // versions take their place; a link named levels would also fail, as that directory already
    // exists.
    if (name != "catalogue.json" && name != "levels") fs::create_symlink(entry.path(), content / name);
  }
  // One row of three cells and one line through (0,0), (0,1) and (0,2): the same six numbers that
  // the scripts pass to draw.
  engine::FileStorage::WriteAllText(
      (content / "levels/tiny/tiny-1.txt").string(),
      "tiny-1\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}\n");
  engine::FileStorage::WriteAllText(
      (content / "catalogue.json").string(),
      R"({"bundles":[{"bundleName":"Tiny","packListItemTemplate":"pack_list_item","packs":[{"packId":"tiny",)"
      R"("packName":"Tiny","packDescription":"","unlockType":0,"unlockStarsAmount":0,)"
      R"("levelFiles":["levels/tiny/tiny-1.txt"]}]}]})");
  // Gives the parent of content, not content itself, as the value for PATHGRID_CONTENT_ROOT.
  return (fs::path(folder) / "root").string();
}

// The assignments in front of the program apply to this one command only. The values are joined
// without quoting, so paths must hold no spaces or shell characters.
std::string Game(const std::string& root, const std::string& data, const Server& server, const std::string& size,
                 const std::string& script, const std::string& shot) {
  return "PATHGRID_CONTENT_ROOT=" + root +
         " SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " + kGame + " --data-dir " +
         data + " --window " + size + " --backend " + server.url() + " --input-script " + script + " --screenshot " +
         shot;
}

TEST(ChallengeEndToEnd, TwoSolvedLevelsReachTheDailyBoard) {
  // Declared before the server and therefore destroyed after it: the server has stopped before the
  // folder object that holds its database goes away.
  engine::testing::TempFolder dir;
  Server server(dir.path());
  ASSERT_TRUE(server.up()) << "pathgrid-server did not start";
  const std::string root = TinyContent(dir.path());
  fs::create_directories(kShots);
  const std::string dump = dir.path() + "/ui.json";
  // The second level start of a run offers a free hint; the player closes the offer and plays on.
  const std::string script = dir.path() + "/run.txt";
  // Waiting for the empty-board text works only while nobody has submitted, so this run comes
  // first. Both draws give the same answer because the catalogue has a single level. The dump
  // comes last, once the daily tab shows an entry.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(script,
                                                "0.3 tap mainChallengeButton\n"
                                                "0.6 wait-text No data at this time.\n"
                                                "0.9 tap startChallengeButton\n"
                                                "1.5 draw 0 0 0 1 0 2\n"
                                                "2.8 wait-for free_hint\n"
                                                "3.1 tap closeButton\n"
                                                "3.6 draw 0 0 0 1 0 2\n"
                                                "310 wait-for submitScoreButton\n"
                                                "310.5 tap submitScoreButton\n"
                                                "311 wait-for LeaderboardItem\n"
                                                "311.5 tap dailyTab\n"
                                                "312 wait-for LeaderboardItem\n"
                                                "312.5 dump " +
                                                    dump + "\n"));
  std::string output;
  ASSERT_EQ(RunCommand(Game(root, dir.path() + "/data", server, "540x960", script, kShots + "/challenge-540x960.png"),
                       &output),
            0)
      << output;
  EXPECT_NE(output.find("submitted score"), std::string::npos) << output;
  const auto text = engine::FileStorage::ReadAllText(dump);
  ASSERT_TRUE(text) << output;
  const engine::Json ui = engine::Json::Parse(*text);
  EXPECT_EQ(ui["screen"].AsString(), "challenge");
  std::string name, row, score, todayBest;
  for (const engine::Json& object : ui["objects"].AsArray()) {
    const std::string n = object["name"].AsString(), t = object["text"].AsString();
    if (n == "nameText") name = t;
    // The row and score keep the first non-empty text in dump order, while nameText and todayBest
    // keep the last one seen.
    if (n == "rankNameText" && row.empty()) row = t;
    if (n == "scoreText" && score.empty()) score = t;
    if (n == "todayBest") todayBest = t;
  }
  // rfind with position 0 can match only at the start, so this is a prefix test. The full length
  // of 15 is the 6 characters of the prefix plus 9 more.
  EXPECT_EQ(name.rfind("Guest_", 0), 0u) << name;
  EXPECT_EQ(name.size(), 15u) << name;
  EXPECT_EQ(row, "1." + name);
  // Two solved levels give a score of 2, which is also the best of the day since this is the only
  // run submitted.
  EXPECT_EQ(score, "2");
  EXPECT_EQ(todayBest, "2");

  // The pictures: the board at a landscape size, and the time-up popup of a run at both.
  const std::string board = dir.path() + "/board.txt";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(board, "0.3 tap mainChallengeButton\n0.6 wait-for LeaderboardItem\n"));
  output.clear();
  EXPECT_EQ(RunCommand(Game(root, dir.path() + "/data", server, "960x540", board, kShots + "/challenge-960x540.png"),
                       &output),
            0)
      << output;
  const std::string timeUp = dir.path() + "/time-up.txt";
  // Solves one level and stops at the submit button without tapping it, so these runs add nothing
  // to the board.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(
      timeUp,
      "0.3 tap mainChallengeButton\n0.6 wait-for LeaderboardItem\n0.9 tap startChallengeButton\n"
      "1.5 draw 0 0 0 1 0 2\n305 wait-for submitScoreButton\n"));
  for (const char* size : {"540x960", "960x540"}) {
    output.clear();
    EXPECT_EQ(RunCommand(Game(root, dir.path() + "/data", server, size, timeUp, kShots + "/time-up-" + size + ".png"),
                         &output),
              0)
        << output;
  }
}

}  // namespace
}  // namespace lumo::test
