// The rules of decorating a room on plain data: the built list, percentage and bar, the
// offered tasks, the room shown, and the order of a purchase's checks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "home/RoomProgress.h"

namespace lumo::test {
namespace {

// A room of groups whose prerequisites are given in group order.
RoomPlan MakeRoom(const std::string& id, const std::vector<int>& prerequisites) {
  RoomPlan room;
  room.roomID = id;
  for (int dep : prerequisites) {
    RoomPlan::Group g;
    g.dependOnIndex = dep;
    g.starsRequired = 5;
    room.furnitureGroups.push_back(g);
  }
  return room;
}

TEST(RoomProgressTest, PercentRoundsHalvesToEvenAndBarIsFourHundredUnitsWide) {
  struct Case {
    int built, groups;
    std::string text;
    float bar;
  };
  const Case cases[] = {
      {0, 8, "0%", 0.0f},     {1, 8, "12%", 50.0f},   {3, 8, "38%", 150.0f},   {5, 8, "62%", 250.0f},
      {7, 8, "88%", 350.0f},  {8, 8, "100%", 400.0f}, {1, 3, "33%", 133.333f}, {2, 3, "67%", 266.667f},
      {1, 6, "17%", 66.667f}, {1, 2, "50%", 200.0f},  {9, 10, "90%", 360.0f},  {1, 40, "2%", 10.0f},
      {3, 40, "8%", 30.0f},   {5, 40, "12%", 50.0f},  {15, 40, "38%", 150.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.built) + " of " + std::to_string(c.groups));
    EXPECT_EQ(RoomProgress::PercentText(c.built, c.groups), c.text);
    EXPECT_NEAR(RoomProgress::BarWidth(c.built, c.groups), c.bar, 0.001f);
  }
}

TEST(RoomProgressTest, BuiltKeepsRealGroupsOnceAndReportsTheRest) {
  struct Case {
    std::vector<int> saved;
    std::vector<int> built, ignored;
  };
  const Case cases[] = {
      {{}, {}, {}},         {{3, 0, 2}, {3, 0, 2}, {}},     {{0, 8, 1}, {0, 1}, {8}},  // the room has groups 0..7
      {{-1, 4}, {4}, {-1}}, {{2, 2, 5, 2}, {2, 5}, {2, 2}},                            // a repeat is no second group
  };
  for (const Case& c : cases) {
    std::vector<int> ignored;
    EXPECT_EQ(RoomProgress::Built(c.saved, 8, &ignored), c.built);
    EXPECT_EQ(ignored, c.ignored);
  }
  // Eight entries that name only seven groups do not finish an eight-group room.
  EXPECT_FALSE(RoomProgress::IsFinished({0, 1, 2, 3, 4, 5, 6, 6}, 8));
  EXPECT_FALSE(RoomProgress::IsFinished({0, 1, 2, 3, 4, 5, 6, 99}, 8));
  EXPECT_TRUE(RoomProgress::IsFinished({7, 6, 5, 4, 3, 2, 1, 0}, 8));
}

TEST(RoomProgressTest, OffersTheTwoLowestGroupsWhosePrerequisiteIsBuilt) {
  // 0 rug, 1 curtains, 2 sofa on the rug, 3 table on the rug, 4 lamp on the table, 5 picture.
  const RoomPlan room = MakeRoom("living", {-1, -1, 0, 0, 3, -1});
  struct Case {
    std::vector<int> built;
    std::vector<int> offered;
  };
  const Case cases[] = {
      {{}, {0, 1}},   // a fresh player: the first two without prerequisite
      {{1}, {0, 5}},  // 2, 3, 4 wait for the rug although lower than 5
      {{0}, {1, 2}},
      {{0, 1, 2}, {3, 5}},  // the lamp waits for its table
      {{0, 1, 2, 3}, {4, 5}},
      {{5, 4, 3, 2, 1}, {0}},    // only the rug is left
      {{0, 1, 2, 3, 4, 5}, {}},  // finished
  };
  for (const Case& c : cases) EXPECT_EQ(RoomProgress::Offered(room, c.built), c.offered);
  // Every group left waits on one that is not built (possible only with bad data): none.
  EXPECT_TRUE(RoomProgress::Offered(MakeRoom("odd", {1, 0}), {}).empty());
}

TEST(RoomProgressTest, ShowsTheFirstUnfinishedRoomOrTheLastOneComplete) {
  const std::vector<RoomPlan> rooms = {MakeRoom("living", {-1, -1}), MakeRoom("kitchen", {-1, -1, -1}),
                                       MakeRoom("bedroom", {-1})};
  using Progress = std::map<std::string, std::vector<int>>;
  struct Case {
    Progress progress;
    int index;
    bool outOfLevels;
  };
  const Case cases[] = {
      {{}, 0, false},
      {{{"living", {1, 0}}}, 1, false},
      {{{"living", {1}}, {"kitchen", {0, 1, 2}}}, 0, false},     // an earlier room left unfinished comes first
      {{{"living", {0, 1}}, {"kitchen", {0, 1, 1}}}, 1, false},  // a repeat does not finish the kitchen
      {{{"living", {0, 1}}, {"kitchen", {2, 1, 0}}, {"bedroom", {0}}}, 2, true},
      {{{"living", {0, 1}}, {"kitchen", {2, 1, 0}}, {"bedroom", {0}}, {"attic", {4}}}, 2, true},
  };
  for (const Case& c : cases) {
    const RoomProgress::Shown shown = RoomProgress::RoomToShow(rooms, c.progress);
    EXPECT_EQ(shown.roomIndex, c.index);
    EXPECT_EQ(shown.isOutOfLevels, c.outOfLevels);
  }
  EXPECT_EQ(RoomProgress::RoomToShow({}, {}).roomIndex, -1);
}

TEST(RoomProgressTest, PurchaseAsksForTheNetworkBeforeThePrice) {
  using P = RoomProgress::Purchase;
  struct Case {
    bool network;
    int currency, price;
    P outcome;
  };
  const Case cases[] = {
      {true, 12, 12, P::Bought},     {true, 11, 12, P::NotEnoughStars}, {true, 0, 0, P::Bought},
      {false, 99, 12, P::NoNetwork}, {false, 0, 12, P::NoNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(RoomProgress::Decide(c.network, c.currency, c.price), c.outcome);
}

}  // namespace
}  // namespace lumo::test
