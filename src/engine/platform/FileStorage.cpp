// Atomic replace: mkstemp beside the target, write, fsync, rename, fsync the folder.
#include "engine/platform/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "[FileStorage] ";

using RenameHook = std::function<void(const std::string&)>;

Guarded<RenameHook>& BeforeRenameHook() {
  static auto* hook = new Guarded<RenameHook>();
  return *hook;
}

void LogFailure(const char* what, const std::string& path, int error) {
  Log::Error(std::string(kTag) + what + " " + path + ": " + std::strerror(error));
}

bool WriteFully(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool FileStorage::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileStorage::ReadAllText(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer.data(), static_cast<size_t>(got));
  }
  ::close(fd);
  return text;
}

bool FileStorage::WriteAllText(const std::string& path, const std::string& text) {
  std::string tempPath = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tempPath.data());
  if (fd < 0) {
    LogFailure("could not create a temporary file for", path, errno);
    return false;
  }
  // mkstemp gives 0600 (private data); a file being replaced keeps its own permissions.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  if (!WriteFully(fd, text) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(tempPath.c_str());
    LogFailure("could not write", path, error);
    return false;
  }
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(tempPath.c_str());
    LogFailure("could not write", path, error);
    return false;
  }
  if (RenameHook hook = BeforeRenameHook().With([](RenameHook& h) { return h; })) hook(tempPath);
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(tempPath.c_str());
    LogFailure("could not replace", path, error);
    return false;
  }
  // Make the rename itself durable.
  int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool FileStorage::Copy(const std::string& from, const std::string& to) {
  std::optional<std::string> text = ReadAllText(from);
  return text && WriteAllText(to, *text);
}

bool FileStorage::Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void FileStorage::SetBeforeRenameHookForTests(std::function<void(const std::string&)> hook) {
  BeforeRenameHook().With([&](RenameHook& h) { h = std::move(hook); });
}

}  // namespace engine
