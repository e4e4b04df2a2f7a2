// One subcommand of the level tool: its name, its usage line and what runs it.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

struct Subcommand {
  const char* name;
  const char* usage;
  // Takes the arguments after the subcommand's name; returns the exit status.
  int (*run)(const std::vector<std::string>& args);
};

}  // namespace lumo::pathgrid::tools
