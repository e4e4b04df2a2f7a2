// `check FILE...`: structure, stored solution, uniqueness, and level ids unique across the files.
#include "CheckCommand.h"

#include <cstdio>
#include <map>

#include "LevelChecker.h"
#include "LevelFiles.h"

namespace lumo::pathgrid::tools {

// Checks every listed level file, prints one line per fault and a closing count, and returns the
// exit code: 0 without faults, 1 with any, 2 when no files were given and listing reported
// nothing. Paths that could not be listed count as faulty beside the levels.
int RunCheck(const std::vector<std::string>& paths) {
  std::vector<std::string> listFaults;
  const std::vector<std::string> args = ListLevelFiles(paths, listFaults);
  for (const std::string& fault : listFaults) std::printf("%s\n", fault.c_str());
  if (args.empty()) {
    std::fprintf(stderr, "check: no level files given\n");
    return listFaults.empty() ? 2 : 1;
  }
  std::map<std::string, std::string> fileOfId;
  // What could not be listed counts as faulty too.
  int faulty = static_cast<int>(listFaults.size());
  for (const std::string& path : args) {
    LevelReport report = LevelChecker::Check(path);
    if (report.id && !report.id->empty()) {
      // emplace keeps the first file with an id, so a later duplicate gets the fault, which names
      // that first file.
      auto [it, fresh] = fileOfId.emplace(*report.id, path);
      if (!fresh) report.faults.push_back("the level id " + *report.id + " is also the id of " + it->second);
    }
    for (const std::string& fault : report.faults) std::printf("%s: %s\n", path.c_str(), fault.c_str());
    faulty += !report.faults.empty();
  }
  std::printf("checked %zu levels, %d with faults\n", args.size(), faulty);
  return faulty ? 1 : 0;
}

}  // namespace lumo::pathgrid::tools
