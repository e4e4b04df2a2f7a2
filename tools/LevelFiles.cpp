// Lists level files without trusting the paths it is given.
#include "LevelFiles.h"

#include <algorithm>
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

bool IsSafeFileId(const std::string& id) {
  return !id.empty() && id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
         id.find("..") == std::string::npos && id.find('\0') == std::string::npos;
}

}  // namespace lumo::pathgrid::tools
