// Level play: the record of a level, the move rule, the counters, undo, reset and hints.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/core/Json.h"
#include "engine/platform/Random.h"
#include "services/SaveValue.h"
#include "services/Utilities.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Five rows, each a line from column 0 to column 4.
const std::string kRows = LevelText("rows", {".....", ".....", ".....", ".....", "....."},
                                    {"0 0 0 1 0 2 0 3 0 4", "1 0 1 1 1 2 1 3 1 4", "2 0 2 1 2 2 2 3 2 4",
                                     "3 0 3 1 3 2 3 3 3 4", "4 0 4 1 4 2 4 3 4 4"});
const std::string kCross = LevelText("cross", {".....", ".....", ".....", ".....", "....."},
                                     {"0 1 1 1 2 1 3 1 4 1", "2 0 2 1 2 2 2 3 2 4", "0 3 1 3 2 3 3 3 4 3"});
const std::string kTwoRows = LevelText("two", {"...", "..."}, {"0 0 0 1 0 2", "1 0 1 1 1 2"});
const std::string kPair = LevelText("pair", {"...", "..."}, {"0 0 0 1", "1 0 1 1 1 2"});

// "r c" of the i-th cell of a snake running row by row, turning at each end.
std::string SnakeCell(int i, int cols) {
  const int r = i / cols;
  return std::to_string(r) + " " + std::to_string(r % 2 ? cols - 1 - i % cols : i % cols);
}

// A board of rows x cols whose line 0 runs the snake through the first `length` cells.
std::string Snake(int rows, int cols, int length) {
  std::string path;
  for (int i = 0; i < length; ++i) path += (i ? " " : "") + SnakeCell(i, cols);
  return LevelText("snake", std::vector<std::string>(rows, std::string(cols, '.')), {path});
}

// Drags along that snake from its head to the cell at `index`.
std::string SnakeDrag(int cols, int index) {
  std::string script = "d 0 0";
  for (int i = 1; i <= index; ++i) script += "; m " + SnakeCell(i, cols);
  return script;
}

class LevelPlayTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AddViews();
  }
  void TearDown() override {
    engine::Random::ClearOverride();
    BoardTest::TearDown();
  }
  // The next hints choose these entries of their candidate lists. The random source keeps
  // its answers inside the range asked for, so a pick outside it fails here instead of being
  // quietly moved; the sizes of the ranges asked for are kept in `ranges`.
  void HintPicks(std::vector<int> picks) {
    auto next = std::make_shared<size_t>(0);
    engine::Random::SetOverride([this, picks, next](int min, int maxExclusive) {
      ranges.push_back(maxExclusive - min);
      if (*next >= picks.size()) {
        ADD_FAILURE() << "a hint nobody chose for";
        return min;
      }
      const int pick = picks[(*next)++];
      EXPECT_TRUE(pick >= min && pick < maxExclusive)
          << "pick " << pick << " outside [" << min << ", " << maxExclusive << ")";
      return pick;
    });
  }
  std::vector<int> ranges;
  std::string Counters() {
    return moves->text + " " + linesText->text + " " + fill->text + (undo->interactable ? " undo" : "");
  }
};

