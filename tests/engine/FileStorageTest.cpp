// Whole-file storage: round trip, missing files, and replacement that survives a writer
// killed before the rename.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileStorage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
using namespace engine;
namespace {

TEST(FileStorage, RoundTripAndReplace) {
  engine::testing::TempFolder dir;
  std::string path = dir / "save.json";
  EXPECT_FALSE(FileStorage::Exists(path));
  EXPECT_FALSE(FileStorage::ReadAllText(path).has_value());
  ASSERT_TRUE(FileStorage::WriteAllText(path, "first"));
  EXPECT_TRUE(FileStorage::Exists(path));
  ASSERT_TRUE(FileStorage::WriteAllText(path, std::string("sec\0ond", 7)));
  EXPECT_EQ(FileStorage::ReadAllText(path), std::string("sec\0ond", 7));
  ASSERT_TRUE(FileStorage::WriteAllText(path, ""));
  EXPECT_EQ(FileStorage::ReadAllText(path), "");
  // Only the file itself is left: no temporary files lying around.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileStorage, FoldersAreNotFiles) {
  engine::testing::TempFolder dir;
  EXPECT_FALSE(FileStorage::Exists(dir.path()));
  EXPECT_FALSE(FileStorage::ReadAllText(dir.path()).has_value());
}

TEST(FileStorage, FailedWriteIsReportedAndLogged) {
  engine::testing::TempFolder dir;
  engine::testing::LogCapture log;
  EXPECT_FALSE(FileStorage::WriteAllText(dir / "no-such-folder/save.json", "x"));
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Has("[FileStorage]"));
  EXPECT_TRUE(log.Has("no-such-folder/save.json"));
}

TEST(FileStorage, WriterKilledBeforeTheRenameLeavesTheOldContentWhole) {
  engine::testing::TempFolder dir;
  std::string path = dir / "save.json";
  std::string old(100000, 'o');
  ASSERT_TRUE(FileStorage::WriteAllText(path, old));

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileStorage::SetBeforeRenameHookForTests([](const std::string&) { ::kill(::getpid(), SIGKILL); });
    FileStorage::WriteAllText(path, std::string(200000, 'n'));
    ::_exit(0);  // not reached: the hook kills the writer
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(FileStorage::ReadAllText(path), old);
  // The next write still goes through, over the debris of the dead one.
  ASSERT_TRUE(FileStorage::WriteAllText(path, "new"));
  EXPECT_EQ(FileStorage::ReadAllText(path), "new");
}

}  // namespace
}  // namespace lumo::test
