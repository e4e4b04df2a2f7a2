// Builds the catalogue (bundles, packs, unlock rules, ordered level files) from the pack plan and the level folders.
#pragma once

#include <string>
#include <vector>

namespace lumo::pathgrid::tools {

class CataloguePacker {
 public:
  // Branches the path search gets to score a level: more than any shipped level up to 12 x 12
  // needs, about a second on a 15 x 15 board that needs more.
  static constexpr unsigned long long kScoreBranches = 50000;
  // Scores of the levels that exhaust the budget start here, above any settled level's.
  static constexpr long long kBeyondBudget = 1000000000000LL;

  // Difficulty from the solver's effort: branching decisions weigh most, then the mean line length.
  static long long Difficulty(const std::string& levelPath, std::string& fault);

  // Reads `planPath` (bundles with their packs' ids, names, descriptions and star amounts), orders
  // each pack's levels in `contentDir`/levels/<pack id>/ from easy to hard and writes the
  // catalogue to `outPath`. Faults are returned; nothing is written when there is one.
  static std::vector<std::string> Pack(const std::string& contentDir, const std::string& planPath,
                                       const std::string& outPath);
};

}  // namespace lumo::pathgrid::tools
