// The level tool: generate, solve, check and pack level files. Each subcommand is one row below.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/CheckCommand.h"
#include "tools/GenerateCommand.h"
#include "tools/PackCommand.h"
#include "tools/ReplayCommand.h"
#include "tools/SolveCommand.h"
#include "tools/Subcommand.h"

namespace {

using lumo::pathgrid::tools::Subcommand;

const Subcommand kSubcommands[] = {
    {"solve", "solve FILE|DIR...", lumo::pathgrid::tools::RunSolve},
    {"check", "check FILE|DIR...", lumo::pathgrid::tools::RunCheck},
    {"generate",
     "generate --rows R --cols C [--shape rect|blocks|holes|notched|ring] [--count N] [--seed S] [--out DIR]\n"
     "           [--id-prefix P] [--min-lines A --max-lines B]",
     lumo::pathgrid::tools::RunGenerate},
    {"pack", "pack [--content DIR] [--plan FILE] [--out FILE]", lumo::pathgrid::tools::RunPack},
    {"replay", "replay LEVEL_FILE SCRIPT_FILE [--seed N] [--each]", lumo::pathgrid::tools::RunReplay},
};

int Help() {
  std::printf("usage: pathgrid-levels SUBCOMMAND ...\n");
  for (const Subcommand& command : kSubcommands) std::printf("  %s\n", command.usage);
  std::printf("  --help\n");
  return 0;
}

// A misuse is one line, not the whole usage.
int Refuse(const std::string& why) {
  std::fprintf(stderr, "pathgrid-levels: %s (see pathgrid-levels --help)\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Refuse("needs a subcommand");
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) return Help();
  for (const Subcommand& command : kSubcommands)
    if (!std::strcmp(argv[1], command.name)) return command.run(std::vector<std::string>(argv + 2, argv + argc));
  return Refuse(std::string("unknown subcommand ") + argv[1]);
}
