// The replay subcommand: a gesture script on a real board, the state it prints, its errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/FileStorage.h"
#include "engine/testing/TempFolder.h"
#include "tools/ReplayCommand.h"

namespace lumo::test {
using namespace lumo::pathgrid::tools;
namespace {

// Calls Replay() with level and script files from a temporary folder and reads back the board
// states it prints as JSON. Write() makes the files, Run() passes their paths and options, and
// States() parses `out`, one state per line. By default only the state after the script is
// printed; --each prints one after each command. Positions are row then column throughout. A
// refused run returns 2, leaves `out` empty and puts its error in `err`.
const char* kCross =
    "cross\n{\"rows\":5,\"cols\":5,\"cells\":[[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]],"
    "\"line_coords\":[[0,1,1,1,2,1,3,1,4,1],[2,0,2,1,2,2,2,3,2,4],[0,3,1,3,2,3,3,3,4,3]]}";
// Two rows of three cells, each row one line: (0,0) to (0,2) and (1,0) to (1,2). The lines do not
// cross, so two gestures solve it.
const char* kTwo =
    "two\n{\"rows\":2,\"cols\":3,\"cells\":[[0,0,0],[0,0,0]],\"line_coords\":[[0,0,0,1,0,2],[1,0,1,1,1,2]]}";

class ReplayTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    engine::FileStorage::WriteAllText(dir / name, text);
    return dir / name;
  }
  // Empties both streams first, so they hold the latest run only; a test that compares two runs
  // must copy the first output.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return Replay(args, out, err);
  }
  // Parses each printed line by itself; a line that is not JSON throws and fails the test.
  std::vector<nlohmann::json> States() const {
    std::vector<nlohmann::json> states;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
    return states;
  }

  engine::testing::TempFolder dir;
  std::ostringstream out, err;
};

// The script also covers the syntax: a comment, an empty line, and a third number that names the
// pointer. The second gesture goes from (1,2) straight to (1,0), and the cell (1,1) between them
// must be filled in.
TEST_F(ReplayTest, PrintsTheBoardStateAfterTheScript) {
  const std::string level = Write("two.txt", kTwo);
  const std::string script = Write("solve.txt",
                                   "# top row, then the bottom one\ndown 0 0\ndrag 0 1\n\ndrag 0 2\nup\n"
                                   "down 1 2 3\ndrag 1 0 3\nup 3\n");
  ASSERT_EQ(Run({level, script}), 0) << err.str();
  // The text is compared as a whole, so the order of the members and their format are fixed too.
  // Cells are listed in drawing order, which is why the second line starts at (1,2).
  EXPECT_EQ(out.str(),
            "{\"lines\":[{\"cells\":[[0,0],[0,1],[0,2]],\"connected\":[true,true],\"cut\":[]},"
            "{\"cells\":[[1,2],[1,1],[1,0]],\"connected\":[true,true],\"cut\":[]}],\"moves\":2,"
            "\"lines_text\":\"2/2\",\"fill_text\":\"100%\",\"complete\":true,\"completed_events\":[2],"
            "\"undo\":true,\"hints\":[]}\n");
  EXPECT_EQ(err.str(), "");
}

// Nine commands give nine states, numbered from 0: the first gesture is 0 to 2, the second 3 to 5,
// the two undos 6 and 7, the reset 8.
TEST_F(ReplayTest, EachLineShowsCutsDuringAGestureAndUndoReset) {
  const std::string level = Write("cross.txt", kCross);
  const std::string script = Write("s.txt", "down 2 0\ndrag 2 4\nup\ndown 0 1\ndrag 3 1\nup\nundo\nundo\nreset\n");
  ASSERT_EQ(Run({level, script, "--each"}), 0) << err.str();
  const auto states = States();
  ASSERT_EQ(states.size(), 9u);
  // The pointer is still down, so the crossed cell is only marked as cut.
  EXPECT_EQ(states[4]["lines"][1]["cut"], nlohmann::json::parse("[[2,1]]"));
  // After the pointer is lifted (2,1) is gone from the line. The part from (2,4) to (2,2) stays,
  // and so does the dot at (2,0), although it no longer touches the rest.
  EXPECT_EQ(states[5]["lines"][1]["cells"], nlohmann::json::parse("[[2,4],[2,3],[2,2],[2,0]]"));
  EXPECT_EQ(states[5]["lines"][1]["cut"], nlohmann::json::array());
  EXPECT_EQ(states[5]["moves"], 2);
  EXPECT_EQ(states[6]["moves"], 1);
  // One undo takes back the second gesture and then no more is offered, although one move is still
  // counted.
  EXPECT_EQ(states[6]["undo"], false);
  EXPECT_EQ(states[7], states[6]) << "a second undo: the button is not interactable";
  EXPECT_EQ(states[8]["lines_text"], "0/3");
  EXPECT_EQ(states[8]["fill_text"], "0%");
}

