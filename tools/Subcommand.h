// One subcommand of the level tool: its name, its usage line, its help and what runs it.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

struct Subcommand {
  const char* name;
  const char* usage;
  const char* summary;  // what it does, one line
  // One line an option, "--name VALUE   what it does", each ending in a line break; may be empty.
  const char* options;
  // Takes the arguments after the subcommand's name; returns the exit status.
  int (*run)(const std::vector<std::string>& args);
};

}  // namespace lumo::pathgrid::tools
