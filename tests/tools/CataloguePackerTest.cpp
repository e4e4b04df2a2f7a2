// The catalogue builder: packs from the plan, unlock rules, levels ordered from easy to hard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/CataloguePacker.h"
#include "tools/Generator.h"
#include "tools/LevelWriter.h"

namespace lumo::test {
using namespace lumo::pathgrid::tools;
namespace {

namespace fs = std::filesystem;

// Runs the catalogue packer on a throwaway folder and judges it by the file it writes and the
// fault list it returns. A test first puts levels into a folder per pack, then writes plan.json,
// then calls Pack(), which returns an empty list on success. After a success catalogue.json is
// parsed again and compared member by member; after a fault it must not exist. The helpers share
// `dir`, so a second Plan() replaces the first while the levels stay in place.
class CataloguePackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("pathgrid-pack-" + std::to_string(::getpid()));
    fs::create_directories(dir / "levels");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Writes the first level the generator gives for this side and seed. The pack name goes into
  // both the folder and the id: Level("big", "a", 10, 3) writes levels/big/a.txt with the id
  // "big-a".
  void Level(const std::string& pack, const std::string& name, int side, uint64_t seed) {
    GeneratorOptions options;
    options.rows = options.cols = side;
    options.seed = seed;
    // Next() may give no level and the result is used unchecked, so pass a side and seed that the
    // generator can serve.
    Puzzle p = *Generator(options).Next();
    p.id = pack + "-" + name;
    fs::create_directories(dir / "levels" / pack);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(LevelWriter::WriteFile((dir / "levels" / pack / (name + ".txt")).string(), p));
  }
  // The stream is a temporary and closes at the end of the statement, so the plan is on disk
  // before Pack() reads it.
  void Plan(const std::string& text) { std::ofstream(dir / "plan.json") << text; }
  std::vector<std::string> Pack() {
    return CataloguePacker::Pack(dir.string(), (dir / "plan.json").string(), (dir / "catalogue.json").string());
  }
  fs::path dir;
};

// The sides of a, b and c are 10, 5 and 7, so the order by name and the order by size differ. The
// expected list b, c, a follows 5, 7, 10 and cannot come from a plain sort by name.
TEST_F(CataloguePackerTest, WritesPacksWithUnlockRulesAndLevelsFromEasyToHard) {
  Level("big", "a", 10, 3);
  Level("big", "b", 5, 3);
  Level("big", "c", 7, 3);
  Level("small", "x", 5, 4);
  // The two packs cover both unlock rules: 0 stars must come out as unlockType 0, 40 stars as
  // unlockType 1 with the amount kept.
  Plan(R"({"bundles":[{"bundleName":"One","packListItemTemplate":"row","packs":[
          {"packId":"small","packName":"Small","packDescription":"d","unlockStarsAmount":0}]},
        {"bundleName":"Two","packListItemTemplate":"row","packs":[
          {"packId":"big","packName":"Big","packDescription":"e","unlockStarsAmount":40}]}]})");
  ASSERT_TRUE(Pack().empty());
  const nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(dir / "catalogue.json"));
  const auto& small = catalogue["bundles"][0]["packs"][0];
  EXPECT_EQ(small["packId"], "small");
  EXPECT_EQ(small["unlockType"], 0);
  // Level paths are relative to the content folder, not to the pack folder, and carry no part of
  // the temporary path.
  EXPECT_EQ(small["levelFiles"], nlohmann::json::array({"levels/small/x.txt"}));
  const auto& big = catalogue["bundles"][1]["packs"][0];
  EXPECT_EQ(catalogue["bundles"][1]["bundleName"], "Two");
  EXPECT_EQ(big["unlockType"], 1);
  EXPECT_EQ(big["unlockStarsAmount"], 40);
  EXPECT_EQ(big["levelFiles"], nlohmann::json::array({"levels/big/b.txt", "levels/big/c.txt", "levels/big/a.txt"}));
}

// One Pack() call has to report faults of different kinds together: an id used twice, a pack with
// no folder, and a folder holding one faulty level and one unreadable link.
TEST_F(CataloguePackerTest, RefusesBrokenPlansAndLevelsAndWritesNothing) {
  Level("fine", "a", 5, 1);
  fs::create_directories(dir / "levels" / "broken");
  // Both lines of this 1 x 2 board join the same two cells, (0,0) to (0,1) and back, so the text
  // parses but the level is faulty.
  std::ofstream(dir / "levels" / "broken" / "bad.txt")
      << "bad\n{\"rows\":1,\"cols\":2,\"cells\":[[0,0]],\"line_coords\":[[0,0,0,1],[0,1,0,0]]}";
  fs::create_symlink("loop.txt", dir / "levels" / "broken" / "loop.txt");  // a link to itself
  Plan(R"({"bundles":[{"bundleName":"B","packListItemTemplate":"row","packs":[
          {"packId":"fine"},{"packId":"fine"},{"packId":"missing"},{"packId":"broken"}]}]})");
  const std::vector<std::string> faults = Pack();
  auto has = [&](const std::string& part) {
    for (const std::string& f : faults)
      if (f.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("\"fine\" is empty or used twice"));
  EXPECT_TRUE(has("missing: no level folder"));
  EXPECT_TRUE(has("bad.txt"));
  EXPECT_TRUE(has("loop.txt: cannot be read: "));
  EXPECT_FALSE(fs::exists(dir / "catalogue.json"));
  // Valid JSON of the wrong type, then text that is no JSON at all: both must come back as faults
  // in the list, not as an exception out of Pack().
  Plan("{\"bundles\": 3}");
  EXPECT_FALSE(Pack().empty());
  Plan("not json");
  EXPECT_FALSE(Pack().empty());
}

