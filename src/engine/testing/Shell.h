// For tests of whole programs and of what they leave on disk: a shell command's exit status
// and output, and a text file's lines.
#pragma once

#include <string>
#include <vector>

namespace engine::testing {

struct ShellRun {
  int status = -1;     // the exit status; -1 when it could not start or was killed
  std::string output;  // stdout and stderr together
};

ShellRun Shell(const std::string& command);

// The file's lines without their line ends; none when it is missing.
std::vector<std::string> FileLines(const std::string& path);

}  // namespace engine::testing
