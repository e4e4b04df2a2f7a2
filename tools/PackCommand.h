// `pack [--content DIR] [--plan FILE] [--out FILE]`: writes the catalogue from the level folders.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

int RunPack(const std::vector<std::string>& args);

}  // namespace lumo::pathgrid::tools
