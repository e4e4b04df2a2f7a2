// Whole-file text storage: read a file, or replace it atomically so that a crash or power
// loss leaves either the old or the new content, never a mix.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class FileStorage {
 public:
  // A regular file (or a link to one) exists at `path`.
  static bool Exists(const std::string& path);
  // The whole file, or nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadAllText(const std::string& path);
  // Writes a temporary file in the same folder, flushes it to disk, then renames it over
  // `path`. False (with an error line) when any step fails; the old file is then untouched.
  static bool WriteAllText(const std::string& path, const std::string& text);
  // Copies a file byte for byte (atomically, like WriteAllText).
  static bool Copy(const std::string& from, const std::string& to);
  static bool Delete(const std::string& path);

  // Tests only: called with the temporary file's path after it is flushed and before the
  // rename, so a test can kill the writer at the worst moment. Empty to clear.
  static void SetBeforeRenameHookForTests(std::function<void(const std::string& tempPath)> hook);
};

}  // namespace engine