// Level play on the plain model: the move rule, the one-step undo, reset and hints as scripts
// ("z" undo, "r" reset, "h" hint choosing the next pick among its candidates).
TEST_F(ModelTest, MovesUndoResetAndHintsWithoutAScene) {
  struct Case {
    const char* name;
    const std::string* level;
    std::vector<int> picks;
    const char* script;
    const char* lines;
    int moves;
    bool undo;
    std::vector<int32_t> hints;
  } cases[] = {
      {"same line twice is one move",
       &kTwoRows,
       {},
       "d 0 0; m 0 1; u; d 0 0; m 0 2; u",
       "0_0 0_1 0_2 [11] | 1_0 1_2 [00]",
       1,
       true,
       {}},
      {"each switch of line is a move",
       &kTwoRows,
       {},
       "d 0 0; m 0 1; u; d 1 0; m 1 1; u; d 0 0; u",
       "0_0 0_2 [10] | 1_0 1_1 1_2 [11]",
       3,
       true,
       {}},
      {"the same path from the other dot records nothing",
       &kTwoRows,
       {},
       "d 0 0; m 0 2; u; d 0 2; m 0 0; u; z",
       "0_0 0_2 [00] | 1_0 1_2 [00]",
       0,
       false,
       {}},
      {"undo goes back one step only",
       &kTwoRows,
       {},
       "d 0 0; m 0 2; u; d 1 0; m 1 1; u; z; z",
       "0_0 0_1 0_2 [11] | 1_0 1_2 [00]",
       1,
       false,
       {}},
      // Back to line 0 as the last changed line: tapping its dot again costs no move.
      {"undo brings back the line changed last",
       &kTwoRows,
       {},
       "d 0 0; m 0 1; u; d 1 0; m 1 1; u; z; d 0 0; u",
       "0_0 0_2 [10] | 1_0 1_2 [00]",
       1,
       true,
       {}},
      {"a hint is a move and can be undone",
       &kRows,
       {2},
       "h; z",
       "0_0 0_4 [00] | 1_0 1_4 [00] | 2_0 2_4 [00] | 3_0 3_4 [00] | 4_0 4_4 [00]",
       0,
       false,
       {2}},
      {"reset keeps the hinted lines and counts them",
       &kRows,
       {1, 0},
       "h; d 0 0; m 0 2; u; h; r",
       "0_0 0_1 0_2 0_3 0_4 [11] | 1_0 1_1 1_2 1_3 1_4 [11] | 2_0 2_4 [00] | 3_0 3_4 [00] | 4_0 4_4 [00]",
       2,
       false,
       {1, 0}},
      {"a hint cuts the shorter side of a joined line",
       &kCross,
       {0},
       "d 2 0; m 2 4; u; h",
       "0_1 1_1 2_1 3_1 4_1 [11] | 2_4 2_3 2_2 2_0 [10] | 0_3 4_3 [00]",
       2,
       true,
       {0}},
      {"requests during a gesture are ignored",
       &kTwoRows,
       {},
       "d 0 0; m 0 1; u; d 1 0; m 1 1; z; r; h; u",
       "0_0 0_1 0_2 [11] | 1_0 1_1 1_2 [11]",
       2,
       true,
       {}},
  };
  for (const Case& c : cases) {
    Load(*c.level);
    ASSERT_FALSE(refusal) << c.name;
    HintPicks(c.picks);
    ranges.clear();
    Play(c.script);
    EXPECT_EQ(Lines(), c.lines) << c.name;
    EXPECT_EQ(record->numMoves, c.moves) << c.name;
    EXPECT_EQ(undoAvailable, c.undo) << c.name;
    EXPECT_EQ(model.UndoPlacedLineSegments().has_value(), c.undo) << c.name;
    EXPECT_EQ(record->hintLineIndices, c.hints) << c.name;
    EXPECT_EQ(nextPick, c.picks.size()) << c.name << ": hints left unchosen";
  }
}

TEST_F(LevelPlayTest, ANewLevelStartsEmptyWithItsRecordFilledIn) {
  Start(kRows);
  ASSERT_TRUE(record->placedLineSegments.has_value());
  ASSERT_EQ(record->placedLineSegments->size(), 5u);
  for (const auto& line : *record->placedLineSegments) EXPECT_EQ(line.size(), 2u);
  EXPECT_EQ(Counters(), "0 0/5 0%");
}

