// Builds content/catalogue.json from the pack plan and the level folders.
#include "CataloguePacker.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "LevelChecker.h"
#include "LevelFiles.h"
#include "LevelSolver.h"
#include "Solver.h"

namespace lumo::pathgrid::tools {

long long CataloguePacker::Difficulty(const std::string& levelPath, std::string& fault) {
  LevelReport report = LevelChecker::Read(levelPath);
  if (!report.puzzle || !report.faults.empty()) {
    fault = levelPath + ": " + (report.faults.empty() ? std::string("unreadable") : report.faults.front());
    return 0;
  }
  // The path search's effort is the score: its branches and forced moves follow what a player
  // has to work out, which the frontier sweep's state count does not. On big boards the path
  // search can take minutes, so it gets a budget; when it runs out the level solver settles the
  // answer, and the levels that exhaust it rank above every level it settles, among themselves
  // by the sweep's states.
  const Puzzle& p = *report.puzzle;
  Solver search(p);
  const SolveResult solved = search.Solve(2, kScoreBranches);
  const SolveResult settled = solved.aborted ? LevelSolver::Solve(p, 2, LevelChecker::kNodeBudget) : solved;
  if (settled.aborted || settled.count != 1) {
    fault = levelPath + ": " +
            (settled.aborted ? std::string("the solver gave up on the level")
             : settled.count ? "the level has more than one solution"
                             : "the level has no solution");
    return 0;
  }
  if (solved.aborted) return kBeyondBudget + static_cast<long long>(settled.states);
  const long long meanLength = p.PlayableCount() * 10 / static_cast<long long>(p.lines.size());
  return static_cast<long long>(solved.nodes) * 1000 + static_cast<long long>(solved.forced) + meanLength * 10;
}

std::vector<std::string> CataloguePacker::Pack(const std::string& contentDir, const std::string& planPath,
                                               const std::string& outPath) {
  namespace fs = std::filesystem;
  std::vector<std::string> faults;
  std::ifstream planFile(planPath);
  if (!planFile) return {planPath + ": cannot be read"};
  nlohmann::json plan;
  try {
    plan = nlohmann::json::parse(planFile);
  } catch (const std::exception& e) {
    return {planPath + ": " + e.what()};
  }
  if (!plan.is_object() || !plan["bundles"].is_array()) return {planPath + ": needs a \"bundles\" array"};
  nlohmann::ordered_json catalogue = {{"bundles", nlohmann::ordered_json::array()}};
  std::set<std::string> packIds;
  for (const nlohmann::json& bundle : plan["bundles"]) {
    nlohmann::ordered_json outBundle = {{"bundleName", bundle.value("bundleName", "")},
                                        {"packListItemTemplate", bundle.value("packListItemTemplate", "")},
                                        {"packs", nlohmann::ordered_json::array()}};
    for (const nlohmann::json& pack : bundle.value("packs", nlohmann::json::array())) {
      const std::string id = pack.value("packId", "");
      if (id.empty() || !packIds.insert(id).second) {
        faults.push_back(planPath + ": pack id \"" + id + "\" is empty or used twice");
        continue;
      }
      const std::string folder = (fs::path(contentDir) / "levels" / id).string();
      if (!fs::is_directory(folder)) {
        faults.push_back(folder + ": no level folder");
        continue;
      }
      const std::vector<std::string> paths = ListLevelFiles({folder});
      std::vector<long long> scores(paths.size(), 0);
      std::vector<std::string> fileFaults(paths.size());
      // Each level is scored on its own, so the pack's levels spread over the cores; the results
      // are read in file order, so the catalogue does not depend on the timing.
      std::atomic<size_t> nextFile{0};
      auto scoreFiles = [&] {
        for (size_t i = nextFile++; i < paths.size(); i = nextFile++) scores[i] = Difficulty(paths[i], fileFaults[i]);
      };
      std::vector<std::thread> workers(
          std::min<size_t>(paths.size(), std::max(1u, std::thread::hardware_concurrency())));
      for (std::thread& worker : workers) worker = std::thread(scoreFiles);
      for (std::thread& worker : workers) worker.join();
      std::vector<std::pair<long long, std::string>> levels;
      for (size_t i = 0; i < paths.size(); ++i) {
        if (!fileFaults[i].empty()) faults.push_back(fileFaults[i]);
        levels.emplace_back(scores[i], fs::relative(paths[i], contentDir).generic_string());
      }
      if (levels.empty()) faults.push_back(folder + ": no level files");
      std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      const int stars = pack.value("unlockStarsAmount", 0);
      nlohmann::ordered_json files = nlohmann::ordered_json::array();
      for (const auto& level : levels) files.push_back(level.second);
      outBundle["packs"].push_back({{"packId", id},
                                    {"packName", pack.value("packName", "")},
                                    {"packDescription", pack.value("packDescription", "")},
                                    {"unlockType", stars > 0 ? 1 : 0},
                                    {"unlockStarsAmount", stars},
                                    {"levelFiles", files}});
    }
    catalogue["bundles"].push_back(outBundle);
  }
  if (!faults.empty()) return faults;
  std::ofstream out(outPath, std::ios::trunc);
  out << catalogue.dump(1) << "\n";
  if (!out.flush()) return {outPath + ": cannot be written"};
  return {};
}

}  // namespace lumo::pathgrid::tools
