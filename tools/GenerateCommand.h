// `generate`: writes new level files with one solution each, reproducible from a seed.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

int RunGenerate(const std::vector<std::string>& args);

}  // namespace lumo::pathgrid::tools