TEST_F(LevelPlayTest, AMoveIsAChangeOfAnotherLineThanTheLastOne) {
  Start(kRows);
  Play("d 2 0; m 2 2; u");
  EXPECT_EQ(Counters(), "1 0/5 14% undo");
  Play("d 2 0; m 2 3; u");
  EXPECT_EQ(record->numMoves, 1);
  Play("d 4 0; m 4 1; u");
  EXPECT_EQ(record->numMoves, 2);
  // The same path drawn from the other dot, and a tap on a dot of an empty line: no change.
  const auto before = *grid->Model().UndoPlacedLineSegments();
  Play("d 2 4; m 2 0; u; d 0 0; u");
  EXPECT_EQ(record->numMoves, 2);
  EXPECT_EQ(*grid->Model().UndoPlacedLineSegments(), before) << "no new undo snapshot";
  EXPECT_EQ((*record->placedLineSegments)[2].front(), CellPos(2, 0)) << "an unchanged line keeps its record";
  // Back to line 2: a move.
  Play("d 2 0; m 2 1; u");
  EXPECT_EQ(record->numMoves, 3);
}

TEST_F(LevelPlayTest, UndoRestoresOneStep) {
  Start(kRows);
  Play("d 0 0; m 0 4; u; d 1 0; m 1 2; u");
  EXPECT_EQ(Counters(), "2 1/5 34% undo");
  grid->UndoLastMove();
  EXPECT_EQ(Counters(), "1 1/5 20%");
  EXPECT_EQ(Lines(), "0_0 0_1 0_2 0_3 0_4 [11] | 1_0 1_4 [00] | 2_0 2_4 [00] | 3_0 3_4 [00] | 4_0 4_4 [00]");
  EXPECT_EQ((*record->placedLineSegments)[1].size(), 2u);
  grid->UndoLastMove();
  EXPECT_EQ(Counters(), "1 1/5 20%") << "only one step";
  // The last changed line came back too: redrawing line 0 costs nothing more.
  Play("d 0 4; m 0 3; u");
  EXPECT_EQ(record->numMoves, 1);
  // Undo waits while a finger is down.
  Play("d 1 0; m 1 1");
  grid->UndoLastMove();
  EXPECT_EQ(record->numMoves, 1);
  Play("u");
  EXPECT_EQ(record->numMoves, 2);
}

TEST_F(LevelPlayTest, AConnectedPairOfDotsComesBackOpenAfterUndo) {
  Start(kPair);
  Play("d 0 0; m 0 1; u");
  EXPECT_EQ(Lines(), "0_0 0_1 [11] | 1_0 1_2 [00]");
  Play("d 1 0; m 1 2; u");
  grid->UndoLastMove();
  EXPECT_EQ(Lines(), "0_0 0_1 [00] | 1_0 1_2 [00]");
}

TEST_F(LevelPlayTest, FillTextRoundsUpExceptNearlyFull) {
  struct Case {
    int rows, cols, length, drawn;
    const char* text;
  } cases[] = {
      {3, 3, 9, 1, "15%"},
      {3, 3, 9, 7, "100%"},
      {15, 14, 202, 199, "99%"},
      {15, 14, 202, 200, "100%"},
  };
  for (const Case& c : cases) {
    Start(Snake(c.rows, c.cols, c.length));
    Play(SnakeDrag(c.cols, c.drawn) + "; u");
    EXPECT_EQ(fill->text, c.text) << c.drawn;
  }
  // Only adjacent dots: nothing to fill, the board reads full (after a level that reads 0%,
  // so that the text cannot be left over from the last case).
  Start(kPair);
  EXPECT_EQ(fill->text, "0%");
  Start(LevelText("dots", {".."}, {"0 0 0 1"}));
  EXPECT_EQ(fill->text, "100%");
}

