// The pathgrid-levels program end to end: bad files are reported and the run goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string output;
};

ToolRun Tool(const std::string& args) {
  const std::string command = std::string(PATHGRID_BINARY_DIR) + "/pathgrid-levels " + args + " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class LevelToolCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pathgrid-levels-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  fs::path dir;
};

TEST_F(LevelToolCli, GeneratedLevelsCheckCleanAndSolveUnique) {
  const ToolRun generate = Tool("generate --rows 6 --cols 6 --count 3 --seed 4 --id-prefix t --out " + dir.string());
  ASSERT_EQ(generate.status, 0) << generate.output;
  const ToolRun check = Tool("check " + dir.string());
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("checked 3 levels, 0 with faults"), std::string::npos) << check.output;
  const ToolRun solve = Tool("solve " + (dir / "t-0002.txt").string());
  EXPECT_EQ(solve.status, 0);
  EXPECT_NE(solve.output.find("t-0002.txt: unique ("), std::string::npos) << solve.output;
}

TEST_F(LevelToolCli, MalformedFilesAreReportedAndTheRunGoesOn) {
  const std::string good =
      Write("good.txt", "good\n{\"rows\":1,\"cols\":3,\"cells\":[[0,0,0]],\"line_coords\":[[0,0,0,1,0,2]]}");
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
  const ToolRun check = Tool("check " + good + args);
  EXPECT_EQ(check.status, 1);
  for (const std::string& f : files)
    EXPECT_NE(check.output.find(f + ": "), std::string::npos) << f << "\n" << check.output;
  EXPECT_EQ(check.output.find(good + ": "), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("is also the id of " + good), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("checked 8 levels, 7 with faults"), std::string::npos) << check.output;
  const ToolRun solve = Tool("solve" + args + " " + good);
  EXPECT_EQ(solve.status, 1);
  EXPECT_NE(solve.output.find(good + ": unique"), std::string::npos) << solve.output;
}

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
