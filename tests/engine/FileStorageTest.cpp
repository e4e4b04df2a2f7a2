// Whole-file storage: round trip, missing files, and replacement that survives a writer
// killed before the rename.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/FileStorage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"

// Every fsync of this test program comes through here on its way to the kernel, so that a
// test can see which file was flushed when.
namespace {
std::mutex fsyncLogLock;
std::vector<std::string>* fsyncLog = nullptr;

std::string PathOfDescriptor(int fd) {
  char target[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return n < 0 ? "?" : std::string(target, static_cast<size_t>(n));
}
}  // namespace

extern "C" int fsync(int fd) {
  {
    std::lock_guard<std::mutex> hold(fsyncLogLock);
    if (fsyncLog) fsyncLog->push_back("fsync " + PathOfDescriptor(fd));
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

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

TEST(FileStorage, AReplacedFileKeepsItsPermissions) {
  engine::testing::TempFolder dir;
  for (mode_t mode : {0644, 0640, 0600, 0664}) {
    const std::string path = dir / ("mode-" + std::to_string(mode));
    ASSERT_TRUE(FileStorage::WriteAllText(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(FileStorage::WriteAllText(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(FileStorage::ReadAllText(path), "new");
  }
}

// The new content reaches the disk before it replaces the old, and the rename is flushed
// after it: a power loss leaves the old file or the new one, never an empty one.
TEST(FileStorage, FlushesTheNewFileBeforeTheRenameAndTheFolderAfter) {
  engine::testing::TempFolder dir;
  const std::string path = dir / "save.json";
  ASSERT_TRUE(FileStorage::WriteAllText(path, "old"));
  std::vector<std::string> steps;
  std::string tempPath;
  FileStorage::SetBeforeRenameHookForTests([&](const std::string& temp) {
    tempPath = temp;
    std::lock_guard<std::mutex> hold(fsyncLogLock);
    steps.push_back("rename");
  });
  {
    std::lock_guard<std::mutex> hold(fsyncLogLock);
    fsyncLog = &steps;
  }
  const bool written = FileStorage::WriteAllText(path, "new");
  {
    std::lock_guard<std::mutex> hold(fsyncLogLock);
    fsyncLog = nullptr;
  }
  FileStorage::SetBeforeRenameHookForTests({});
  ASSERT_TRUE(written);
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  const std::string temp =
      (std::filesystem::canonical(dir.path()) / std::filesystem::path(tempPath).filename()).string();
  EXPECT_EQ(steps, (std::vector<std::string>{"fsync " + temp, "rename", "fsync " + folder}));
  EXPECT_EQ(FileStorage::ReadAllText(path), "new");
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
