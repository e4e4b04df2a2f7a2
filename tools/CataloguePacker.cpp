// Builds content/catalogue.json from the pack plan and the level folders.
#include "CataloguePacker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "LevelChecker.h"
#include "LevelFiles.h"
#include "LevelSolver.h"
#include "Solver.h"
#include "engine/platform/FileStorage.h"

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
  std::string readFault;
  const std::optional<std::string> planText =
      engine::FileStorage::ReadAllText(planPath, engine::FileCaps::kContent, &readFault);
  if (!planText) return {planPath + ": " + readFault};
  nlohmann::json plan;
  try {
    plan = nlohmann::json::parse(*planText);
  } catch (const std::exception& e) {
    return {planPath + ": " + e.what()};
  }
  if (!plan.is_object() || !plan.contains("bundles") || !plan["bundles"].is_array()) {
    return {planPath + ": needs a \"bundles\" array"};
  }
  nlohmann::ordered_json catalogue = {{"bundles", nlohmann::ordered_json::array()}};
  std::set<std::string> packIds;
  // A member of the plan, checked for its type: one fault naming where it is, and none read.
  auto text = [&](const nlohmann::json& object, const char* key, const std::string& where, std::string& value) -> bool {
    if (!object.contains(key)) return true;
    if (object[key].is_string()) {
      value = object[key].get<std::string>();
      return true;
    }
    faults.push_back(planPath + ": " + where + ": \"" + key + "\" must be a text, not " + object[key].dump());
    return false;
  };
  const nlohmann::json& bundles = plan["bundles"];
  for (size_t b = 0; b < bundles.size(); ++b) {
    const nlohmann::json& bundle = bundles[b];
    const std::string bundleWhere = "bundle " + std::to_string(b);
    if (!bundle.is_object()) {
      faults.push_back(planPath + ": " + bundleWhere + " must be an object, not " + bundle.dump());
      continue;
    }
    std::string bundleName, itemTemplate;
    bool ok = text(bundle, "bundleName", bundleWhere, bundleName);
    ok = text(bundle, "packListItemTemplate", bundleWhere, itemTemplate) && ok;
    if (bundle.contains("packs") && !bundle["packs"].is_array()) {
      faults.push_back(planPath + ": " + bundleWhere + ": \"packs\" must be an array, not " + bundle["packs"].dump());
      continue;
    }
    if (!ok) continue;
    nlohmann::ordered_json outBundle = {
        {"bundleName", bundleName}, {"packListItemTemplate", itemTemplate}, {"packs", nlohmann::ordered_json::array()}};
    const nlohmann::json packs = bundle.value("packs", nlohmann::json::array());
    for (size_t k = 0; k < packs.size(); ++k) {
      const nlohmann::json& pack = packs[k];
      const std::string where = bundleWhere + ", pack " + std::to_string(k);
      if (!pack.is_object()) {
        faults.push_back(planPath + ": " + where + " must be an object, not " + pack.dump());
        continue;
      }
      std::string id, name, description;
      bool fits = text(pack, "packId", where, id);
      fits = text(pack, "packName", where, name) && fits;
      fits = text(pack, "packDescription", where, description) && fits;
      // Whole stars from 0 to the largest the game counts; 1e300 or -3 would unlock at random.
      int32_t stars = 0;
      if (pack.contains("unlockStarsAmount")) {
        const nlohmann::json& amount = pack["unlockStarsAmount"];
        const bool whole =
            amount.is_number_integer() || (amount.is_number_float() && std::isfinite(amount.get<double>()) &&
                                           std::floor(amount.get<double>()) == amount.get<double>());
        const double value = whole ? amount.get<double>() : -1.0;
        if (!whole || value < 0 || value > static_cast<double>(std::numeric_limits<int32_t>::max())) {
          faults.push_back(planPath + ": " + where + ": \"unlockStarsAmount\" must be a whole number from 0 to " +
                           std::to_string(std::numeric_limits<int32_t>::max()) + ", not " + amount.dump());
          fits = false;
        } else {
          stars = static_cast<int32_t>(value);
        }
      }
      if (!fits) continue;
      // The id names the pack's folder: it must stay inside the levels folder.
      if (!id.empty() && !IsSafeFileId(id)) {
        faults.push_back(planPath + ": pack id \"" + id + "\" is not a plain name (no path separator, no \"..\")");
        continue;
      }
      if (id.empty() || !packIds.insert(id).second) {
        faults.push_back(planPath + ": pack id \"" + id + "\" is empty or used twice");
        continue;
      }
      const std::string folder = (fs::path(contentDir) / "levels" / id).string();
      std::error_code error;
      if (!fs::is_directory(folder, error)) {
        faults.push_back(folder + ": no level folder");
        continue;
      }
      const std::vector<std::string> paths = ListLevelFiles({folder}, faults);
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
        const fs::path relative = fs::relative(paths[i], contentDir, error);
        if (error) {
          faults.push_back(paths[i] + ": cannot be placed under " + contentDir + ": " + error.message());
          continue;
        }
        levels.emplace_back(scores[i], relative.generic_string());
      }
      if (levels.empty()) faults.push_back(folder + ": no level files");
      std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      nlohmann::ordered_json files = nlohmann::ordered_json::array();
      for (const auto& level : levels) files.push_back(level.second);
      outBundle["packs"].push_back({{"packId", id},
                                    {"packName", name},
                                    {"packDescription", description},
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
