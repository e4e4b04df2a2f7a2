// Turns command-line paths into level files (a folder stands for its *.txt files, sorted),
// taking hostile paths (loops, unreadable folders) in its stride; engine::FileStorage reads them.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

// The level files under `paths`. A folder that cannot be listed, and an entry whose kind
// cannot be told (a symbolic link loop), add one "PATH: fault" line to `faults`; the listing
// goes on with the rest.
std::vector<std::string> ListLevelFiles(const std::vector<std::string>& paths, std::vector<std::string>& faults);

// An id that may name a file inside a chosen folder: not empty, no path separator, no "..".
bool IsSafeFileId(const std::string& id);

}  // namespace lumo::pathgrid::tools
