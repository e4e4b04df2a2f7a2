// Lists and reads level files without trusting the paths it is given.
#include "LevelFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lumo::pathgrid::tools {

namespace {

namespace fs = std::filesystem;

// The *.txt files under a folder, recursing into real subfolders (a link to a folder is not
// followed, so no loop of links can keep the listing going).
void ListFolder(const fs::path& folder, std::vector<std::string>& found, std::vector<std::string>& faults) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) {
    faults.push_back(folder.string() + ": cannot be listed: " + error.message());
    return;
  }
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) {
      faults.push_back(folder.string() + ": cannot be listed to the end: " + error.message());
      return;
    }
    const fs::directory_entry& entry = *it;
    std::error_code kind;
    if (entry.is_directory(kind) && !entry.is_symlink(kind)) {
      ListFolder(entry.path(), found, faults);
      continue;
    }
    if (entry.path().extension() != ".txt") continue;
    // Only what is a file (or links to one) is a level; a link that leads nowhere readable
    // (a loop) is named rather than skipped.
    const bool regular = entry.is_regular_file(kind);
    if (kind && kind != std::errc::no_such_file_or_directory) {
      faults.push_back(entry.path().string() + ": cannot be read: " + kind.message());
    } else if (regular) {
      found.push_back(entry.path().string());
    }
  }
}

}  // namespace

std::vector<std::string> ListLevelFiles(const std::vector<std::string>& paths, std::vector<std::string>& faults) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    const bool folder = fs::is_directory(path, error);
    if (!folder) {
      files.push_back(path);  // a missing or odd file is reported by whoever reads it
      continue;
    }
    std::vector<std::string> found;
    ListFolder(path, found, faults);
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::string& fault) {
  // Non-blocking, so that opening a FIFO without a writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fault = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fault = S_ISDIR(info.st_mode) ? "is a folder, not a level file"
                                  : "is not a regular file (a device, a FIFO or a socket), not a level file";
    return std::nullopt;
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fault = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return text;
}

bool IsSafeFileId(const std::string& id) {
  return !id.empty() && id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
         id.find("..") == std::string::npos && id.find('\0') == std::string::npos;
}

}  // namespace lumo::pathgrid::tools