// Each wrongly typed or out-of-range member gets one fault naming the plan and the place; the
// other packs are still looked at, and nothing is written.
TEST_F(CataloguePackerTest, RefusesWronglyTypedAndOutOfRangePlanMembers) {
  // The pack must really exist. Without its folder, cases that name "fine" could gain a second
  // fault and break the count of one below.
  Level("fine", "a", 5, 1);
  // `plan` is the whole text of plan.json; `fault` is only a part of the expected message, so the
  // wording around it may change.
  struct Case {
    const char* plan;
    const char* fault;
  } cases[] = {
      {R"({"bundles":[{"bundleName":5,"packs":[]}]})", "bundle 0: \"bundleName\" must be a text, not 5"},
      {R"({"bundles":[{"packListItemTemplate":[],"packs":[]}]})", "\"packListItemTemplate\" must be a text"},
      {R"({"bundles":[{"packs":{"packId":"fine"}}]})", "bundle 0: \"packs\" must be an array"},
      {R"({"bundles":[7]})", "bundle 0 must be an object, not 7"},
      {R"({"bundles":[{"packs":["fine"]}]})", "bundle 0, pack 0 must be an object"},
      {R"({"bundles":[{"packs":[{"packId":12}]}]})", "pack 0: \"packId\" must be a text, not 12"},
      {R"({"bundles":[{"packs":[{"packId":"fine","packName":null}]}]})", "\"packName\" must be a text, not null"},
      {R"({"bundles":[{"packs":[{"packId":"fine","packDescription":true}]}]})", "\"packDescription\" must be a text"},
      {R"({"bundles":[{"packs":[{"packId":"fine","unlockStarsAmount":1e300}]}]})",
       "\"unlockStarsAmount\" must be a whole number from 0 to 2147483647, not 1e+300"},
      {R"({"bundles":[{"packs":[{"packId":"fine","unlockStarsAmount":-3}]}]})", "from 0 to 2147483647, not -3"},
      {R"({"bundles":[{"packs":[{"packId":"fine","unlockStarsAmount":2147483648}]}]})", "not 2147483648"},
      {R"({"bundles":[{"packs":[{"packId":"fine","unlockStarsAmount":2.5}]}]})", "not 2.5"},
      {R"({"bundles":[{"packs":[{"packId":"fine","unlockStarsAmount":"40"}]}]})", "not \"40\""},
      {R"({"bundles":[{"packs":[{"packId":"../fine"}]}]})", "pack id \"../fine\" is not a plain name"},
      {R"({"bundles":[{"packs":[{"packId":"a/b"}]}]})", "pack id \"a/b\" is not a plain name"},
  };
  for (const Case& c : cases) {
    Plan(c.plan);
    const std::vector<std::string> faults = Pack();
    // Exactly one fault means that a bad member causes no follow-on messages. It also has to be an
    // ASSERT, since faults[0] is read next.
    ASSERT_EQ(faults.size(), 1u) << c.plan;
    EXPECT_NE(faults[0].find("plan.json: "), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    // No case in this loop may succeed, so a file found here was written by this very case and not
    // left by an earlier one.
    EXPECT_FALSE(fs::exists(dir / "catalogue.json")) << c.plan;
  }
  // A bad pack does not hide the faults of the packs after it.
  Plan(R"({"bundles":[{"packs":[{"packId":"fine","unlockStarsAmount":-1},{"packId":"missing"}]}]})");
  // One fault is for the -1 and one for the missing folder.
  EXPECT_EQ(Pack().size(), 2u);
  // Whole numbers written with a fraction part are whole; the largest one still fits.
  Plan(R"({"bundles":[{"packs":[{"packId":"fine","unlockStarsAmount":2147483647.0}]}]})");
  // The amount is written as 2147483647.0, which JSON reads as a floating point number. It has to
  // be accepted and stored with its exact value.
  ASSERT_TRUE(Pack().empty());
  const nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(dir / "catalogue.json"));
  EXPECT_EQ(catalogue["bundles"][0]["packs"][0]["unlockStarsAmount"], 2147483647);
  EXPECT_EQ(catalogue["bundles"][0]["packs"][0]["unlockType"], 1);
}

}  // namespace
}  // namespace lumo::test
