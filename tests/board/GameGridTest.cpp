// The drawing rules, as gesture scripts over small fixture boards with the lines they leave.
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// 5 x 5, three lines: row 0 end to end, row 4 end to end, a short one down column 0.
const std::string kOpen = LevelText("open", {".....", ".....", ".....", ".....", "....."},
                                    {"0 0 0 1 0 2 0 3 0 4", "4 1 4 2 4 3 4 4", "1 0 2 0 3 0"});
// A block at (0,2); line 0 runs from (0,0) to (2,3).
const std::string kBlock = LevelText("block", {"..#.", "....", "...."}, {"0 0 1 0 1 1 1 2 1 3 2 3", "2 0 2 1 2 2"});
// A block at (0,2) between line 0's dots at (0,0) and (0,3); its path goes round below.
const std::string kWall = LevelText("wall", {"..#.", "...."}, {"0 0 1 0 1 1 1 2 1 3 0 3"});
// Two adjacent dots above a row-long line.
const std::string kPair = LevelText("pair", {"...", "..."}, {"0 0 0 1", "1 0 1 1 1 2"});
// Lines crossing: 0 down column 1, 1 along row 2, 2 down column 3.
const std::string kCross = LevelText("cross", {".....", ".....", ".....", ".....", "....."},
                                     {"0 1 1 1 2 1 3 1 4 1", "2 0 2 1 2 2 2 3 2 4", "0 3 1 3 2 3 3 3 4 3"});

struct GestureCase {
  const char* name;
  const std::string* level;
  const char* script;
  const char* lines;
  friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
};

// The same table runs on the plain model (cells given directly) and on the board component
// (pointer events at the cells' screen points, through the scene).
class ModelGestureTable : public ModelTest, public ::testing::WithParamInterface<GestureCase> {};
class GestureTable : public BoardTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ModelGestureTable, LeavesTheExpectedLines) {
  const GestureCase& c = GetParam();
  Load(*c.level);
  ASSERT_FALSE(refusal) << *refusal;
  Play(c.script);
  EXPECT_EQ(Lines(), c.lines) << c.script;
}

TEST_P(GestureTable, LeavesTheExpectedLines) {
  const GestureCase& c = GetParam();
  Load(*c.level);
  Play(c.script);
  EXPECT_EQ(Lines(), c.lines) << c.script;
}

// Line 1 of kOpen and kCross, untouched.
#define ROW4 "4_1 4_4 [00]"
#define COL0 "1_0 3_0 [00]"
#define COL1 "0_1 4_1 [00]"
#define COL3 "0_3 4_3 [00]"

