// The rooms the game ships: they read without a single warning, each is a real room to
// decorate, and their prices rise room by room while all of them together cost no more
// stars than the shipped levels give.
#include <gtest/gtest.h>

#include <set>

#include "engine/testing/LogCapture.h"
#include "home/RoomCatalogue.h"
#include "home/RoomProgress.h"
#include "scene/GameContent.h"

namespace lumo::test {
namespace {

TEST(ShippedRoomsTest, EveryRoomReadsCleanlyAndCanBeFinishedInOrder) {
  engine::testing::LogCapture logs;
  const RoomCatalogue catalogue = RoomCatalogue::Load(PATHGRID_SOURCE_DIR);
  EXPECT_EQ(logs.Count(engine::LogType::Warning), 0);
  ASSERT_GE(catalogue.rooms.size(), 6u);
  std::set<std::string> pictures;
  for (const RoomPlan& room : catalogue.rooms) {
    SCOPED_TRACE(room.roomID);
    EXPECT_GE(room.GroupCount(), 6);
    EXPECT_LE(room.GroupCount(), 10);
    EXPECT_FALSE(room.background.picture.empty());
    // Buying what is offered, first row first, builds the whole room; some group waits for
    // another, as a lamp waits for its table.
    std::vector<int> built;
    bool someWait = false;
    for (const RoomPlan::Group& g : room.furnitureGroups) {
      someWait = someWait || g.dependOnIndex != -1;
      EXPECT_FALSE(g.furnitures.empty()) << g.taskDescription;
      EXPECT_FALSE(g.taskDescription.empty());
      EXPECT_GT(g.starsRequired, 0);
      for (const RoomPlan::Piece& p : g.furnitures) EXPECT_TRUE(pictures.insert(p.picture).second) << p.picture;
    }
    EXPECT_TRUE(someWait);
    for (std::vector<int> offered; !(offered = RoomProgress::Offered(room, built)).empty();)
      built.push_back(offered.front());
    EXPECT_EQ(static_cast<int>(built.size()), room.GroupCount());
  }
}

TEST(ShippedRoomsTest, PricesRiseRoomByRoomWithinTheStarsTheLevelsGive) {
  const RoomCatalogue catalogue = RoomCatalogue::Load(PATHGRID_SOURCE_DIR);
  const auto content = lumo::pathgrid::GameContent::Load(PATHGRID_SOURCE_DIR);
  int levels = 0;
  for (const auto& bundle : content->bundleInfos)
    for (const auto& pack : bundle->PackInfos()) levels += static_cast<int>(pack->levelFiles.size());
  ASSERT_GT(levels, 0);
  int total = 0, previous = 0;
  for (const RoomPlan& room : catalogue.rooms) {
    int cost = 0;
    for (const RoomPlan::Group& g : room.furnitureGroups) cost += g.starsRequired;
    EXPECT_GT(cost, previous) << room.roomID;
    previous = cost;
    total += cost;
  }
  // One star a level: finishing every room takes nearly every level.
  EXPECT_LE(total, levels);
  EXPECT_GE(total, levels * 9 / 10);
}

}  // namespace
}  // namespace lumo::test
