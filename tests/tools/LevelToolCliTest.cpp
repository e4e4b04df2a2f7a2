// The pathgrid-levels program end to end: bad files are reported and the run goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/Shell.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = engine::testing::ShellRun;

// Starts the built pathgrid-levels program through a shell and judges it by its exit status and by
// parts of its output. The tests write level files into a temporary folder and pass their paths,
// or the folder itself, on the command line. The arguments are one string that the shell splits,
// so quotes in it act as shell quotes. In these tests status 0 means success, 1 that some file had
// a fault, and 2 that the arguments were refused.
ToolRun Tool(const std::string& args) {
  return engine::testing::Shell(std::string(PATHGRID_BINARY_DIR) + "/pathgrid-levels " + args);
}

class LevelToolCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running at the same time; each test starts with the
    // folder made anew.
    dir = fs::temp_directory_path() / ("pathgrid-levels-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Returns the full path, because the tool prints a file's path and ": " before its fault and the
  // tests search for exactly that.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    // Binary mode writes the bytes unchanged, which matters for contents with zero bytes and bare
    // line feeds.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  fs::path dir;
};

// One folder passes through three commands: generate fills it, check reads all of it, solve takes
// a single file by name.
TEST_F(LevelToolCli, GeneratedLevelsCheckCleanAndSolveUnique) {
  const ToolRun generate = Tool("generate --rows 6 --cols 6 --count 3 --seed 4 --id-prefix t --out " + dir.string());
  ASSERT_EQ(generate.status, 0) << generate.output;
  const ToolRun check = Tool("check " + dir.string());
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("checked 3 levels, 0 with faults"), std::string::npos) << check.output;
  // The numbers in file names start at 1 and have four digits, so this is the second of the three
  // levels.
  const ToolRun solve = Tool("solve " + (dir / "t-0002.txt").string());
  EXPECT_EQ(solve.status, 0);
  EXPECT_NE(solve.output.find("t-0002.txt: unique ("), std::string::npos) << solve.output;
}

// Seven faulty inputs and one good file in each run. The good one must come through whether it
// stands first, as for check, or last, as for solve.
TEST_F(LevelToolCli, MalformedFilesAreReportedAndTheRunGoesOn) {
  const std::string good =
      Write("good.txt", "good\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}");
  // The binary text is built with an explicit length because its first byte is zero, where a plain
  // string would end at once. deep.txt has 100000 open brackets to test deep nesting. twin.txt is
  // a correct level whose only fault is an id already used.
  const std::string files[] = {
      Write("empty.txt", ""),
      Write("binary.txt", std::string("\x00\xff\x7f{[\n\x01\"", 9)),
      Write("deep.txt", "x\n" + std::string(100000, '[')),
      Write("huge.txt", "x\n{\"rows\":99999999999,\"cols\":-5,\"cells\":[[1e300]],\"line_coords\":[[1e300,-1e300]]}"),
      Write("strings.txt",
            "x\n{\"rows\":\"1\",\"cols\":\"3\",\"cells\":[[\"a\",{},null]],\"line_coords\":[[0,0,\"0\",\"2\"],7]}"),
      Write("twin.txt", "good\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}"),
      (dir / "missing.txt").string(),
  };
  std::string args;
  for (const std::string& f : files) args += " " + f;
  // The good file goes first so that it holds the id "good" and twin.txt gets the fault; in the
  // other order the blame would move to the good file.
  const ToolRun check = Tool("check " + good + args);
  EXPECT_EQ(check.status, 1);
  for (const std::string& f : files)
    EXPECT_NE(check.output.find(f + ": "), std::string::npos) << f << "\n" << check.output;
  EXPECT_EQ(check.output.find(good + ": "), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("is also the id of " + good), std::string::npos) << check.output;
  // Eight is the good file plus the seven others: missing.txt counts as checked although there is
  // nothing to read.
  EXPECT_NE(check.output.find("checked 8 levels, 7 with faults"), std::string::npos) << check.output;
  const ToolRun solve = Tool("solve" + args + " " + good);
  EXPECT_EQ(solve.status, 1);
  EXPECT_NE(solve.output.find(good + ": unique"), std::string::npos) << solve.output;
}

