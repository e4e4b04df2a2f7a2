// `replay LEVEL_FILE SCRIPT_FILE [--seed N] [--each]`: plays a gesture script on a real board
// set up as the game starts a level, and prints the board state as one line of JSON (after
// every script line with --each).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

int RunReplay(const std::vector<std::string>& args);
// The same, writing to the given streams (for tests).
int Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumo::pathgrid::tools
