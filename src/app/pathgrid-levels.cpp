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

// Dispatches the level tool's command line through one table. Each row holds the subcommand's
// name, its usage, a summary, its option text and the function that runs it. main looks the first
// argument up here and passes on the rest, and Help prints the same rows in this order, so a new
// subcommand needs only a new row. Option text is either empty or has a newline after every line,
// the last included, because Help cuts it at the newlines.
const Subcommand kSubcommands[] = {
    {"solve", "solve FILE|DIR...", "solve each level file (a folder: its *.txt files): unique, multiple or none", "",
     lumo::pathgrid::tools::RunSolve},
    {"check", "check FILE|DIR...", "check each level file against the game's rules and name its faults", "",
     lumo::pathgrid::tools::RunCheck},
    {"generate", "generate --rows R --cols C [OPTION]...", "write new levels with one solution each",
     "--rows R          the board's rows, 2 to 40\n"
     "--cols C          the board's columns, 2 to 40\n"
     "--shape NAME      rect (the default), blocks, holes, notched or ring\n"
     "--count N         how many levels to write (default 1)\n"
     "--seed S          the seed the levels come from (default 1)\n"
     "--out DIR         the folder to write them to (default .)\n"
     "--id-prefix P     the levels' ids begin with P (default SHAPE, ROWSxCOLS, s, SEED: rect5x5s1)\n"
     "--min-lines A     the fewest lines a level has, 1 to 16 (default: from the board's size)\n"
     "--max-lines B     the most lines a level has, 1 to 16 (default: from the board's size)\n",
     lumo::pathgrid::tools::RunGenerate},
    {"pack", "pack [OPTION]...", "order each pack's levels from easy to hard and write the catalogue",
     "--content DIR     the content folder (default content)\n"
     "--plan FILE       the packs' plan (default DIR/packs.json)\n"
     "--out FILE        the catalogue to write (default DIR/catalogue.json)\n",
     lumo::pathgrid::tools::RunPack},
    {"replay", "replay LEVEL_FILE SCRIPT_FILE [OPTION]...",
     "play a gesture script on a level and print the board's state as one JSON line",
     "--seed N          the seed of the game's random source (default 0)\n"
     "--each            print the state after every line of the script, not only at the end\n",
     lumo::pathgrid::tools::RunReplay},
};

int Help() {
  std::printf("usage: pathgrid-levels SUBCOMMAND [ARGUMENT]...\nThe level tool.\n");
  for (const Subcommand& command : kSubcommands) {
    std::printf("\n  %s\n      %s\n", command.usage, command.summary);
    // Prints one option line per turn, indented, up to the terminating zero; empty text skips the
    // loop. The search for a newline must succeed, since its result is used unchecked for both the
    // length and the next start.
    for (const char* line = command.options; *line;) {
      const char* end = std::strchr(line, '\n');
      std::printf("    %.*s\n", static_cast<int>(end - line), line);
      line = end + 1;
    }
  }
  std::printf("\n  --help            print this text and exit\n");
  return 0;
}

// A misuse is one line, not the whole usage.
int Refuse(const std::string& why) {
  // The message goes to stderr, so it does not mix with output that a script reads from stdout.
  std::fprintf(stderr, "pathgrid-levels: %s (see pathgrid-levels --help)\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first because everything below reads argv[1].
  if (argc < 2) return Refuse("needs a subcommand");
  // Help is matched before the table, so a row named help would never run.
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) return Help();
  // The function gets only what follows its name: "solve a.txt b.txt" passes the two file names,
  // and "solve" alone passes an empty list. Its result becomes the exit code.
  for (const Subcommand& command : kSubcommands)
    if (!std::strcmp(argv[1], command.name)) return command.run(std::vector<std::string>(argv + 2, argv + argc));
  return Refuse(std::string("unknown subcommand ") + argv[1]);
}