const GestureCase kGestures[] = {
    {"DotToPartnerConnects", &kOpen, "d 0 0; m 0 1; m 0 2; m 0 3; m 0 4; u",
     "0_0 0_1 0_2 0_3 0_4 [11] | " ROW4 " | " COL0},
    {"JumpOntoFarDotWalksAndConnects", &kOpen, "d 0 0; m 0 4", "0_0 0_1 0_2 0_3 0_4 [11] | " ROW4 " | " COL0},
    {"DiagonalJumpTakesTheColumnFirst", &kOpen, "d 0 0; m 2 2", "0_0 0_1 1_1 1_2 2_2 0_4 [10] | " ROW4 " | " COL0},
    {"LongerAxisFirst", &kOpen, "d 0 4; m 3 3", "0_4 1_4 2_4 2_3 3_3 0_0 [10] | " ROW4 " | " COL0},
    {"BlockedAxisGivesWayToTheOther", &kOpen, "d 0 0; m 3 1", "0_0 0_1 1_1 2_1 3_1 0_4 [10] | " ROW4 " | " COL0},
    {"WalkStopsAtABlock", &kBlock, "d 0 0; m 0 3", "0_0 0_1 2_3 [10] | 2_0 2_2 [00]"},
    {"WalkGoesOnAroundAfterTheBlock", &kBlock, "d 0 0; m 0 3; m 1 3", "0_0 0_1 1_1 1_2 1_3 2_3 [10] | 2_0 2_2 [00]"},
    // The finger reaches the far dot, but the walk stopped at the block: not joined.
    {"FarDotBehindABlockIsNotJoined", &kWall, "d 0 0; m 0 3", "0_0 0_1 0_3 [10]"},
    {"FarDotBehindABlockStaysOpenAtRelease", &kWall, "d 0 0; m 0 3; u", "0_0 0_1 0_3 [10]"},
    {"FarDotJoinedOnceTheWalkGoesRound", &kWall, "d 0 0; m 1 1; m 1 3; m 0 3; u", "0_0 0_1 1_1 1_2 1_3 0_3 [11]"},
    {"WalkStopsBeforeItsOwnFarDot", &kOpen, "d 1 0; m 4 0", "0_0 0_4 [00] | " ROW4 " | 1_0 2_0 3_0 [10]"},
    {"AdjacentDotsConnectOnTheFarDot", &kPair, "d 0 0; m 0 1; u", "0_0 0_1 [11] | 1_0 1_2 [00]"},
    {"WalkNeverEntersADotEvenItsOwn", &kPair, "d 0 0; m 1 0; m 1 1", "0_0 0_1 [10] | 1_0 1_2 [00]"},
    {"AdjacentDotsThenFingerOnTheFarDot", &kPair, "d 0 0; m 1 0; m 1 1; m 0 1", "0_0 0_1 [11] | 1_0 1_2 [00]"},
    {"AdjacentDotsLeftBeforeRelease", &kPair, "d 0 0; m 0 1; m 1 1; u", "0_0 0_1 [10] | 1_0 1_2 [00]"},
    {"BackOverOwnPathShortens", &kOpen, "d 0 0; m 0 1; m 1 1; m 1 2; m 1 3; m 1 2",
     "0_0 0_1 1_1 1_2 0_4 [10] | " ROW4 " | " COL0},
    {"BackOntoOwnStartDotErases", &kOpen, "d 0 0; m 0 1; m 1 1; m 0 0", "0_0 0_4 [10] | " ROW4 " | " COL0},
    {"ReleaseWithTipNextToFarDotConnects", &kOpen, "d 0 0; m 0 3; m -1 3; u",
     "0_0 0_1 0_2 0_3 0_4 [11] | " ROW4 " | " COL0},
    {"ReleaseAwayFromTheFarDotStaysOpen", &kOpen, "d 0 0; m 0 2; u", "0_0 0_1 0_2 0_4 [10] | " ROW4 " | " COL0},
    {"TouchMiddleOfConnectedLineKeepsHeadSide", &kOpen, "d 0 0; m 0 4; u; d 0 2",
     "0_0 0_1 0_2 0_4 [10] | " ROW4 " | " COL0},
    {"TouchFirstPathCellOfConnectedLineReverses", &kOpen, "d 0 0; m 0 4; u; d 0 1",
     "0_4 0_3 0_2 0_1 0_0 [10] | " ROW4 " | " COL0},
    {"DrawOnFromTheTouchedCell", &kOpen, "d 0 0; m 0 4; u; d 0 1; m 1 1",
     "0_4 0_3 0_2 0_1 1_1 0_0 [10] | " ROW4 " | " COL0},
    {"TouchEitherDotOfConnectedLineErases", &kOpen, "d 0 0; m 0 4; u; d 0 4", "0_4 0_0 [10] | " ROW4 " | " COL0},
    {"StartOnEmptyCellChangesNothing", &kOpen, "d 2 2; m 0 0; m 0 1; u", "0_0 0_4 [00] | " ROW4 " | " COL0},
    {"StartOnBlockChangesNothing", &kBlock, "d 0 2; m 0 1; m 0 0; m 1 0; u", "0_0 2_3 [00] | 2_0 2_2 [00]"},
    {"StartOutsideThenEnterADot", &kOpen, "d -1 0; m -1 3; m 0 0; m 0 1", "0_0 0_1 0_4 [10] | " ROW4 " | " COL0},
    {"StartOutsideThenEnterAnEmptyCell", &kOpen, "d -1 0; m 2 2; m 0 0; m 0 1", "0_0 0_4 [00] | " ROW4 " | " COL0},
    {"SecondFingerIsIgnored", &kOpen, "d 0 0; m 0 1; d 4 1 1; m 4 3 1; u 1; m 0 2; u",
     "0_0 0_1 0_2 0_4 [10] | " ROW4 " | " COL0},
    // Crossing an unconnected line hides it from the crossing to its tip...
    {"CrossingHidesToTheTip", &kCross, "d 2 0; m 2 3; m 3 3; u; d 0 3; m 1 3; m 2 3",
     COL1 " | 2_0 2_1 2_2 2_3* 3_3* 2_4 [10] | 0_3 1_3 2_3 4_3 [10]"},
    // ...backing off gives it back...
    {"BackingOffRestores", &kCross, "d 2 0; m 2 3; m 3 3; u; d 0 3; m 1 3; m 2 3; m 1 3",
     COL1 " | 2_0 2_1 2_2 2_3 3_3 2_4 [10] | 0_3 1_3 4_3 [10]"},
    // ...and releasing while crossing removes the hidden part for good.
    {"ReleaseWhileCrossingRemoves", &kCross, "d 2 0; m 2 3; m 3 3; u; d 0 3; m 1 3; m 2 3; u",
     "0_1 4_1 [00] | 2_0 2_1 2_2 2_4 [10] | 0_3 1_3 2_3 4_3 [10]"},
    {"CrossingEveryPathCellLeavesTwoDots", &kCross, "d 2 0; m 2 3; m 3 3; u; d 0 1; m 2 1; u",
     "0_1 1_1 2_1 4_1 [10] | 2_0 2_4 [00] | " COL3},
    // A connected line cut near its head loses the head side and turns round.
    {"ConnectedLineCutNearHeadReverses", &kCross, "d 2 0; m 2 4; u; d 0 1; m 4 1; u",
     "0_1 1_1 2_1 3_1 4_1 [11] | 2_4 2_3 2_2 2_0 [10] | " COL3},
    {"ConnectedLineCutNearHeadWhileDrawing", &kCross, "d 2 0; m 2 4; u; d 0 1; m 2 1",
     "0_1 1_1 2_1 4_1 [10] | 2_0 2_1* 2_2 2_3 2_4 [11] | " COL3},
    {"ConnectedLineCutNearFarDotKeepsHead", &kCross, "d 2 0; m 2 4; u; d 0 3; m 4 3; u",
     "0_1 4_1 [00] | 2_0 2_1 2_2 2_4 [10] | 0_3 1_3 2_3 3_3 4_3 [11]"},
    {"ConnectedLineCutInTheMiddleLosesTheFarSide", &kCross, "d 2 0; m 2 4; u; d 0 1; m 0 2; m 4 2; u",
     "0_1 0_2 1_2 2_2 3_2 4_2 4_1 [11] | 2_0 2_1 2_4 [10] | " COL3},
    {"ConnectedLineCrossedTwiceKeepsTheLongerSide", &kCross,
     "d 2 0; m 2 4; u; d 0 1; m 2 1; m 3 1; m 3 2; m 2 2; m 1 2; u",
     "0_1 1_1 2_1 3_1 3_2 2_2 1_2 4_1 [10] | 2_4 2_3 2_0 [10] | " COL3},
};

