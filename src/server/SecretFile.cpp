// The key is made with O_EXCL and mode 0600, so two servers starting at once agree on one key
// and no other user ever reads it.
#include "server/SecretFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"
#include "server/Crypto.h"

namespace lumo::server {
namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kMinKeyText = 32;

// `empty` tells a file with nothing in it yet (another server may be writing it).
std::optional<std::string> ReadKey(const std::string& path, std::string& error, bool& empty) {
  std::string fault;
  std::optional<std::string> key = engine::FileStorage::ReadAllText(path, engine::FileCaps::kSecret, &fault);
  if (!key) {
    error = "cannot read the secret file " + path + ": it " + fault;
    return std::nullopt;
  }
  empty = key->empty();
  struct stat info {};
  if (!empty && ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    engine::Log::Warning("[Server] the secret file " + path + " can be read by others; make it owner-only");
  while (!key->empty() && (key->back() == '\n' || key->back() == '\r' || key->back() == ' ')) key->pop_back();
  if (key->size() < kMinKeyText) {
    error = "the secret file " + path + " holds fewer than 32 characters";
    return std::nullopt;
  }
  return key;
}

}  // namespace

std::optional<std::string> SecretFile::LoadOrCreate(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno != EEXIST) {
      error = "cannot make the secret file " + path + ": " + std::strerror(errno);
      return std::nullopt;
    }
    // Another server may have made the file a moment ago and be writing it still.
    for (int attempt = 0;; ++attempt) {
      bool empty = false;
      std::optional<std::string> key = ReadKey(path, error, empty);
      if (key || !empty || attempt == 20) return key;
      usleep(50000);
    }
  }
  const std::string key = Crypto::Hex(Crypto::RandomBytes(kKeyBytes)) + "\n";
  const bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
  close(fd);
  if (!written) {
    unlink(path.c_str());
    error = "cannot write the secret file " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  engine::Log::Info("[Server] made a new secret in " + path);
  return key.substr(0, key.size() - 1);
}

}  // namespace lumo::server