TEST_F(LevelPlayTest, ResetKeepsHintedLinesAndCountsThem) {
  Start(kRows);
  HintPicks({1, 3});
  grid->ShowHint();  // candidates 0..4: line 1
  grid->ShowHint();  // candidates 0, 2, 3, 4: line 4
  Play("d 2 0; m 2 2; u");
  EXPECT_EQ(record->hintLineIndices, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(Counters(), "3 2/5 54% undo");
  grid->ResetBoard(true);
  EXPECT_EQ(Lines(),
            "0_0 0_4 [00] | 1_0 1_1 1_2 1_3 1_4 [11] | 2_0 2_4 [00] | 3_0 3_4 [00] | 4_0 4_1 4_2 4_3 4_4 [11]");
  EXPECT_EQ(Counters(), "2 2/5 40%");
  EXPECT_TRUE(View(1, 0).hint->enabled());
  EXPECT_FALSE(View(2, 0).hint->enabled());
  // A later set-up of the same level with its record shows the markers and paths again.
  grid->SetupLevel(level, record);
  EXPECT_TRUE(View(4, 4).hint->enabled());
  EXPECT_EQ(Counters(), "2 2/5 40%");
}

TEST_F(LevelPlayTest, EveryResetIsReportedOnceAfterTheBoardIsCleared) {
  int counted = 0;
  std::string seen;
  grid->onResetCounted = [&] {
    ++counted;
    seen = Lines();
  };
  Start(kTwoRows);  // a level start is a reset too
  EXPECT_EQ(counted, 1);
  Play("d 0 0; m 0 2; u");
  grid->ResetBoard(true);
  EXPECT_EQ(counted, 2);
  EXPECT_EQ(seen, "0_0 0_2 [00] | 1_0 1_2 [00]") << "reported after the paths are cleared";
  // Ignored resets are not counted: during a gesture, and on a board that holds no level.
  Play("d 1 0; m 1 1");
  grid->ResetBoard(true);
  Play("u");
  EXPECT_EQ(counted, 2);
  Load("bad\n{\"rows\":2,");
  grid->ResetBoard(true);
  EXPECT_EQ(counted, 2);
}

TEST_F(LevelPlayTest, HintCandidatesAreTheLinesNotJoinedAtBothEnds) {
  Start(kRows);
  // Line 0 joined, line 2 begun (its head dot joined, not its far one), the rest untouched.
  Play("d 0 0; m 0 4; u; d 2 0; m 2 2; u");
  HintPicks({1, 0});
  grid->ShowHint();  // candidates 1, 2, 3, 4: line 2
  grid->ShowHint();  // candidates 1, 3, 4: line 1
  EXPECT_EQ(ranges, (std::vector<int>{4, 3}));
  EXPECT_EQ(record->hintLineIndices, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(Lines(),
            "0_0 0_1 0_2 0_3 0_4 [11] | 1_0 1_1 1_2 1_3 1_4 [11] | 2_0 2_1 2_2 2_3 2_4 [11] | 3_0 3_4 [00] | "
            "4_0 4_4 [00]");
}

// A fixture reading the views of a board that holds no level (a refused one) reports the
// missing view as a failure and goes on with a spare, so that a test that went wrong ends
// with its failures instead of ending the test program.
TEST_F(LevelPlayTest, ReadingTheViewsOfARefusedBoardFailsCleanly) {
  Start("bad\n{\"rows\":70,\"cols\":70}");
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // What the reads give does not matter, only that they fail and return.
    (void)View(1, 0).hint->enabled();
    (void)Piece(0, 0);
    (void)Shown(2, 2);
  }
  ASSERT_EQ(failures.size(), 3);
  for (int i = 0; i < failures.size(); ++i) {
    EXPECT_NE(std::string(failures.GetTestPartResult(i).message()).find("no cell view at"), std::string::npos);
  }
}

TEST_F(LevelPlayTest, HintsOverOtherLinesCutThem) {
  // Over a connected line: the shorter side from the crossing on goes, crossing included.
  Start(kCross);
  Play("d 2 0; m 2 4; u");
  HintPicks({0});
  grid->ShowHint();
  EXPECT_EQ(Lines(), "0_1 1_1 2_1 3_1 4_1 [11] | 2_4 2_3 2_2 2_0 [10] | 0_3 4_3 [00]");
  EXPECT_EQ(Counters(), "2 1/3 56% undo");
  // Over an unconnected line: everything from the crossing to its tip.
  Start(kCross);
  Play("d 2 0; m 2 3; m 3 3; u");
  HintPicks({2});  // candidates 0, 1, 2: line 2
  grid->ShowHint();
  EXPECT_EQ(Lines(), "0_1 4_1 [00] | 2_0 2_1 2_2 2_4 [10] | 0_3 1_3 2_3 3_3 4_3 [11]");
  // Undo takes the hint's path back but keeps its index and markers.
  grid->UndoLastMove();
  EXPECT_EQ(Lines(), "0_1 4_1 [00] | 2_0 2_1 2_2 2_3 3_3 2_4 [10] | 0_3 4_3 [00]");
  EXPECT_EQ(record->hintLineIndices, std::vector<int32_t>{2});
  EXPECT_TRUE(View(0, 3).hint->enabled());
}

TEST_F(LevelPlayTest, AHintThatFillsTheLastGapCompletesTheLevel) {
  Start(kTwoRows);
  Play("d 0 0; m 0 2; u");
  grid->ShowHint();
  EXPECT_EQ(completed, std::vector<int32_t>{2});
  // With every line connected, any line may be drawn again and is counted, but the level is
  // not completed a second time (that would bring a second crown or popup), by a hint or a
  // gesture, until it is set up again.
  HintPicks({1});
  grid->ShowHint();
  EXPECT_EQ(record->hintLineIndices, (std::vector<int32_t>{1, 1}));
  Play("d 0 0; m 0 1; m 0 2; u");
  EXPECT_EQ(completed, std::vector<int32_t>{2});
  Start(kTwoRows);
  Play("d 0 0; m 0 2; u");
  HintPicks({0});  // the one line left unconnected
  grid->ShowHint();
  EXPECT_EQ(completed, (std::vector<int32_t>{2, 2}));
}

TEST_F(LevelPlayTest, SavedPathsAreRestored) {
  record = std::make_shared<LevelSaveData>();
  record->placedLineSegments = {{CellPos(0, 2), CellPos(0, 1), CellPos(0, 0)},
                                {CellPos(1, 0), CellPos(1, 1), CellPos(1, 2)}};
  record->numMoves = 4;
  level = std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(engine::TextAsset{"two", kTwoRows}),
                                      "p", 0);
  grid->SetupLevel(level, record);
  // Restored from the dot where the saved line starts; the far end connects when adjacent.
  EXPECT_EQ(Lines(), "0_2 0_1 0_0 [11] | 1_0 1_1 1_2 [11]");
  EXPECT_EQ(Counters(), "4 2/2 100%");
  EXPECT_TRUE(grid->CheckLevelComplete());
}