INSTANTIATE_TEST_SUITE_P(Gestures, ModelGestureTable, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Gestures, GestureTable, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });

// Every line joined: the level is complete only when no playable cell is left uncovered,
// wherever the uncovered cell lies.
TEST_F(ModelTest, CompletionLooksAtEveryRowAndColumn) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<std::string> lines;
    const char* script;
    bool complete;
  } cases[] = {
      {{"...", "..."}, {"0 0 0 1 0 2", "1 0 1 1 1 2"}, "d 0 0; m 0 2; u; d 1 0; m 1 2; u", true},
      {{"...", "..."}, {"0 0 0 1", "1 0 1 1 1 2"}, "d 0 0; m 0 1; u; d 1 0; m 1 2; u", false},  // (0,2) open
      {{"...", "..."}, {"0 0 0 1 0 2", "1 0 1 1"}, "d 0 0; m 0 2; u; d 1 0; m 1 1; u", false},  // (1,2): last row
      {{"...", "...", "..."},
       {"0 0 0 1 0 2", "1 2 1 1 1 0", "2 1 2 2"},
       "d 0 0; m 0 2; u; d 1 2; m 1 0; u; d 2 1; m 2 2; u",
       false},                                                                                      // (2,0)
      {{"..", "..", ".."}, {"0 0 1 0 2 0", "0 1 1 1"}, "d 0 0; m 2 0; u; d 0 1; m 1 1; u", false},  // (2,1): last cell
      {{"..", "..", ".#"}, {"0 0 1 0 2 0", "0 1 1 1"}, "d 0 0; m 2 0; u; d 0 1; m 1 1; u", true},   // a block there
      {{"..", "..", ". "}, {"0 0 1 0 2 0", "0 1 1 1"}, "d 0 0; m 2 0; u; d 0 1; m 1 1; u", true},   // a blank there
  };
  for (const Case& c : cases) {
    completed.clear();
    Load(LevelText("gap", c.rows, c.lines));
    ASSERT_FALSE(refusal) << *refusal;
    Play(c.script);
    EXPECT_EQ(model.ConnectedLineCount(), static_cast<int32_t>(c.lines.size())) << c.script << ": " << Lines();
    EXPECT_EQ(model.CheckLevelComplete(), c.complete) << c.script;
    EXPECT_EQ(completed.size(), c.complete ? 1u : 0u) << c.script;
  }
}

