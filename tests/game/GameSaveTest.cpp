// The "game" section of the save file: its exact layout, round trips, hand-written files, and
// what a damaged section loses (the bad entry, never the rest).
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixture.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Feeds hand-made save texts to the game manager through GameFixture and checks four results: the
// fields it loads, the text it writes back, the warnings it logs and the copies it leaves in the
// data folder. A clean text must come back unchanged with no log line and no copy. A text with a
// bad entry must lose that entry alone, log one warning and leave the old text beside the save.
// Section wraps the value of the "game" key into a whole file, so most cases spell out only the
// part under test.
std::string Section(const std::string& game) { return "{\"game\":" + game + "}"; }

// The texts of the copies kept beside the save in the data folder.
std::vector<std::string> KeptCopies(const std::string& dataDir) {
  // The name is matched by its beginning only, so whatever follows the prefix does not matter. A
  // directory iterator promises no order, so comparing the result with a list is sound for at most
  // one copy, which is all the tests here expect. A copy that can't be read still counts, as an
  // empty text.
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    if (entry.path().filename().string().rfind("save.json.damaged-", 0) == 0)
      copies.push_back(engine::FileStorage::ReadAllText(entry.path().string()).value_or(""));
  return copies;
}

// The layout as it is written: keys in order, joined strings, "id" after the record's keys.
constexpr const char* kWritten =
    "{\"game\":{"
    "\"home_progress\":[{\"pack_id\":\"kitchen\",\"progress\":\"0_2_1\"}],"
    "\"num_stars_earned\":[{\"pack_id\":\"a\",\"num_stars_earned\":4}],"
    "\"last_completed\":[{\"pack_id\":\"a\",\"last_completed_level\":5},{\"pack_id\":\"c\",\"last_completed_level\":0}]"
    ","
    "\"level_statuses\":[{\"pack_id\":\"a\",\"level_statuses\":\"0_1_1_1_5_1\"},{\"pack_id\":\"c\",\"level_statuses\":"
    "\"0_1\"}],"
    "\"level_save_datas\":[{\"placed_line_segments\":[[0,0,0,1],[2,2]],\"num_moves\":3,\"hints\":[1],\"id\":\"a-2\"}],"
    "\"star_amount\":4,\"star_currency\":2,\"hint_amount\":7,\"num_levels_till_ad\":-2}}";

