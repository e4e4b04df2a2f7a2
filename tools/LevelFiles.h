// Turns command-line paths into level files: a folder stands for its *.txt files, sorted.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

std::vector<std::string> ListLevelFiles(const std::vector<std::string>& paths);

}  // namespace lumo::pathgrid::tools
