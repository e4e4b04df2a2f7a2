// Reading the rooms' configuration: a good file, and the faults that must not stop the game
// (a prerequisite cycle, a missing picture, a prerequisite naming no group).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "home/RoomCatalogue.h"
#include "home/RoomProgress.h"

namespace lumo::test {
namespace {

// Feeds small JSON texts through the catalogue parser and checks both the rooms it returns and the
// problems it reports. OneRoom builds a text with four groups, Parse hands it over with a picture
// lookup answered from this set, and the fault cases pass the resulting room on to
// RoomProgress::Offered to see what a fresh player could buy. A picture name outside the set
// counts as missing.
const std::set<std::string> kPictures = {"room", "rug", "sofa", "table", "lamp"};

RoomCatalogue Parse(const std::string& json, std::vector<std::string>* problems) {
  return RoomCatalogue::Parse(
      json, [](const std::string& p) { return kPictures.count(p) > 0; }, problems);
}

// A room of four groups, their prerequisites spliced in.
std::string OneRoom(const std::string& deps, const std::string& lampPicture = "lamp") {
  std::string g[4] = {"rug", "sofa", "table", lampPicture};
  std::vector<std::string> d;
  size_t start = 0;
  // Cuts deps at its commas; the last piece has no comma after it, so it is added after the loop.
  // deps must name four prerequisites, because the loop over the groups reads d[0] to d[3]
  // unchecked.
  for (size_t comma; (comma = deps.find(',', start)) != std::string::npos; start = comma + 1)
    d.push_back(deps.substr(start, comma - start));
  d.push_back(deps.substr(start));
  std::string json = R"({"rooms": [{"roomID": "living", "roomName": "Living Room",
      "background": {"picture": "room", "x": 0, "y": 0, "width": 5.4, "height": 4.2}, "furnitureGroups": [)";
  for (int i = 0; i < 4; ++i) {
    if (i) json += ",";
    // Prices are 5 plus the index, so each group's differs and group 3 costs 8. The prerequisite
    // goes in unquoted, so it reads as a JSON number.
    json += R"({"taskDescription": "Task )" + std::to_string(i) + R"(", "starsRequired": )" + std::to_string(5 + i) +
            R"(, "dependOnIndex": )" + d[static_cast<size_t>(i)] + R"(, "furnitures": [{"picture": ")" + g[i] +
            R"(", "x": 0.5, "y": -1.25, "width": 2, "height": 1}]})";
  }
  return json + "]}]}";
}

TEST(RoomCatalogueTest, ReadsRoomsGroupsPricesPrerequisitesAndPlacement) {
  std::vector<std::string> problems;
  const RoomCatalogue c = Parse(OneRoom("-1,0,0,2"), &problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(c.rooms.size(), 1u);
  const RoomPlan& room = c.rooms[0];
  EXPECT_EQ(room.roomID, "living");
  EXPECT_EQ(room.roomName, "Living Room");
  EXPECT_EQ(room.background.picture, "room");
  EXPECT_FLOAT_EQ(room.background.width, 5.4f);
  ASSERT_EQ(room.GroupCount(), 4);
  EXPECT_EQ(room.furnitureGroups[3].taskDescription, "Task 3");
  EXPECT_EQ(room.furnitureGroups[3].starsRequired, 8);
  EXPECT_EQ(room.furnitureGroups[3].dependOnIndex, 2);
  ASSERT_EQ(room.furnitureGroups[3].furnitures.size(), 1u);
  const RoomPlan::Piece& lamp = room.furnitureGroups[3].furnitures[0];
  EXPECT_EQ(lamp.picture, "lamp");
  EXPECT_FLOAT_EQ(lamp.x, 0.5f);
  EXPECT_FLOAT_EQ(lamp.y, -1.25f);
  EXPECT_FLOAT_EQ(lamp.width, 2.0f);
  EXPECT_FLOAT_EQ(lamp.height, 1.0f);
}

TEST(RoomCatalogueTest, AFaultyEntryIsReportedOnceAndLeftOutWhileTheRoomPlays) {
  struct Case {
    const char* what;
    std::string json;
    std::vector<int> deps;     // prerequisites as kept
    size_t lampPictures;       // pictures left in the last group
    std::vector<int> offered;  // on a fresh start
  };
  // A cycle is cut at its lowest group: in "-1,2,1,2" groups 1 and 2 wait on each other, 1 becomes
  // -1 and 2 still waits on 1, so 0 and 1 are offered. An unknown prerequisite such as 9 also
  // becomes -1. A missing picture empties the group's furniture but keeps the group and its
  // prerequisite.
  const Case cases[] = {
      {"a cycle of two", OneRoom("-1,2,1,2"), {-1, -1, 1, 2}, 1, {0, 1}},
      {"a group waiting on itself", OneRoom("-1,1,0,0"), {-1, -1, 0, 0}, 1, {0, 1}},
      {"a cycle through every group", OneRoom("3,0,1,2"), {-1, 0, 1, 2}, 1, {0}},
      {"a prerequisite naming no group", OneRoom("-1,0,9,2"), {-1, 0, -1, 2}, 1, {0, 2}},
      {"a picture that does not exist", OneRoom("-1,0,0,2", "chandelier"), {-1, 0, 0, 2}, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    const RoomCatalogue catalogue = Parse(c.json, &problems);
    // One fault gives one problem, even when the cycle runs through all four groups.
    EXPECT_EQ(problems.size(), 1u);
    ASSERT_EQ(catalogue.rooms.size(), 1u);
    const RoomPlan& room = catalogue.rooms[0];
    // Must stop the test on a wrong count, since the checks below index groups 0 to 3.
    ASSERT_EQ(room.GroupCount(), 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(room.furnitureGroups[static_cast<size_t>(i)].dependOnIndex, c.deps[static_cast<size_t>(i)]);
    EXPECT_EQ(room.furnitureGroups[3].furnitures.size(), c.lampPictures);
    EXPECT_EQ(RoomProgress::Offered(room, {}), c.offered);
  }
}

TEST(RoomCatalogueTest, TextThatIsNoRoomListGivesNoRoomsAndOneProblem) {
  // The last two texts are valid JSON: a room without an id or without groups is dropped, and the
  // list left empty by that adds no second problem.
  for (const char* text : {"", "{", "[]", R"({"rooms": 3})", R"({"rooms": [{"roomName": "no id"}]})",
                           R"({"rooms": [{"roomID": "empty", "furnitureGroups": []}]})"}) {
    SCOPED_TRACE(text);
    std::vector<std::string> problems;
    EXPECT_TRUE(Parse(text, &problems).rooms.empty());
    EXPECT_EQ(problems.size(), 1u);
  }
}

}  // namespace
}  // namespace lumo::test