TEST(GameSave, AHandWrittenFileLoadsAndIsWrittenBackAsItWas) {
  GameFixture f(kWritten);
  GameManager& g = *f.game;
  EXPECT_EQ(g.homeDecorationProgress.at("kitchen"), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(g.packNumStarsEarned.at("a"), 4);
  EXPECT_EQ(g.LastCompletedLevel("a"), 5);
  EXPECT_EQ(g.LastCompletedLevel("c"), 0);
  // The joined string is read as index and status in turn: "0_1_1_1_5_1" gives level 0 status 1,
  // level 1 status 1 and level 5 status 1.
  EXPECT_EQ(g.packLevelStatuses.at("a"), (std::map<int32_t, int32_t>{{0, 1}, {1, 1}, {5, 1}}));
  EXPECT_TRUE(g.HasEarnedStar(*f.Level(0, 0, 5)));
  // Level 2 has no pair in the status string, so it must count as not completed even though the
  // pack's furthest level is 5.
  EXPECT_FALSE(g.IsLevelCompleted(*f.Level(0, 0, 2)));
  const LevelSaveData& record = *g.levelSaveDatas.at("a-2");
  ASSERT_TRUE(record.placedLineSegments);
  // Each inner list is one line, flattened to two numbers per cell: [0,0,0,1] is the two cells
  // (0,0) and (0,1), and [2,2] is a line of a single cell.
  EXPECT_EQ(*record.placedLineSegments,
            (std::vector<std::vector<CellPos>>{{CellPos(0, 0), CellPos(0, 1)}, {CellPos(2, 2)}}));
  EXPECT_EQ(record.numMoves, 3);
  EXPECT_EQ(record.hintLineIndices, std::vector<int32_t>{1});
  EXPECT_EQ(g.StarAmount, 4);
  EXPECT_EQ(g.StarCurrency, 2);
  EXPECT_EQ(g.HintAmount, 7);
  // The ad countdown may stand below zero and is loaded as it is, unlike a record's move count,
  // where a negative number gets the record dropped.
  EXPECT_EQ(g.NumLevelsTillAd, -2);
  EXPECT_EQ(f.SaveText(), kWritten);
  EXPECT_FALSE(f.h.HasLog("[GameManager]"));
  EXPECT_TRUE(KeptCopies(f.h.dataDir()).empty());
}

TEST(GameSave, PlayedProgressSurvivesARestartToTheCharacter) {
  std::string first;
  {
    // The block ends this fixture before the next one is built; only the text in `first`, declared
    // outside, carries the progress over.
    GameFixture f;
    f.Start(0, 0);
    f.Complete(2);
    f.Start(0, 1);
    f.Complete(5);
    f.Start(2, 0);
    f.game->ShowHint();  // solves it with a hint
    f.Start(0, 2);       // abandoned: its record stays
    f.game->homeDecorationProgress["garden"] = {3, 0};
    f.game->IncreaseStarAmount(10);
    first = f.SaveText();
    EXPECT_NE(first.find("\"last_completed_level\":1"), std::string::npos) << first;
    EXPECT_NE(first.find("\"level_statuses\":\"0_1_1_1\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"id\":\"a-2\""), std::string::npos) << first;
    // A completed level leaves no record behind, so only the abandoned "a-2" may appear among the
    // saved ones.
    EXPECT_EQ(first.find("\"id\":\"a-0\""), std::string::npos) << first;
  }
  GameFixture again(first);
  // Three levels were completed at one star each, the hinted one included, and 10 stars were
  // added: 3 + 10 = 13. The hint took one of the five starting hints, hence 4 below.
  EXPECT_EQ(again.game->StarAmount, 13);
  EXPECT_EQ(again.game->HintAmount, 4);
  EXPECT_EQ(again.game->GetNumCompletedLevels(*again.Pack(0, 0)), 2);
  EXPECT_EQ(again.game->levelSaveDatas.count("a-2"), 1u);
  // Loading and saving again without playing must not change a character, so nothing was lost,
  // added or reordered on the way in.
  EXPECT_EQ(again.SaveText(), first);
}

TEST(GameSave, AFirstRunStartsWithTheStartingHintsAndAMissingCounterReadsZero) {
  GameFixture fresh;
  EXPECT_EQ(fresh.game->HintAmount, 5);
  EXPECT_EQ(fresh.game->NumLevelsTillAd, 3);
  // What counts is whether the section is there at all. With no save the counters take their
  // starting values, 5 hints and a countdown of 3; with a section that merely lacks the keys they
  // read 0, and the absence is not logged as damage.
  GameFixture onlyStars(Section("{\"star_amount\":12}"));
  EXPECT_EQ(onlyStars.game->StarAmount, 12);
  EXPECT_EQ(onlyStars.game->HintAmount, 0);
  EXPECT_EQ(onlyStars.game->NumLevelsTillAd, 0);
  EXPECT_TRUE(onlyStars.game->packLastCompletedLevel.empty());
  EXPECT_FALSE(onlyStars.h.HasLog("[GameManager]"));
}

// Each section holds one bad entry beside good ones: the bad one goes with one warning, the
// rest loads.
TEST(GameSave, ADamagedEntryIsDroppedWithOneWarningAndTheRestKept) {
  // `section` is a bare piece of JSON, key and value without the outer braces, ready to be joined
  // with the good entries. `warning` need only be part of a log line, and `what` names the case
  // when a check fails.
  struct Case {
    const char* what;
    const char* section;
    const char* warning;
  };
  // Good entries that every case carries: pack "c" completed to level 1, 9 stars.
  const std::string counters = "\"star_amount\":9,\"hint_amount\":2";
  const std::string good = "\"last_completed\":[{\"pack_id\":\"c\",\"last_completed_level\":1}]," + counters;
  // An entry goes as a whole, not part by part: in "0_1_30_1" the pair for level 0 is fine, yet
  // the checks below expect no statuses at all for the pack. When a pack is listed twice the first
  // entry wins, so "c" stays at level 1 and not 2.
  const Case cases[] = {
      {"odd parts in a status string", "\"level_statuses\":[{\"pack_id\":\"a\",\"level_statuses\":\"0_1_1\"}]",
       "odd number of parts"},
      {"a status part that is no number", "\"level_statuses\":[{\"pack_id\":\"a\",\"level_statuses\":\"0_x\"}]",
       "not numbers joined by _"},
      {"a negative status index", "\"level_statuses\":[{\"pack_id\":\"a\",\"level_statuses\":\"-1_1\"}]",
       "not numbers joined by _"},
      {"a status beyond the pack", "\"level_statuses\":[{\"pack_id\":\"a\",\"level_statuses\":\"0_1_30_1\"}]",
       "not a level of the pack"},
      {"statuses of the wrong type", "\"level_statuses\":[{\"pack_id\":\"a\",\"level_statuses\":5}]",
       "not numbers joined by _"},
      {"a list that is no list", "\"level_statuses\":{\"pack_id\":\"a\"}", "not a list"},
      {"a negative furthest level",
       "\"last_completed\":[{\"pack_id\":\"a\","
       "\"last_completed_level\":-4},{\"pack_id\":\"c\",\"last_completed_level\":1}]",
       "not a level of the pack"},
      {"an absurd furthest level",
       "\"last_completed\":[{\"pack_id\":\"a\","
       "\"last_completed_level\":1e300},{\"pack_id\":\"c\",\"last_completed_level\":1}]",
       "not a level of the pack"},
      {"a pack listed twice",
       "\"last_completed\":[{\"pack_id\":\"c\","
       "\"last_completed_level\":1},{\"pack_id\":\"c\",\"last_completed_level\":2}]",
       "listed twice"},
      {"a record of a level that no longer exists",
       "\"level_save_datas\":[{\"placed_line_segments\":[],\"num_moves\":0,\"hints\":[],\"id\":\"gone-7\"}]",
       "no such level"},
      {"a record naming a cell off the board",
       "\"level_save_datas\":[{\"placed_line_segments\":[[0,0,900,1]],\"num_moves\":1,\"hints\":[],\"id\":\"a-1\"}]",
       "off the board"},
      {"a record with half a cell",
       "\"level_save_datas\":[{\"placed_line_segments\":[[0,0,0]],\"num_moves\":1,\"hints\":[],\"id\":\"a-1\"}]",
       "pairs"},
      {"a record with negative moves",
       "\"level_save_datas\":[{\"placed_line_segments\":[],\"num_moves\":-3,\"hints\":[],\"id\":\"a-1\"}]",
       "move count"},
      {"a record with no id", "\"level_save_datas\":[{\"placed_line_segments\":[],\"num_moves\":0,\"hints\":[]}]",
       "no level id"},
      {"a room whose progress is no number list", "\"home_progress\":[{\"pack_id\":\"kitchen\",\"progress\":\"1__2\"}]",
       "not numbers joined by _"},
      {"star currency written as text", "\"star_currency\":\"12\"", "is no count"},
      {"a fractional countdown", "\"num_levels_till_ad\":2.5", "is no count"},
  };
  for (const Case& c : cases) {
    // Cases about "last_completed" bring the good entry themselves.
    const bool ownList = std::string(c.section).find("\"last_completed\"") != std::string::npos;
    // For the fractional countdown this gives
    // {"game":{"num_levels_till_ad":2.5,"last_completed":[...],"star_amount":9,"hint_amount":2}}.
    const std::string file = Section(std::string("{") + c.section + "," + (ownList ? counters : good) + "}");
    GameFixture f(file);
    // The file as it was is kept beside the save, whose next write lacks the dropped entry.
    EXPECT_EQ(KeptCopies(f.h.dataDir()), std::vector<std::string>{file}) << c.what;
    // An exact count, so a bad entry that is reported twice fails, as does a good neighbour
    // dropped along with it.
    EXPECT_EQ(f.h.CountLogs("[GameManager] Save: dropped"), 1) << c.what;
    EXPECT_TRUE(f.h.HasLog(c.warning)) << c.what;
    EXPECT_EQ(f.game->LastCompletedLevel("c"), 1) << c.what;
    EXPECT_EQ(f.game->StarAmount, 9) << c.what;
    EXPECT_EQ(f.game->HintAmount, 2) << c.what;
    EXPECT_TRUE(f.game->packLevelStatuses.empty()) << c.what;
    EXPECT_TRUE(f.game->levelSaveDatas.empty()) << c.what;
    EXPECT_TRUE(f.game->homeDecorationProgress.empty()) << c.what;
    // -1 means the pack has no entry, which differs from 0, the value once its first level is
    // completed. A bad level number must therefore not be turned into 0.
    EXPECT_EQ(f.game->LastCompletedLevel("a"), -1) << c.what;
  }
}

TEST(GameSave, ASectionThatIsNoObjectStartsFromNothingWithoutCrashing) {
  for (const char* section : {"[1,2]", "\"game\"", "17"}) {
    GameFixture f(Section(section));
    EXPECT_EQ(f.h.CountLogs("[GameManager] Save:"), 1) << section;
    EXPECT_EQ(f.game->StarAmount, 0) << section;
    // A section of the wrong type is treated like a first run, so the five starting hints are
    // given, where an object without the key would give 0.
    EXPECT_EQ(f.game->HintAmount, 5) << section;
    // Playing a level shows that the manager is left in a working state and not merely loaded.
    f.Start(0, 0);
    f.Complete(1);
    EXPECT_EQ(f.game->StarAmount, 1) << section;
  }
}

}  // namespace
}  // namespace lumo::test
