// Level files: ids, lazy parsing, lenient numbers and the failures that reach the caller.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "board/CellPos.h"
#include "board/LevelData.h"
#include "board/PackInfo.h"
#include "engine/platform/TextAsset.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Feeds level texts held in memory to LevelData and checks what its accessors return, throw or
// refuse. A text is an id line, a line feed and then a JSON object; small helpers wrap it in an
// asset or write a whole board from its sizes. Parsing waits for the first access, so a bad text
// shows only when an accessor is called, not at construction. The accessors throw on contents they
// cannot read, while the level check turns the same failures into a stored reason. The last test
// covers how a pack creates its levels.
std::shared_ptr<const engine::TextAsset> Asset(std::string text, std::string name = "level.txt") {
  return std::make_shared<const engine::TextAsset>(engine::TextAsset{std::move(name), std::move(text)});
}

LevelData Level(std::string text) { return LevelData(Asset(std::move(text)), "pack", 0); }

// Pairs are (row, column), the order in which "line_coords" lists its numbers.
std::vector<CellPos> Cells(std::initializer_list<std::pair<int, int>> list) {
  std::vector<CellPos> out;
  for (auto [r, c] : list) out.emplace_back(r, c);
  return out;
}

TEST(CellPosTest, ValueEqualityHashAndTextForm) {
  const CellPos a(3, 12);
  EXPECT_EQ(a.ToString(), "3_12");
  EXPECT_TRUE(a.Equals(CellPos(3, 12)));
  EXPECT_EQ(a.GetHashCode(), CellPos(3, 12).GetHashCode());
  EXPECT_FALSE(a.Equals(CellPos(12, 3)));
  EXPECT_EQ(CellPos(-1, 0).ToString(), "-1_0");
  // As a key: every position of a board lands in its own slot.
  std::unordered_set<CellPos> set;
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 15; ++c) set.insert(CellPos(r, c));
  // Repeats a position the loops have inserted, so the count must stay 15 * 15 = 225. That needs
  // equal positions to hash alike as well as compare equal.
  set.insert(CellPos(3, 12));
  EXPECT_EQ(set.size(), 225u);
  EXPECT_TRUE(set.count(CellPos(12, 3)));
}

// An id needs at least one character before the first line feed; otherwise it is nullopt. A first
// line of spaces alone still counts and trims to "", which is not the same as nullopt. Spaces
// inside the id stay.
TEST(LevelDataTest, IdIsTheTrimmedFirstLine) {
  struct Case {
    const char* text;
    std::optional<std::string> id;
  } cases[] = {
      {"  level_7 \t\r\n{}", "level_7"},
      {"\n{\"rows\":1}", std::nullopt},
      {"no line feed at all", std::nullopt},
      {"a b\n", "a b"},
      {"   \n{}", ""},
  };
  for (const Case& c : cases) {
    LevelData level = Level(c.text);
    EXPECT_EQ(level.Id(), c.id) << c.text;
  }
}

