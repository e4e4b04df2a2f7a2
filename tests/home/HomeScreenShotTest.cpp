// Screenshots of the home-decoration screen, portrait and landscape: a fresh room, a half-built
// room and the room-complete popup, checked where the room and its furniture must show; the
// pictures go to build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <string>

#include "HomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/RectTransform.h"

namespace lumo::test {
namespace {

struct WindowSize {
  int width, height;
  const char* name;
};
constexpr WindowSize kSizes[] = {{540, 960, "540x960"}, {960, 540, "960x540"}};

// The colour drawn at the centre of a room picture (or of the room), as a player sees it.
engine::Color CentreOf(HomeFixture& f, const engine::GameObject* picture, int height) {
  const engine::Vector2 p = engine::testing::ScreenCenterOf(picture->GetComponent<engine::RectTransform>());
  return f.Render().GetPixel(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y));
}

// The middle of the rug is warm orange; the floor under it is brown wood.
bool LooksLikeTheRug(engine::Color c) { return c.r > 0.85f && c.g > 0.4f && c.g < 0.65f && c.b < 0.5f; }

class HomeScreenShot : public ::testing::TestWithParam<WindowSize> {};

TEST_P(HomeScreenShot, FreshHalfBuiltAndCompletedRooms) {
  const WindowSize size = GetParam();
  HomeFixture f(size.width, size.height, true);
  // A fresh room: the background stands above the panel, bare floor where the rug will lie.
  f.game().StarCurrency = 12;
  f.Show();
  f.Render();
  f.SavePng(std::string("home-fresh-") + size.name + ".png");
  Room* room = f.screen().currentRoom.get();
  ASSERT_TRUE(room);
  EXPECT_FALSE(LooksLikeTheRug(CentreOf(f, room->furnitureGroups[0].furnitures[0].get(), size.height)));
  const engine::Color wall = CentreOf(f, room->gameObject(), size.height);
  EXPECT_GT(wall.g, 0.7f) << "the pale green wall fills the room's middle";

  // Half built: the rug now lies on that floor.
  f.Hide();
  f.game().homeDecorationProgress = {{"living", {0, 1, 2, 3}}};
  f.Show();
  f.Render();
  f.SavePng(std::string("home-half-") + size.name + ".png");
  room = f.screen().currentRoom.get();
  ASSERT_TRUE(room);
  EXPECT_TRUE(LooksLikeTheRug(CentreOf(f, room->furnitureGroups[0].furnitures[0].get(), size.height)));

  // The last piece bought: the popup with the whole room, rug included.
  f.Hide();
  f.game().homeDecorationProgress = {{"living", {0, 1, 2, 3, 4, 5, 6}}};
  f.game().StarCurrency = 30;
  f.Show();
  f.Buy(0);
  f.StepSeconds(1.6f);
  f.Render();
  f.SavePng(std::string("home-room-complete-") + size.name + ".png");
  ASSERT_EQ(f.popup().state, lumo::Popup::State::Shown);
  ASSERT_EQ(f.popup().roomContainer->childCount(), 1);
  const Room* copy = f.popup().roomContainer->GetChild(0)->gameObject()->GetComponent<Room>();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(LooksLikeTheRug(CentreOf(f, copy->furnitureGroups[0].furnitures[0].get(), size.height)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HomeScreenShot, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
