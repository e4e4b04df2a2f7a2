// The shipped catalogue and levels: what the game and its players rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/LevelChecker.h"
#include "tools/LevelFiles.h"

namespace lumo::test {
using namespace lumo::pathgrid::tools;
namespace {

namespace fs = std::filesystem;
// Tests the real content folder of the source tree, so a failure here points at the data as well
// as at the code. Both tests walk the bundles and packs of catalogue.json: the first matches the
// listed names against the files on disk in both directions, the second reads each listed level
// and gathers ids, sizes and line counts. Names in the catalogue are relative to this path.
const fs::path kContent = fs::path(PATHGRID_SOURCE_DIR) / "content";

// Parses the file afresh on each call; a missing or malformed catalogue throws and fails the
// calling test.
nlohmann::json Catalogue() {
  std::ifstream file(kContent / "catalogue.json");
  return nlohmann::json::parse(file);
}

TEST(Content, CatalogueListsEveryLevelOnceInPacksThatOpenAsPlayersExpect) {
  const nlohmann::json catalogue = Catalogue();
  const auto& bundles = catalogue.at("bundles");
  ASSERT_GE(bundles.size(), 2u);
  EXPECT_GE(bundles[1].at("packs").size(), 5u) << "bonus levels come from the second bundle's fourth and fifth packs";
  std::set<std::string> packIds, listed;
  // lastStars is not reset between bundles, so the star amounts must rise through all packs after
  // the first bundle, across bundle borders too.
  int packs = 0, lastStars = 0;
  for (size_t b = 0; b < bundles.size(); ++b) {
    EXPECT_FALSE(bundles[b].at("bundleName").get<std::string>().empty());
    EXPECT_FALSE(bundles[b].at("packListItemTemplate").get<std::string>().empty());
    for (const auto& pack : bundles[b].at("packs")) {
      ++packs;
      const std::string id = pack.at("packId");
      EXPECT_TRUE(packIds.insert(id).second) << id;
      EXPECT_FALSE(pack.at("packName").get<std::string>().empty()) << id;
      const int type = pack.at("unlockType"), stars = pack.at("unlockStarsAmount");
      if (b == 0) {
        EXPECT_EQ(type, 0) << id;
      } else {
        EXPECT_EQ(type, 1) << id;
        EXPECT_GT(stars, lastStars) << id << " must open later than the pack before it";
        lastStars = stars;
      }
      EXPECT_EQ(pack.at("levelFiles").size(), 150u) << id;
      for (const auto& file : pack.at("levelFiles")) {
        const std::string name = file;
        EXPECT_TRUE(fs::exists(kContent / name)) << name;
        // insert() reports false for a name already in the set, in this pack or an earlier one.
        EXPECT_TRUE(listed.insert(name).second) << name << " listed twice";
      }
    }
  }
  EXPECT_GE(packs, 20);
  size_t onDisk = 0;
  std::vector<std::string> listFaults;
  // The other direction: each file on disk must be listed. The path is made relative to kContent
  // with forward slashes to match the catalogue's form.
  for (const std::string& path : ListLevelFiles({(kContent / "levels").string()}, listFaults)) {
    ++onDisk;
    EXPECT_TRUE(listed.count(fs::relative(path, kContent).generic_string())) << path << " is in no pack";
  }
  EXPECT_EQ(onDisk, listed.size());
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(listFaults.empty()) << listFaults.front();
  EXPECT_GE(listed.size(), 3000u);
}

TEST(Content, LevelsHaveUniqueIdsAndSpanTheSizesColoursAndShapes) {
  // The minima start above and the maxima below any value expected here, so the first level read
  // replaces them.
  int smallest = 1000, largest = 0, fewest = 1000, most = 0, shapedPacks = 0;
  std::set<std::string> ids;
  const nlohmann::json catalogue = Catalogue();
  for (const auto& bundle : catalogue.at("bundles"))
    for (const auto& pack : bundle.at("packs")) {
      bool shaped = false;
      for (const auto& file : pack.at("levelFiles")) {
        const LevelReport report = LevelChecker::Read((kContent / file.get<std::string>()).string());
        // An ASSERT, because the puzzle is dereferenced from here on.
        ASSERT_TRUE(report.puzzle) << file;
        EXPECT_TRUE(ids.insert(report.puzzle->id).second) << "level id " << report.puzzle->id << " used twice";
        const Puzzle& p = *report.puzzle;
        // Rows and columns feed the same minimum and maximum: a 5 x 9 board counts as both 5 and
        // 9.
        smallest = std::min({smallest, p.rows, p.cols});
        largest = std::max({largest, p.rows, p.cols});
        fewest = std::min(fewest, static_cast<int>(p.lines.size()));
        most = std::max(most, static_cast<int>(p.lines.size()));
        // Fewer playable cells than rows times columns means a board with gaps; one such level
        // makes the whole pack count as shaped.
        shaped = shaped || p.PlayableCount() < p.rows * p.cols;
      }
      shapedPacks += shaped;
    }
  EXPECT_EQ(smallest, 5);
  EXPECT_EQ(largest, 15);
  EXPECT_GE(fewest, 5);
  EXPECT_LE(most, 16);
  EXPECT_GE(shapedPacks, 3);
}

}  // namespace
}  // namespace lumo::test
