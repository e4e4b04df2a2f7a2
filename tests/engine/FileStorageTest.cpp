// Whole-file storage: round trip, missing files, refused kinds and sizes, and replacement that
// survives a writer killed before the rename.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <future>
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

// Reads on a thread of its own; a read still waiting after ten seconds (a FIFO opened the
// blocking way) is woken by a writer that opens and closes the FIFO, so the test fails rather
// than hangs.
std::optional<std::string> ReadWithinTenSeconds(const std::string& path, size_t cap, std::string& fault) {
  auto read = std::async(std::launch::async, [&] { return FileStorage::ReadAllText(path, cap, &fault); });
  if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << path << ": the read blocked";
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  return read.get();
}

TEST(FileStorage, OnlyARegularFileWithinTheCapIsReadAndNothingBlocksOrFillsMemory) {
  engine::testing::TempFolder dir;
  ASSERT_TRUE(FileStorage::WriteAllText(dir / "three", "abc"));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Sparse: two gigabytes on paper, nothing on the disk; read whole it would fill memory.
  ASSERT_TRUE(FileStorage::WriteAllText(dir / "huge", ""));
  ASSERT_EQ(::truncate(std::string(dir / "huge").c_str(), 2LL << 30), 0);
  std::filesystem::create_symlink(dir / "three", dir / "link");
  struct Case {
    std::string path;
    size_t cap;
    std::optional<std::string> text;
    std::string fault;  // empty when read
  };
  const Case cases[] = {
      {dir / "three", 3, "abc", ""},
      {dir / "link", 3, "abc", ""},
      {dir / "three", 2, std::nullopt, "is larger than 2 bytes"},
      {dir / "huge", FileCaps::kContent, std::nullopt, "is larger than 16 MiB"},
      {dir / "fifo", FileCaps::kContent, std::nullopt, "is not a regular file (a device, a FIFO or a socket)"},
      {"/dev/zero", FileCaps::kContent, std::nullopt, "is not a regular file (a device, a FIFO or a socket)"},
      {dir.path(), FileCaps::kContent, std::nullopt, "is a folder"},
      {dir / "missing", FileCaps::kContent, std::nullopt, "does not exist"},
      // The system gives its size as 0: the read itself stops past the cap.
      {"/proc/self/maps", 16, std::nullopt, "is larger than 16 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string fault;
    EXPECT_EQ(ReadWithinTenSeconds(c.path, c.cap, fault), c.text);
    EXPECT_EQ(fault, c.fault);
    if (c.path != "/proc/self/maps") EXPECT_EQ(FileStorage::RegularFileFault(c.path, c.cap), c.fault);
  }
}

TEST(FileStorage, ARefusalIsLoggedUnlessTheCallerTakesTheFault) {
  engine::testing::TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  engine::testing::LogCapture log;
  EXPECT_FALSE(FileStorage::ReadAllText(dir / "fifo").has_value());
  EXPECT_FALSE(FileStorage::ReadAllText(dir / "missing").has_value());
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Has(dir / "fifo")) << "the missing file is its reader's to report";
  std::string fault;
  EXPECT_FALSE(FileStorage::ReadAllText(dir / "fifo", FileCaps::kContent, &fault).has_value());
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(FileStorage, AppendingMakesTheFileAndRefusesAFifoWithoutWaitingForAReader) {
  engine::testing::TempFolder dir;
  EXPECT_TRUE(FileStorage::AppendText(dir / "log", "a\n"));
  EXPECT_TRUE(FileStorage::AppendText(dir / "log", "b\n"));
  EXPECT_EQ(FileStorage::ReadAllText(dir / "log"), "a\nb\n");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(FileStorage::AppendText(dir / "fifo", "a\n"));
  EXPECT_FALSE(FileStorage::AppendText(dir.path(), "a\n"));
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

// A kill between a write's temporary file and its rename leaves the file behind: the start
// clears those of every file, and only those.
TEST(FileStorage, LeftoverTemporaryFilesOfCutOffWritesAreRemoved) {
  engine::testing::TempFolder dir;
  struct Case {
    const char* name;
    bool removed;
  } cases[] = {
      {"save.json.tmp-Ab3dE9", true}, {"notifications.json.tmp-x1y2z3", true}, {"prefs.json.tmp-QQQQQQ", true},
      {"save.json", false},           {"save.json.tmp-12345", false},          {"notes.tmp-.txt", false},
      {".tmp-abcdef", false},         {"save.json.corrupt-17", false},
  };
  for (const Case& c : cases) ASSERT_TRUE(FileStorage::WriteAllText(dir / c.name, "x"));
  ASSERT_EQ(::mkdir((dir / "folder.tmp-abcdef").c_str(), 0755), 0);
  FileStorage::RemoveLeftoverTemporaryFiles(dir.path());
  for (const Case& c : cases) EXPECT_EQ(FileStorage::Exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.tmp-abcdef")) << "only files are taken";
}

}  // namespace
}  // namespace lumo::test