TEST_F(ReplayTest, PointsOffTheBoardAndOtherPointers) {
  const std::string level = Write("two.txt", kTwo);
  // Down outside the cells, then into a dot; a second pointer's events change nothing.
  const std::string script = Write("s.txt", "down -1 0\ndrag 0 0\ndown 1 0 1\ndrag 1 2 1\nup 1\ndrag 0 1\nup\n");
  ASSERT_EQ(Run({level, script}), 0) << err.str();
  const auto state = States().at(0);
  // The press began at row -1, off the board, yet the line starts once the drag reaches its dot at
  // (0,0).
  EXPECT_EQ(state["lines"][0]["cells"], nlohmann::json::parse("[[0,0],[0,1],[0,2]]"));
  // Only the two end dots: pointer 1 tried to draw this line while pointer 0 was down, and its
  // events were ignored.
  EXPECT_EQ(state["lines"][1]["cells"], nlohmann::json::parse("[[1,0],[1,2]]"));
  EXPECT_EQ(state["moves"], 1);
}

// Two runs with the same seed must print the same text. The second run puts the option before the
// paths, so both orders are covered.
TEST_F(ReplayTest, HintsFollowTheSeed) {
  const std::string level = Write("cross.txt", kCross);
  const std::string script = Write("s.txt", "hint\nhint\n");
  ASSERT_EQ(Run({level, script, "--seed", "7"}), 0) << err.str();
  // A copy, because the next Run() clears `out`.
  const std::string first = out.str();
  ASSERT_EQ(Run({"--seed", "7", level, script}), 0);
  EXPECT_EQ(out.str(), first);
  const auto state = States().at(0);
  EXPECT_EQ(state["hints"].size(), 2u);
  // Each hint counts as a move.
  EXPECT_EQ(state["moves"], 2);
  EXPECT_NE(state["hints"][0], state["hints"][1]) << "the second hint picks among the open lines";
}

TEST_F(ReplayTest, BadInputGivesOneErrorLineAndStatusTwo) {
  const std::string good = Write("two.txt", kTwo);
  const std::string script = Write("ok.txt", "down 0 0\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{dir / "missing.txt", script}, "missing.txt: cannot read the level file"},
      {{Write("broken.txt", "broken\n{\"rows\":2,"), script}, "broken.txt: [LevelData] Level \"broken\""},
      {{Write("off.txt", "off\n{\"rows\":1,\"cols\":2,\"cells\":[[0,0]],\"line_coords\":[[0,0,0,5]]}"), script},
       "off.txt: [GameGrid] Level cannot be played"},
      {{good, Write("b1.txt", "down 0 0\n\nfly 1 1\n")}, "b1.txt:3: bad script line: fly 1 1"},
      {{good, Write("b2.txt", "down 0\n")}, "b2.txt:1: bad script line: down 0"},
      {{good, Write("b3.txt", "# ok\ndrag 0 x\n")}, "b3.txt:2: bad script line: drag 0 x"},
      {{good, Write("b4.txt", "up 1 2\n")}, "b4.txt:1: bad script line: up 1 2"},
      {{good, Write("b5.txt", "undo now\r\n")}, "b5.txt:1: bad script line: undo now"},
      {{good, dir / "nope.txt"}, "nope.txt: cannot read the script"},
      {{good}, "usage: pathgrid-levels replay"},
      {{good, script, "--seed", "x"}, "--seed takes a whole number"},
      {{good, script, "--fast"}, "unknown option --fast"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.error;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    // No state may be printed on an error, even where good commands come before the bad one, as in
    // b1.txt.
    EXPECT_EQ(out.str(), "") << c.error;
  }
  // One line only, for the script error too.
  Run({good, Write("b6.txt", "drag\n")});
  // `err` must hold exactly one line feed, so the message is neither cut short nor followed by a
  // second line.
  const std::string error = err.str();
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
}

// The tests above call Replay() directly; this one goes through the built program to show that the
// subcommand is wired up. The drag jumps from (0,0) to (0,2) and joins the first of the two lines,
// hence "1/2".
TEST_F(ReplayTest, IsASubcommandOfTheLevelTool) {
  const std::string level = Write("two.txt", kTwo);
  const std::string script = Write("s.txt", "down 0 0\ndrag 0 2\nup\n");
  const std::string output = dir / "out.txt";
  const std::string command =
      std::string(PATHGRID_BINARY_DIR) + "/pathgrid-levels replay " + level + " " + script + " > " + output;
  // system() gives 0 only if the shell ran the command and it ended with status 0, so the output
  // file is complete when it is read.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(output);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(nlohmann::json::parse(line)["lines_text"], "1/2");
}

}  // namespace
}  // namespace lumo::test
