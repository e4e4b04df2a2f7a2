// Atomic replace: mkstemp beside the target, write, fsync, rename, fsync the folder.
#include "engine/platform/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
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

// "16 MiB", "4 KiB" or "100 bytes".
std::string SizeText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string OpenFault(int error) {
  return error == ENOENT ? FileStorage::kMissing : std::string("cannot be read: ") + std::strerror(error);
}

std::string KindOrSizeFault(const struct stat& info, size_t maxBytes) {
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return "is not a regular file (a device, a FIFO or a socket)";
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return FileStorage::kTooLarge + SizeText(maxBytes);
  return {};
}

// The kind is told by stat before anything is opened (opening some devices does something);
// fstat after the non-blocking open tells it again for what was really opened. Reading stops
// one byte past the cap, for files whose size the system does not know (those under /proc).
// `refused` tells a refused kind or size from a file that is missing or cannot be read.
std::optional<std::string> ReadCapped(const std::string& path, size_t maxBytes, std::string& fault, bool& refused) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    fault = OpenFault(errno);
    return std::nullopt;
  }
  refused = true;
  if (fault = KindOrSizeFault(info, maxBytes); !fault.empty()) return std::nullopt;
  refused = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fault = OpenFault(errno);
    return std::nullopt;
  }
  if (::fstat(fd, &info) != 0 || !(fault = KindOrSizeFault(info, maxBytes)).empty()) {
    refused = !fault.empty();
    if (fault.empty()) fault = OpenFault(errno);
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    // One byte past the cap is enough to tell a file too large (text never exceeds the cap here).
    const size_t left = maxBytes - text.size();
    const size_t want = left < buffer.size() ? left + 1 : buffer.size();
    const ssize_t got = ::read(fd, buffer.data(), want);
    if (got < 0) {
      if (errno == EINTR) continue;
      fault = OpenFault(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer.data(), static_cast<size_t>(got));
    if (text.size() > maxBytes) {
      refused = true;
      fault = FileStorage::kTooLarge + SizeText(maxBytes);
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return text;
}

}  // namespace

bool FileStorage::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileStorage::ReadAllText(const std::string& path, size_t maxBytes, std::string* fault) {
  std::string refusal;
  bool refused = false;
  std::optional<std::string> text = ReadCapped(path, maxBytes, refusal, refused);
  if (!text) {
    // A missing or unreadable file has always been its reader's to report; a refused kind or
    // size is said here for readers that do not ask.
    if (fault)
      *fault = refusal;
    else if (refused)
      Log::Warning(std::string(kTag) + path + " " + refusal + "; it is not read");
  }
  return text;
}

std::string FileStorage::RegularFileFault(const std::string& path, size_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return OpenFault(errno);
  return KindOrSizeFault(info, maxBytes);
}

bool FileStorage::AppendText(const std::string& path, const std::string& text) {
  // Non-blocking: opening a FIFO without a reader for writing fails at once rather than waits.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat info {};
  const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && WriteFully(fd, text);
  ::close(fd);
  return ok;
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

bool FileStorage::Copy(const std::string& from, const std::string& to, size_t maxBytes) {
  std::optional<std::string> text = ReadAllText(from, maxBytes);
  return text && WriteAllText(to, *text);
}

bool FileStorage::Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void FileStorage::RemoveLeftoverTemporaryFiles(const std::string& folder) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr size_t kUnique = 6;  // the XXXXXX that mkstemp fills
  std::error_code error;
  std::vector<std::filesystem::path> leftovers;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const size_t mark = name.rfind(kMark);
    if (mark != std::string::npos && mark > 0 && name.size() == mark + kMark.size() + kUnique &&
        it->is_regular_file(error))
      leftovers.push_back(it->path());
  }
  for (const auto& path : leftovers) std::filesystem::remove(path, error);
}

std::string FileStorage::WritableFault(const std::string& folder) {
  std::string probe = folder + "/.write-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  // A full disk takes the name but not the byte: that folder cannot hold a save either.
  const bool written = ::write(fd, "", 1) == 1;
  const int error = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return written ? std::string() : std::strerror(error);
}

void FileStorage::SetBeforeRenameHookForTests(std::function<void(const std::string&)> hook) {
  BeforeRenameHook().With([&](RenameHook& h) { h = std::move(hook); });
}

}  // namespace engine