TEST(LevelDataTest, ParsesGridAndSolutionPaths) {
  // Each line is a flat list read in pairs: [4,4,3,4] becomes (4,4), (3,4). The unknown member
  // "extra" must not disturb the parse.
  LevelData level(Asset("five\n{\"rows\":5,\"cols\":5,\"cells\":[[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],"
                        "[0,0,0,0,0],[0,0,0,0,0]],\"line_coords\":[[0,0,0,1,0,2],[4,4,3,4]],\"extra\":true}"),
                  "p1", 4);
  EXPECT_EQ(level.PackId(), "p1");
  EXPECT_EQ(level.LevelIndex(), 4);
  EXPECT_EQ(level.GridRows(), 5);
  EXPECT_EQ(level.GridCols(), 5);
  ASSERT_EQ(level.GridCells().size(), 5u);
  EXPECT_EQ(level.GridCells()[4], std::vector<int32_t>(5, 0));
  ASSERT_EQ(level.LinePositions().size(), 2u);
  EXPECT_EQ(level.LinePositions()[0], Cells({{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_EQ(level.LinePositions()[1], Cells({{4, 4}, {3, 4}}));
  EXPECT_EQ(level.Id(), "five");
}

TEST(LevelDataTest, LenientNumbersAndMissingMembers) {
  // Numbers in quotation marks are converted, fractions are cut towards zero (2.9 to 2, -1.7 to
  // -1), and "x" and null become 0. One row of cells under "rows" 3 is no parse error: sizes are
  // compared only by the level check.
  LevelData level = Level(
      "x\n {\"rows\":\"3\",\"cols\":2.9,\"cells\":[[1,\"2\",-1.7,\"x\",null]],"
      "\"line_coords\":[[2,3,2],[]]} \n");
  EXPECT_EQ(level.GridRows(), 3);
  EXPECT_EQ(level.GridCols(), 2);
  EXPECT_EQ(level.GridCells()[0], (std::vector<int32_t>{1, 2, -1, 0, 0}));
  // An odd count: the last row gets column 0.
  EXPECT_EQ(level.LinePositions()[0], Cells({{2, 3}, {2, 0}}));
  // An empty line keeps its place in the list, so the indices of later lines do not shift.
  EXPECT_TRUE(level.LinePositions()[1].empty());

  LevelData empty = Level("x\n{}");
  EXPECT_EQ(empty.GridRows(), 0);
  EXPECT_TRUE(empty.GridCells().empty());
  EXPECT_TRUE(empty.LinePositions().empty());

  // Only white space after the id line reads like an object without members, not like broken JSON.
  LevelData blank = Level("id only\n  \r\n");
  EXPECT_EQ(blank.GridCols(), 0);
  EXPECT_EQ(blank.Id(), "id only");

  // Without a line feed there are no contents to parse, so the 5 is never read and the rows stay
  // 0.
  LevelData noLineFeed = Level("{\"rows\":5}");
  EXPECT_EQ(noLineFeed.GridRows(), 0);
  EXPECT_TRUE(noLineFeed.LinePositions().empty());
}

TEST(LevelDataTest, BadContentsFailWithTheLevelAndReasonAndAreRetried) {
  const char* bad[] = {
      "broken\n{\"rows\":\"5}",       // unbalanced quotation marks
      "broken\n{\"rows\":5}}",        // too many closing brackets
      "broken\n{\"cells\":5}",        // present but not an array
      "broken\n{\"cells\":[[0],3]}",  // an element that is not an array
      "broken\n{\"line_coords\":{\"a\":1}}",
      "broken\n{\"line_coords\":[[0,0],\"x\"]}",
      "broken\n[1,2]",
  };
  for (const char* text : bad) {
    LevelData level = Level(text);
    try {
      // The row count is asked for even where "cells" or "line_coords" is the bad member: the
      // contents are parsed as a whole, so any grid accessor reports the failure.
      level.GridRows();
      ADD_FAILURE() << "no error for " << text;
    } catch (const LevelParseError& e) {
      EXPECT_NE(std::string(e.what()).find("\"broken\""), std::string::npos) << e.what();
    }
    // Not marked parsed: the next access fails the same way instead of reading an empty board.
    EXPECT_THROW(level.LinePositions(), LevelParseError) << text;
  }
}

TEST(LevelDataTest, TextIsReadOnceAndTheAssetReleased) {
  auto asset = Asset("once\n{\"rows\":2,\"cols\":1,\"cells\":[[0],[0]],\"line_coords\":[[0,0,1,0]]}");
  std::weak_ptr<const engine::TextAsset> watch = asset;
  LevelData level(asset, "p", 0);
  // Drops the test's own reference, leaving the level as the only owner; from here the weak
  // pointer tells when the level lets go.
  asset.reset();
  EXPECT_FALSE(watch.expired()) << "nothing is read at creation";
  const auto* cells = &level.GridCells();
  EXPECT_TRUE(watch.expired()) << "the asset is dropped once its text is copied";
  EXPECT_EQ(&level.LinePositions(), &level.LinePositions());
  EXPECT_EQ(&level.GridCells(), cells);
  // The asset is gone by now, so the id has to come from the level's own copy of the text.
  EXPECT_EQ(level.Id(), "once");
}

// A null asset is accepted at construction and fails at each access. Even the id throws here,
// whereas a text without a line feed just has none.
TEST(LevelDataTest, MissingAssetIsAnErrorNotACrash) {
  LevelData level(nullptr, "p", 2);
  EXPECT_THROW(level.Id(), LevelParseError);
  EXPECT_THROW(level.GridCells(), LevelParseError);
}

// A level text of an open board of rows x cols with the given "line_coords" members.
std::string Board(int rows, int cols, const std::string& lines, const std::string& kinds = "") {
  std::string cells;
  for (int r = 0; r < rows; ++r) {
    cells += r ? ",[" : "[";
    for (int c = 0; c < cols; ++c) cells += c ? ",0" : "0";
    cells += "]";
  }
  // A non-empty "kinds" replaces the generated rows and need not agree with the sizes, which is
  // how the mismatched boards below are made. Without it, Board(2, 1, ...) writes
  // "cells":[[0],[0]].
  return "lvl\n{\"rows\":" + std::to_string(rows) + ",\"cols\":" + std::to_string(cols) + ",\"cells\":[" +
         (kinds.empty() ? cells : kinds) + "],\"line_coords\":[" + lines + "]}";
}

// Some texts break several rules, so the expected reason also fixes which check answers first.
// Five positions on a 2 x 2 board are refused for their number, though that line also ends on its
// starting cell. An odd count is reported as such, although parsing fills in the missing column
// with 0.
TEST(LevelDataTest, PlayableOnlyWhenTheLevelCheckPasses) {
  struct Case {
    std::string text;
    const char* refusal;  // a part of the reason, "" for a playable level
  } cases[] = {
      {Board(2, 3, "[0,0,0,1,0,2],[1,0,1,1]"), ""},
      {Board(64, 64, "[0,0,0,1],[63,63,63,62]"), ""},
      {Board(2, 3, "[0,0,0,1]", "[0,0,1],[2,0,0]"), ""},  // blocks and blanks away from the dots
      {Board(65, 65, "[0,0,0,1]"), "between 1 and 64, not 65 and 65"},
      {Board(100, 100, "[0,0,0,1]"), "between 1 and 64, not 100 and 100"},
      {Board(1, 70, "[0,0,0,1]"), "not 1 and 70"},
      {Board(0, 3, "[0,0,0,1]", " "), "not 0 and 3"},
      {Board(2, 3, "[0,0,0,1]", "[0,0,0],[0,3,0]"), "the cell at (1,1) is of no known kind: 3"},
      {Board(2, 3, "[0,0,0,1]", "[0,0,-1],[0,0,0]"), "no known kind: -1"},
      {Board(2, 3, "[0,0,0,1]", "[0,0,0],[0,0]"), "row 1 of \"cells\" has 2 numbers, not 3"},
      {Board(2, 3, "[0,0,0,1]", "[0,0,0]"), "\"cells\" has 1 rows, not 2"},
      {Board(2, 3, ""), "no lines"},
      {Board(2, 3, "[0,0,0,1,0]"), "line 0 has an odd count of coordinates (5 numbers)"},
      {Board(2, 3, "[0,0,0,1],[1,0,1,1,1]"), "line 1 has an odd count"},
      {Board(2, 3, "[0,0]"), "line 0 has fewer than two positions"},
      {Board(2, 3, "[0,0,0,1],[]"), "line 1 has fewer than two positions"},
      {Board(2, 3, "[0,0,0,3]"), "line 0 leaves the board at (0,3)"},
      {Board(2, 3, "[0,0,-1,0]"), "leaves the board at (-1,0)"},
      {Board(2, 3, "[0,1,0,1]"), "line 0 has both end dots on one cell"},
      {Board(2, 3, "[0,0,0,1,1,1,0,1,0,2]"), "line 0 passes (0,1) twice"},
      {Board(2, 2, "[0,0,0,1,1,1,1,0,0,0]"), "line 0 has 5 positions, more than the board's 4 cells"},
      {Board(2, 3, "[0,0,0,1],[0,1,0,2]"), "line 1 shares its end dot at (0,1) with line 0"},
      {Board(2, 3, "[0,0,0,1],[1,2,0,0]"), "line 1 shares its end dot at (0,0) with line 0"},
      {Board(2, 3, "[0,0,0,1],[0,1,1,1,0,0]"), "line 1 repeats the end dots of line 0"},
      {Board(2, 3, "[0,0,0,1]", "[0,1,0],[0,0,0]"), "end dot on a cell that is not playable at (0,1)"},
      {Board(2, 3, "[0,0,0,1]", "[2,0,0],[0,0,0]"), "not playable at (0,0)"},
      {"broken\n{\"rows\":2,", "the JSON reader rejects it"},
      {"no line feed", "not 0 and 0"},
  };
  for (const Case& c : cases) {
    LevelData level = Level(c.text);
    const std::optional<std::string> refusal = level.Refusal();
    EXPECT_EQ(level.IsPlayable(), !refusal.has_value());
    if (*c.refusal == '\0') {
      // Only the start of the text is printed, as the 64 x 64 board runs to thousands of
      // characters.
      EXPECT_FALSE(refusal) << c.text.substr(0, 80) << "\n  refused: " << refusal.value_or("");
    } else {
      // Must be an ASSERT: the next line dereferences the optional.
      ASSERT_TRUE(refusal) << c.refusal;
      EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
    }
  }
}

TEST(LevelDataTest, TheAnswerIsKeptAndAMissingLevelIsRefused) {
  LevelData level = Level(Board(65, 65, "[0,0,0,1]"));
  // Keeps the address, not a copy: the second call has to return the same stored object.
  const std::optional<std::string>* first = &level.Refusal();
  EXPECT_EQ(&level.Refusal(), first);
  EXPECT_FALSE(level.IsPlayable());
  LevelData missing(nullptr, "p", 3);
  // The level check gives a reason for a null asset, where the accessors throw.
  ASSERT_TRUE(missing.Refusal());
  EXPECT_NE(missing.Refusal()->find("no file"), std::string::npos);
}

TEST(PackInfoTest, LevelDatasAreCreatedOnceInFileOrder) {
  PackInfo pack;
  pack.packId = "starter";
  pack.levelFiles = {Asset("a\n{}"), Asset("b\n{}"), Asset("c\n{}")};
  // Asking whether the levels exist must not create them; the first LevelDatas call does.
  EXPECT_FALSE(pack.HasLevelDats());
  const auto& levels = pack.LevelDatas();
  EXPECT_TRUE(pack.HasLevelDats());
  ASSERT_EQ(levels.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The index is the file's position in levelFiles, and the pack id is handed on to each level.
    EXPECT_EQ(levels[i]->LevelIndex(), i);
    EXPECT_EQ(levels[i]->PackId(), "starter");
  }
  EXPECT_EQ(levels[2]->Id(), "c");
  // Compares pointers, not contents: a later call must hand out the same objects, so whatever a
  // level has already parsed is kept.
  EXPECT_EQ(pack.LevelDatas()[1].get(), levels[1].get());
}

}  // namespace
}  // namespace lumo::test
