// The programs' command lines as a user meets them: --help lists every option the parser takes,
// and every mistake a user can make is one clear line on standard error and a non-zero status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../server/ServerProcess.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
namespace {

using engine::testing::Shell;

const std::string kBin = std::string(PATHGRID_BINARY_DIR) + "/";

struct ProgramRun {
  int status = -1;
  std::vector<std::string> errors;  // the lines of standard error
  std::string output;               // standard output
};

// Runs `command` in `dir` with standard error and output apart. `timeout` turns a program that
// blocks (on a FIFO) into status 124 rather than a hung test.
ProgramRun RunIn(const engine::testing::TempFolder& dir, const std::string& command) {
  const std::string err = dir / "stderr.txt", out = dir / "stdout.txt";
  ProgramRun run;
  run.status = Shell("{ cd " + dir.path() + " && timeout 60 " + command + " 2>" + err + " >" + out + "; }").status;
  run.errors = engine::testing::FileLines(err);
  run.output = engine::FileStorage::ReadAllText(out).value_or("");
  return run;
}

// The options --help names: every "--word" at the start of one of its lines.
std::set<std::string> OptionsInHelp(const std::string& help) {
  std::set<std::string> found;
  const std::regex option(R"(^\s+(--[a-z][a-z-]*))");
  std::smatch match;
  for (size_t start = 0; start < help.size();) {
    const size_t end = std::min(help.find('\n', start), help.size());
    const std::string line = help.substr(start, end - start);
    if (std::regex_search(line, match, option)) found.insert(match[1]);
    start = end + 1;
  }
  return found;
}

struct OptionCase {
  std::string command;  // the program, and the subcommand where there is one
  std::string option;
  std::string value;  // empty for a switch
};

// Each option (with a good value) is taken: the parser goes on to the next argument and refuses
// that one by name. The help's options are exactly the table's.
void ExpectHelpListsEveryOption(const std::string& program, const std::vector<OptionCase>& options) {
  engine::testing::TempFolder dir;
  const ProgramRun help = RunIn(dir, kBin + program + " --help");
  ASSERT_EQ(help.status, 0) << program;
  EXPECT_TRUE(help.errors.empty()) << program;
  std::set<std::string> table = {"--help"};
  for (const OptionCase& c : options) {
    SCOPED_TRACE(c.command + " " + c.option);
    table.insert(c.option);
    // The level tool's subcommands read options in pairs: the refused one gets a value too.
    const ProgramRun taken = RunIn(dir, kBin + c.command + " " + c.option + " " + c.value + " --no-such-option x");
    EXPECT_EQ(taken.status, 2);
    ASSERT_EQ(taken.errors.size(), 1u);
    EXPECT_NE(taken.errors[0].find("unknown option --no-such-option"), std::string::npos) << taken.errors[0];
  }
  EXPECT_EQ(OptionsInHelp(help.output), table) << help.output;
}

TEST(CommandLine, HelpListsEveryOptionTheParserTakes) {
  const std::string game = "pathgrid", server = "pathgrid-server";
  ExpectHelpListsEveryOption(game, {{game, "--data-dir", "data"},
                                    {game, "--window", "300x700"},
                                    {game, "--level", "level.txt"},
                                    {game, "--screenshot", "shot.png"},
                                    {game, "--input-script", "script.txt"},
                                    {game, "--headless", ""},
                                    {game, "--offline", ""},
                                    {game, "--backend", "http://127.0.0.1:9"},
                                    {game, "--ads-fill", "0.5"},
                                    {game, "--consent", "decline"}});
  ExpectHelpListsEveryOption(server, {{server, "--listen", "127.0.0.1:0"},
                                      {server, "--store", "sqlite:board.db"},
                                      {server, "--secret-file", "secret"},
                                      {server, "--threads", "2"},
                                      {server, "--clock-offset", "-60"},
                                      {server, "--signin-limit", "0"}});
  const std::string generate = "pathgrid-levels generate", pack = "pathgrid-levels pack",
                    replay = "pathgrid-levels replay";
  ExpectHelpListsEveryOption("pathgrid-levels", {{generate, "--rows", "3"},
                                                 {generate, "--cols", "3"},
                                                 {generate, "--shape", "ring"},
                                                 {generate, "--count", "2"},
                                                 {generate, "--seed", "7"},
                                                 {generate, "--out", "levels"},
                                                 {generate, "--id-prefix", "x"},
                                                 {generate, "--min-lines", "2"},
                                                 {generate, "--max-lines", "4"},
                                                 {pack, "--content", "content"},
                                                 {pack, "--plan", "plan.json"},
                                                 {pack, "--out", "catalogue.json"},
                                                 {replay, "--seed", "3"},
                                                 {replay, "--each", ""}});
  engine::testing::TempFolder dir;
  const ProgramRun levels = RunIn(dir, kBin + "pathgrid-levels --help");
  for (const char* subcommand : {"solve", "check", "generate", "pack", "replay"})
    EXPECT_NE(levels.output.find(std::string("\n  ") + subcommand + " "), std::string::npos) << subcommand;
  EXPECT_EQ(RunIn(dir, kBin + "pathgrid-assets --help").status, 0);
}

TEST(CommandLine, EveryMistakeIsOneClearLineAndANonZeroStatus) {
  engine::testing::TempFolder dir;
  const std::string d = dir.path() + "/";
  ASSERT_TRUE(engine::FileStorage::WriteAllText(d + "afile", "x"));
  ASSERT_EQ(::mkfifo((d + "fifo").c_str(), 0600), 0);
  // Sparse: a gigabyte that takes no room, far beyond any script, level or key.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(d + "huge", ""));
  ASSERT_EQ(::truncate((d + "huge").c_str(), 1LL << 30), 0);
  ASSERT_TRUE(engine::FileStorage::WriteAllText(d + "quit.txt", "0.2 quit\n"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(d + "bad-script.txt", "0.1 press 1 2\n"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(d + "bad-level.txt", "not a level\n{\"rows\": 0}\n"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(d + "secret", std::string(64, 'k') + "\n"));
  ASSERT_TRUE(engine::FileStorage::WriteAllText(d + "challenge.txt", "0.5 tap mainChallengeButton\n9 quit\n"));
  ASSERT_EQ(::mkdir((d + "locked").c_str(), 0), 0);
  const std::string nobody = "127.0.0.1:" + std::to_string(FreePort());  // nothing listens there
  // Takes connections and never answers: a Redis that has stopped, another program's port.
  const int silentSocket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(silentSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(silentSocket, 8), 0);
  ASSERT_EQ(getsockname(silentSocket, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string silent = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  const std::string game = kBin + "pathgrid --data-dir data ";
  const std::string headless = " --input-script quit.txt --headless";
  const std::string server = kBin + "pathgrid-server --listen 127.0.0.1:0 ";
  struct Case {
    std::string command;
    int status;
    std::string line;       // what the one line says
    bool gameRuns = false;  // the game started: its information lines may come too
    bool asUser = false;    // a permission check, which root passes
  };
  const Case cases[] = {
      {game + "--frob", 2, "pathgrid: unknown option --frob (see pathgrid --help)"},
      {game + "level.txt", 2, "pathgrid: unexpected argument level.txt (see pathgrid --help)"},
      {game + "--window 12", 2, "pathgrid: --window wants WIDTHxHEIGHT, each from 100 to 8192, not \"12\""},
      {game + "--window 300x50", 2, "--window wants WIDTHxHEIGHT"},
      {game + "--ads-fill", 2, "pathgrid: --ads-fill needs a value (RATE)"},
      {game + "--ads-fill 1.5", 2, "--ads-fill wants a share from 0 to 1"},
      {game + "--consent maybe", 2, "--consent wants accept or decline"},
      {game + "--backend ftp://example.org", 2, "--backend wants an http:// or https:// address"},
      {game + "--offline=yes", 2, "--offline takes no value"},
      {game + "--headless", 2, "--headless needs an --input-script"},
      {kBin + "pathgrid --data-dir afile", 1, "data folder " + d + "afile"},
      {kBin + "pathgrid --data-dir afile/below", 1, "data folder " + d + "afile/below"},
      {"env XDG_DATA_HOME=" + d + "afile " + kBin + "pathgrid-server --listen 127.0.0.1:0", 1,
       "data folder " + d + "afile/pathgrid-server"},
      {kBin + "pathgrid --data-dir locked", 1, "The data folder " + d + "locked cannot be read", false, true},
      {game + "--input-script missing.txt --headless", 2, "pathgrid: missing.txt: does not exist"},
      {game + "--input-script fifo --headless", 2, "pathgrid: fifo: is not a regular file"},
      {game + "--input-script /dev/zero --headless", 2, "pathgrid: /dev/zero: is not a regular file"},
      {game + "--input-script huge --headless", 2, "pathgrid: huge: is larger than 32 MiB"},
      {game + "--input-script . --headless", 2, "pathgrid: .: is a folder"},
      {game + "--input-script bad-script.txt --headless", 2, "line 1"},
      // The game shows a level it cannot play on screen, and a headless run ends with status 1.
      {game + "--level missing.txt" + headless, 1, "Cannot read the level file missing.txt: it does not exist", true},
      {game + "--level fifo" + headless, 1, "Cannot read the level file fifo: it is not a regular file", true},
      {game + "--level /dev/zero" + headless, 1, "Cannot read the level file /dev/zero: it is not a regular", true},
      {game + "--level huge" + headless, 1, "Cannot read the level file huge: it is larger than 1 MiB", true},
      {game + "--level bad-level.txt" + headless, 1, "Level cannot be played", true},
      {game + "--screenshot no-such-folder/shot.png", 1, "pathgrid: cannot write no-such-folder/shot.png", true},
      // The game plays on without its server: it says so once, however often it tries again.
      {game + "--backend http://" + nobody + " --consent accept --input-script challenge.txt --headless", 0,
       "cannot reach the server at http://" + nobody, true},
      {server + "--frob", 2, "pathgrid-server: unknown option --frob (see pathgrid-server --help)"},
      {server + "--threads 4x", 2, "--threads wants a number from 1 to 1024, not 4x"},
      {server + "--secret-file secret --store redis://" + nobody, 1, "cannot reach Redis at " + nobody},
      {server + "--secret-file secret --store redis://" + silent, 1, "Redis at " + silent + " did not answer PING"},
      {server + "--secret-file secret --store sqlite:fifo", 1, "cannot open SQLite database fifo: it is not a regular"},
      {server + "--secret-file secret --store sqlite:/dev/zero", 1, "SQLite database /dev/zero: it is not a regular"},
      {server + "--secret-file fifo --store sqlite:board.db", 1, "secret file fifo: it is not a regular file"},
      {server + "--secret-file /dev/zero --store sqlite:board.db", 1, "secret file /dev/zero: it is not a regular"},
      {server + "--secret-file huge --store sqlite:board.db", 1, "secret file huge: it is larger than 4 KiB"},
      {kBin + "pathgrid-levels", 2, "pathgrid-levels: needs a subcommand (see pathgrid-levels --help)"},
      {kBin + "pathgrid-levels frobnicate", 2, "unknown subcommand frobnicate"},
      {kBin + "pathgrid-levels replay --frob", 2, "replay: unknown option --frob"},
      {kBin + "pathgrid-levels replay huge quit.txt", 2, "huge: cannot read the level file: is larger than 1 MiB"},
      {kBin + "pathgrid-levels replay bad-level.txt fifo", 2, "fifo: cannot read the script: is not a regular"},
      {kBin + "pathgrid-assets", 2, "usage: pathgrid-assets FOLDER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    if (c.asUser && ::geteuid() == 0) continue;
    const ProgramRun run = RunIn(dir, c.command);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.status, 124) << "it blocked";
    std::vector<std::string> lines = run.errors;
    // A game that ran logs what it does; its warnings and errors are what the user reads.
    if (c.gameRuns)
      std::erase_if(lines, [](const std::string& line) {
        return line.rfind("error: ", 0) != 0 && line.rfind("warning: ", 0) != 0 && line.rfind("pathgrid", 0) != 0;
      });
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(run.errors);
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
  }
  close(silentSocket);
}

}  // namespace
}  // namespace lumo::test
