// `check FILE...`: everything a shipped level must satisfy; one line per fault.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

int RunCheck(const std::vector<std::string>& args);

}  // namespace lumo::pathgrid::tools