// 2 x 3: two rows, each a line from end to end.
const std::string kTwoRows = LevelText("two", {"...", "..."}, {"0 0 0 1 0 2", "1 0 1 1 1 2"});

TEST_F(BoardTest, CompletionNeedsEveryLineAndEveryPlayableCell) {
  Load(kTwoRows);
  Play("d 0 0; m 0 2; u");
  EXPECT_FALSE(grid->CheckLevelComplete());
  EXPECT_TRUE(completed.empty());
  Play("d 1 2; m 1 1; m 1 0; u");
  EXPECT_TRUE(grid->CheckLevelComplete());
  ASSERT_EQ(completed, std::vector<int32_t>{2});

  // All lines connected, one playable cell empty: not complete.
  Load(LevelText("gap", {"...", "..."}, {"0 0 0 1", "1 0 1 1 1 2"}));
  Play("d 0 0; m 0 1; u; d 1 0; m 1 2; u");
  EXPECT_EQ(Lines(), "0_0 0_1 [11] | 1_0 1_1 1_2 [11]");
  EXPECT_FALSE(grid->CheckLevelComplete());
  // The same with that cell a block (or a blank): complete.
  for (const char* rows : {"..#", ".. "}) {
    completed.clear();
    Load(LevelText("blocked", {rows, "..."}, {"0 0 0 1", "1 0 1 1 1 2"}));
    Play("d 0 0; m 0 1; u; d 1 0; m 1 2; u");
    // The first gesture left the two-dot line as it was: no move.
    EXPECT_EQ(completed, std::vector<int32_t>{1}) << rows;
  }
}

TEST_F(BoardTest, GestureIsCommittedOncePerDrawingGestureAndCountsMoves) {
  Load(kOpen);
  Play("d 0 0; m 0 2; u");
  EXPECT_EQ(record->numMoves, 1);
  // A release of another finger during a gesture does not end it.
  Play("d 4 1; m 4 2; d 1 0 3; u 3; m 4 3; u");
  EXPECT_EQ(record->numMoves, 2);
  EXPECT_EQ(Lines(), "0_0 0_1 0_2 0_4 [10] | 4_1 4_2 4_3 4_4 [11] | " COL0);
  // A tap on an empty cell, and a release without a gesture, record nothing.
  Play("d 2 2; u; u 5");
  EXPECT_EQ(record->numMoves, 2);
  ASSERT_TRUE(record->placedLineSegments.has_value());
  EXPECT_EQ((*record->placedLineSegments)[1].size(), 4u);
}

TEST_F(BoardTest, OccupancyFollowsTheDrawnLineOverCutCells) {
  Load(kCross);
  Play("d 2 0; m 2 4; u; d 0 1; m 3 1");
  const auto& cells = grid->Grid();
  ASSERT_TRUE(cells[2][1].lineCell);
  EXPECT_EQ(cells[2][1].lineCell->lineIndex, 0);
  EXPECT_EQ(cells[2][2].lineCell->lineIndex, 1);
  Play("u");
  EXPECT_EQ(cells[2][1].lineCell->lineIndex, 0);
  EXPECT_FALSE(cells[2][0].lineCell->isEndConnected);
}

