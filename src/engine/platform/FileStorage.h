// Whole-file text storage: read a file, or replace it atomically so that a crash or power
// loss leaves either the old or the new content, never a mix. Every file opened by name goes
// through here first, so that a FIFO or a device never blocks and a huge file never fills memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/FileCaps.h"

namespace engine {

class FileStorage {
 public:
  // The fault of a path where nothing is.
  static constexpr const char* kMissing = "does not exist";
  static constexpr const char* kTooLarge = "is larger than ";  // and the cap, "16 MiB"

  // A regular file (or a link to one) exists at `path`.
  static bool Exists(const std::string& path);
  // The whole file when it is a regular file (or a link to one) of at most `maxBytes`; else
  // nothing, and `fault` (when given) says why, in words that follow the path: "does not exist",
  // "is a folder", "is not a regular file (a device, a FIFO or a socket)", "is larger than 16
  // MiB", "cannot be read: Permission denied". It never blocks on a FIFO nor reads beyond the
  // cap. A caller that takes no fault hears of a refused kind or size by a warning line.
  static std::optional<std::string> ReadAllText(const std::string& path, size_t maxBytes = FileCaps::kContent,
                                                std::string* fault = nullptr);
  // The same checks without reading, for a file that a library opens by name itself (a font, a
  // database): why it must not be opened, or an empty text when it may be.
  static std::string RegularFileFault(const std::string& path, size_t maxBytes);
  // Appends to a regular file, making it when missing; false when it cannot (a FIFO, a device
  // and a folder included), without blocking.
  static bool AppendText(const std::string& path, const std::string& text);
  // Writes a temporary file in the same folder, flushes it to disk, then renames it over
  // `path`. False (with an error line) when any step fails; the old file is then untouched.
  static bool WriteAllText(const std::string& path, const std::string& text);
  // Copies a regular file of at most `maxBytes` byte for byte (atomically, like WriteAllText).
  static bool Copy(const std::string& from, const std::string& to, size_t maxBytes = FileCaps::kSave);
  static bool Delete(const std::string& path);
  // Removes the temporary files that writes cut off by a crash or a kill left in `folder`
  // ("<name>.tmp-XXXXXX" of WriteAllText): nothing reads them, and they would pile up.
  static void RemoveLeftoverTemporaryFiles(const std::string& folder);
  // Whether files can be made in `folder`: a probe file is created and removed. Empty when
  // they can, else why not ("Permission denied", "Read-only file system", ...).
  static std::string WritableFault(const std::string& folder);

  // Tests only: called with the temporary file's path after it is flushed and before the
  // rename, so a test can kill the writer at the worst moment. Empty to clear.
  static void SetBeforeRenameHookForTests(std::function<void(const std::string& tempPath)> hook);
};

}  // namespace engine
