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

int Usage(FILE* to) {
  std::fprintf(to, "usage: pathgrid-levels SUBCOMMAND ...\n");
  for (const Subcommand& command : kSubcommands) std::fprintf(to, "  %s\n", command.usage);
  return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr);
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) return Usage(stdout);
  for (const Subcommand& command : kSubcommands)
    if (!std::strcmp(argv[1], command.name)) return command.run(std::vector<std::string>(argv + 2, argv + argc));
  std::fprintf(stderr, "pathgrid-levels: unknown subcommand %s\n", argv[1]);
  return Usage(stderr);
}