// Levels that parse but do not fit their own board, or do not parse at all, leave an empty
// board and one error line naming the level; gestures on it do nothing.
TEST_F(BoardTest, RefusesLevelsThatDoNotFitTheirBoard) {
  const std::string bad[] = {
      LevelText("outside", {"...", "..."}, {"0 0 0 1 0 3"}),
      LevelText("negative", {"...", "..."}, {"0 0 -1 0"}),
      LevelText("short", {"...", "..."}, {"0 0 0 1", "1 1"}),
      LevelText("empty-line", {"...", "..."}, {"0 0 0 1", ""}),
      LevelText("no-lines", {"...", "..."}, {}),
      "ragged\n{\"rows\":2,\"cols\":3,\"cells\":[[0,0,0],[0,0]],\"line_coords\":[[0,0,0,1]]}",
      "few-rows\n{\"rows\":3,\"cols\":1,\"cells\":[[0],[0]],\"line_coords\":[[0,0,1,0]]}",
      "huge\n{\"rows\":100000,\"cols\":100000,\"cells\":[],\"line_coords\":[[0,0,1,0]]}",
      LevelText("wide", std::vector<std::string>(65, std::string(65, '.')), {"0 0 0 1"}),
      LevelText("shared", {"...", "..."}, {"0 0 0 1", "0 1 1 1"}),
      LevelText("twice", {"...", "..."}, {"0 0 0 1", "0 0 0 1"}),
      LevelText("odd", {"...", "..."}, {"0 0 0 1 0"}),
      LevelText("loop", {"...", "..."}, {"0 0 0 1 1 1 0 1 0 2"}),
      "kind\n{\"rows\":1,\"cols\":2,\"cells\":[[0,7]],\"line_coords\":[[0,0,0,1]]}",
      "broken\n{\"rows\":2,",
      "no contents",
  };
  for (const std::string& text : bad) {
    const size_t before = harness.logs().size();
    Load(text);
    const std::string id = text.substr(0, text.find('\n'));
    EXPECT_EQ(harness.logs().size(), before + 1) << id;
    EXPECT_TRUE(harness.HasLog("[GameGrid]")) << id;
    EXPECT_TRUE(grid->PlacedLines().empty()) << id;
    EXPECT_TRUE(grid->Grid().empty()) << id;
    Play("d 0 0; m 0 1; u");
    EXPECT_FALSE(grid->CheckLevelComplete()) << id;
  }
  EXPECT_TRUE(completed.empty());
  // A good level afterwards plays as usual.
  Load(kTwoRows);
  Play("d 0 0; m 0 2; u");
  EXPECT_EQ(Lines(), "0_0 0_1 0_2 [11] | 1_0 1_2 [00]");
}

TEST_F(BoardTest, BoardSwitchedOffUnderAFingerEndsTheGesture) {
  Load(kCross);
  Play("d 2 0; m 2 4; u; d 0 1; m 3 1");
  grid->gameObject()->SetActive(false);
  EXPECT_EQ(Lines(), "0_1 1_1 2_1 3_1 4_1 [11] | 2_4 2_3 2_2 2_0 [10] | " COL3) << "committed as a release";
  EXPECT_EQ(record->numMoves, 2);
  grid->gameObject()->SetActive(true);
  // The lost release does not block the next gesture.
  Play("d 0 3; m 1 3; u");
  EXPECT_EQ(Lines(), "0_1 1_1 2_1 3_1 4_1 [11] | 2_4 2_3 2_2 2_0 [10] | 0_3 1_3 4_3 [10]");
}

TEST_F(BoardTest, NewLevelDuringAGestureDoesNotReachTheOldLine) {
  Load(kOpen);
  Play("d 0 0; m 0 2");
  Load(kTwoRows);
  Play("m 1 1; m 0 1; u");
  EXPECT_EQ(Lines(), "0_0 0_2 [00] | 1_0 1_2 [00]");
  EXPECT_EQ(record->numMoves, 0);
  Play("d 0 0; m 0 2; u");
  EXPECT_EQ(Lines(), "0_0 0_1 0_2 [11] | 1_0 1_2 [00]");
}

}  // namespace
}  // namespace lumo::test