// Paths that are not level files: each gets one line naming it and the fault, the run goes on
// with the next file and ends with status 1; nothing blocks or reads without end.
TEST_F(LevelToolCli, HostilePathsAreNamedAndTheRunGoesOn) {
  const std::string good =
      Write("good.txt", "good\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}");
  // The second good level lies one folder down, so the counts are right only if the tool goes into
  // subfolders.
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "good2.txt")
      << "good2\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}";
  fs::create_symlink("loop.txt", dir / "loop.txt");          // a link to itself
  fs::create_directory_symlink(".", dir / "sub" / "again");  // a folder link back up: not followed
  // Opening a pipe that has no writer would wait without end, so the tool has to look at the kind
  // of file before it opens it.
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  const std::string fifo = (dir / "fifo.txt").string();
  // For check, `summary` is the closing count; for solve it is the result of a good file, which
  // shows that the run went on. Given the folder, the 2 are good.txt and good2.txt and the 1 is
  // loop.txt; given by name, loop.txt is itself one of the 2.
  struct Case {
    const char* command;
    std::string args;
    std::vector<std::string> lines;  // parts of the output, one per fault
    const char* summary;
  } cases[] = {
      {"check", dir.string(), {"loop.txt: cannot be read: "}, "checked 2 levels, 1 with faults"},
      {"check",
       "/dev/zero " + fifo + " " + good,
       {"/dev/zero: is not a regular file", fifo + ": is not a regular file"},
       "checked 3 levels, 2 with faults"},
      {"solve",
       dir.string() + " /dev/zero",
       {"loop.txt: cannot be read: ", "/dev/zero: error: is not a regular file"},
       "good2.txt: unique"},
      {"solve", fifo + " " + good, {fifo + ": error: is not a regular file"}, "good.txt: unique"},
      {"check", (dir / "loop.txt").string() + " " + good, {"loop.txt: cannot be read: "}, "checked 2 levels, 1 with"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(std::string(c.command) + " " + c.args);
    EXPECT_EQ(run.status, 1) << c.command << " " << c.args << "\n" << run.output;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_NE(run.output.find(c.summary), std::string::npos) << c.summary << "\n" << run.output;
  }
  // The replay refuses them too, at once.
  EXPECT_NE(Tool("replay /dev/zero " + good).output.find("/dev/zero: cannot read the level file: is not a regular"),
            std::string::npos);
  // Replay takes the level first and the script second, so here the pipe is refused in the
  // script's place.
  EXPECT_NE(Tool("replay " + good + " " + fifo).output.find(fifo + ": cannot read the script: is not a regular"),
            std::string::npos);
}

// The prefix becomes part of a file name, so separators and double dots must be refused before
// anything is written.
TEST_F(LevelToolCli, GeneratedIdsStayInsideTheOutputFolder) {
  fs::create_directories(dir / "out");
  // The last literal stands for a, two backslashes, b. The single quotes around the prefix in the
  // command keep the shell from changing it.
  for (const char* prefix : {"../x", "a/b", "..", "x..y", "a\\\\b"}) {
    const ToolRun run =
        Tool("generate --rows 5 --cols 5 --out " + (dir / "out").string() + " --id-prefix '" + prefix + "'");
    EXPECT_EQ(run.status, 2) << prefix << "\n" << run.output;
    EXPECT_NE(run.output.find("is not a plain name"), std::string::npos) << run.output;
  }
  // The output folder is one level below `dir` for a reason: with the prefix "../x" the first file
  // would land in `dir` as x-0001.txt, where the next check looks for it.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
  EXPECT_FALSE(fs::exists(dir / "x-0001.txt"));
}

// No command, an unknown one, a zero size, an unknown shape, a minimum of 9 above a maximum of 6,
// an option without its value, and check without paths must all end with 2, not with the 1 used
// for faulty files.
TEST_F(LevelToolCli, BadArgumentsAreRefused) {
  EXPECT_EQ(Tool("").status, 2);
  EXPECT_EQ(Tool("frobnicate").status, 2);
  EXPECT_EQ(Tool("generate --rows 0 --cols 5").status, 2);
  EXPECT_EQ(Tool("generate --rows 5 --cols 5 --shape circle").status, 2);
  EXPECT_EQ(Tool("generate --rows 5 --cols 5 --min-lines 9 --max-lines 6").status, 2);
  EXPECT_EQ(Tool("generate --rows").status, 2);
  EXPECT_EQ(Tool("check").status, 2);
}

}  // namespace