TEST_F(LevelPlayTest, ARecordThatDoesNotFitIsDiscarded) {
  using Lists = std::vector<std::vector<CellPos>>;
  struct Case {
    const char* what;
    Lists placed;
    std::vector<int32_t> hints;
  } cases[] = {
      {"line count", {{CellPos(0, 0), CellPos(0, 2)}}, {}},
      {"not starting at a dot", {{CellPos(0, 1), CellPos(0, 2)}, {CellPos(1, 0), CellPos(1, 2)}}, {}},
      {"off the board", {{CellPos(0, 0), CellPos(9, 9), CellPos(0, 2)}, {CellPos(1, 0), CellPos(1, 2)}}, {}},
      {"a hint of no line", {{CellPos(0, 0), CellPos(0, 2)}, {CellPos(1, 0), CellPos(1, 2)}}, {5}},
  };
  for (const Case& c : cases) {
    record = std::make_shared<LevelSaveData>();
    record->placedLineSegments = c.placed;
    record->hintLineIndices = c.hints;
    record->numMoves = 7;
    level = std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(engine::TextAsset{"two", kTwoRows}),
                                        "p", 0);
    const int warnings = harness.CountLogs("[GameGrid] Saved state does not fit the level");
    grid->SetupLevel(level, record);
    // Read straight after the set-up: the reset of a level start would hide what was restored.
    EXPECT_EQ(harness.CountLogs("[GameGrid] Saved state does not fit the level"), warnings + 1) << c.what;
    EXPECT_EQ(Lines(), "0_0 0_2 [00] | 1_0 1_2 [00]") << c.what;
    EXPECT_EQ(Counters(), "0 0/2 0%") << c.what;
    EXPECT_TRUE(record->hintLineIndices.empty()) << c.what;
  }
}

