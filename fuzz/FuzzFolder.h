// A scratch folder for a fuzz target's files: made once (in memory where /dev/shm exists) and
// removed when the fuzzer exits.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace lumo::fuzz {

inline std::string& FuzzFolderPath() {
  static auto* folder = new std::string();  // never destroyed: the exit handler still reads it
  return *folder;
}

inline const std::string& FuzzFolder(const std::string& target) {
  std::string& folder = FuzzFolderPath();
  if (folder.empty()) {
    std::string inMemory = "/dev/shm/fuzz_" + target + "_XXXXXX";
    std::string onDisk = "/tmp/fuzz_" + target + "_XXXXXX";
    const char* made = mkdtemp(inMemory.data());
    if (!made) made = mkdtemp(onDisk.data());
    if (!made) std::abort();
    folder = made;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzFolderPath(), ignored);
    });
  }
  return folder;
}

}  // namespace lumo::fuzz
