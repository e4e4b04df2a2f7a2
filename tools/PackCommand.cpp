// `pack`: orders each pack from easy to hard and writes the catalogue.
#include "PackCommand.h"

#include <cstdio>

#include "CataloguePacker.h"

namespace lumo::pathgrid::tools {

// Reads option and value pairs, lets CataloguePacker::Pack do the work and turns its faults into
// the exit status: 2 for bad arguments, 1 for faults, 0 for success.
int RunPack(const std::vector<std::string>& args) {
  std::string content = "content";
  std::string plan;
  std::string out;
  for (size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "pack: %s needs a value\n", args[i].c_str());
      return 2;
    }
    if (args[i] == "--content")
      content = args[i + 1];
    else if (args[i] == "--plan")
      plan = args[i + 1];
    else if (args[i] == "--out")
      out = args[i + 1];
    else {
      std::fprintf(stderr, "pack: unknown option %s\n", args[i].c_str());
      return 2;
    }
  }
  // Filled in after the loop because both defaults depend on the final `content`, wherever
  // --content stood: `--content levels` alone gives levels/packs.json.
  if (plan.empty()) plan = content + "/packs.json";
  if (out.empty()) out = content + "/catalogue.json";
  const std::vector<std::string> faults = CataloguePacker::Pack(content, plan, out);
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  if (!faults.empty()) return 1;
  std::printf("wrote %s\n", out.c_str());
  return 0;
}

}  // namespace lumo::pathgrid::tools