TEST_F(LevelPlayTest, ARefusedLevelLeavesItsRecordAlone) {
  record = std::make_shared<LevelSaveData>();
  record->placedLineSegments = {{CellPos(0, 0), CellPos(0, 1)}};
  record->hintLineIndices = {0};
  record->numMoves = 5;
  const LevelSaveData before = *record;
  level = std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(
                                          engine::TextAsset{"bad", "bad\n{\"rows\":1,\"cols\":1,\"cells\":[[0]]"}),
                                      "p", 0);
  grid->SetupLevel(level, record);
  grid->ResetBoard(false);
  grid->ShowHint();
  grid->UndoLastMove();
  Play("d 0 0; m 0 1; u");
  EXPECT_EQ(record->numMoves, before.numMoves);
  EXPECT_EQ(record->hintLineIndices, before.hintLineIndices);
  EXPECT_EQ(record->placedLineSegments, before.placedLineSegments);
  EXPECT_EQ(Counters(), "0 0/0 0%");
}

TEST_F(LevelPlayTest, RecordSavesAndReadsBack) {
  LevelSaveData data;
  data.placedLineSegments = {{CellPos(0, 0), CellPos(0, 1), CellPos(0, 2)}, {CellPos(4, 4), CellPos(3, 4)}};
  data.numMoves = 3;
  data.hintLineIndices = {0};
  const std::string text = lumo::Utilities::ConvertToJsonString(lumo::SaveValue(data.Save()), false);
  EXPECT_EQ(text, "{\"placed_line_segments\":[[0,0,0,1,0,2],[4,4,3,4]],\"num_moves\":3,\"hints\":[0]}");
  const LevelSaveData back = LevelSaveData::Load(engine::Json::Parse(text));
  EXPECT_EQ(back.placedLineSegments, data.placedLineSegments);
  EXPECT_EQ(back.numMoves, 3);
  EXPECT_EQ(back.hintLineIndices, data.hintLineIndices);
  const LevelSaveData empty = LevelSaveData::Load(engine::Json::Parse("{\"id\":\"x\"}"));
  EXPECT_FALSE(empty.placedLineSegments.has_value());
  EXPECT_EQ(empty.numMoves, 0);
  // A record never set up (no positions yet) reads back without positions, not as a list of
  // no lines, which no level would fit.
  const std::string unplayed = lumo::Utilities::ConvertToJsonString(lumo::SaveValue(LevelSaveData().Save()), false);
  EXPECT_EQ(unplayed, "{\"placed_line_segments\":[],\"num_moves\":0,\"hints\":[]}");
  const LevelSaveData fresh = LevelSaveData::Load(engine::Json::Parse(unplayed));
  EXPECT_FALSE(fresh.placedLineSegments.has_value());
  EXPECT_TRUE(fresh.hintLineIndices.empty());
  EXPECT_EQ(fresh.numMoves, 0);
}

TEST_F(LevelPlayTest, RequestsDuringAGestureAreIgnored) {
  Start(kRows);
  Play("d 0 0; m 0 2; u; d 1 0; m 1 2");
  const std::string during = Lines();
  grid->ResetBoard(true);
  grid->ShowHint();
  grid->UndoLastMove();
  EXPECT_EQ(Lines(), during);
  EXPECT_TRUE(record->hintLineIndices.empty());
}

}  // namespace
}  // namespace lumo::test
