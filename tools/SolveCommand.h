// `solve FILE...`: the solutions of each level (up to two) and the time taken.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

int RunSolve(const std::vector<std::string>& args);

}  // namespace lumo::pathgrid::tools
