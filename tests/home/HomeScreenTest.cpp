// The home-decoration screen through real frames with the shipped rooms: what a fresh player
// sees, progress as words, bar and furniture, buying (price, network, prerequisites), the
// furniture growing in, the room-complete flow, every room finished, bad saved progress and
// the rewarded button's cooldown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "ads/MeditationAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Image.h"
#include "scene/MenuLayout.h"
#include "screens/BarFit.h"

namespace lumo::test {
namespace {

using Progress = std::map<std::string, std::vector<int32_t>>;

// The shipped living room: 0 rug, 1 curtains, 2 sofa (on the rug), 3 coffee table (on the
// rug), 4 side table (by the sofa), 5 lamp (on the side table), 6 painting, 7 cushions (on
// the sofa); 100 stars in all.
const std::vector<int32_t> kLivingAllButCushions = {0, 1, 2, 3, 4, 5, 6};

class HomeScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Network::ForceReachable(std::nullopt);
    f.harness().DestroyEngine();
  }
  HomeFixture f;
};

TEST_F(HomeScreenTest, FreshPlayerSeesTheFirstRoomEmptyWithItsFirstTwoTasksWithoutPrerequisite) {
  f.game().StarCurrency = 7;
  f.Show();
  EXPECT_EQ(f.screen().roomName->text, "1. Living Room");
  EXPECT_EQ(f.screen().progressPercentText->text, "0%");
  EXPECT_FLOAT_EQ(f.screen().progressBar->sizeDelta().x, 0.0f);
  EXPECT_EQ(f.screen().starCurrencyText->text, "7");
  EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"Lay a cosy rug / 5", "Hang the curtains / 8"}));
  Room* room = f.screen().currentRoom.get();
  ASSERT_TRUE(room);
  EXPECT_EQ(HomeFixture::ActivePieces(*room), 0);
  EXPECT_NEAR(room->transform()->position().y, 1.8f, 1e-4f);
  // Each row's icon is its group's first picture, its longer side 100 units.
  const std::vector<TaskItem*> rows = f.Rows();
  ASSERT_EQ(rows.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* first = room->furnitureGroups[static_cast<size_t>(i)].furnitures[0].get();
    EXPECT_EQ(rows[static_cast<size_t>(i)]->icon->sprite, first->GetComponent<engine::Image>()->sprite);
    ASSERT_TRUE(rows[static_cast<size_t>(i)]->icon->sprite);
    const engine::Vector2 size = rows[static_cast<size_t>(i)]->icon->rectTransform()->sizeDelta();
    EXPECT_FLOAT_EQ(std::max(size.x, size.y), 100.0f);
  }
  // The room waits half a second before it appears; the header is set at once.
  f.Hide();
  EXPECT_FALSE(f.screen().currentRoom);
}

TEST_F(HomeScreenTest, ProgressShowsAsHalvesToEvenPercentagesBarWidthsAndBuiltFurniture) {
  struct Case {
    std::vector<int32_t> built;
    const char* percent;
    float bar;
    int pieces;  // the cushions are two pictures
  };
  const Case cases[] = {
      {{0}, "12%", 50.0f, 1},
      {{0, 1, 2}, "38%", 150.0f, 3},
      {{0, 1, 2, 3, 4}, "62%", 250.0f, 5},
      {{0, 1, 2, 7}, "50%", 200.0f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    f.game().homeDecorationProgress = {{"living", c.built}};
    f.Show();
    EXPECT_EQ(f.screen().progressPercentText->text, c.percent);
    EXPECT_FLOAT_EQ(f.screen().progressBar->sizeDelta().x, c.bar);
    ASSERT_TRUE(f.screen().currentRoom);
    EXPECT_EQ(HomeFixture::ActivePieces(*f.screen().currentRoom), c.pieces);
    f.Hide();
  }
}

TEST_F(HomeScreenTest, GroupsWaitForTheirPrerequisiteEvenWhenLower) {
  // With only the curtains up, the sofa, table, side table, lamp and cushions wait for the
  // rug: the painting (6) is offered beside the rug.
  f.game().homeDecorationProgress = {{"living", {1}}};
  f.Show();
  EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"Lay a cosy rug / 5", "Hang a painting / 15"}));
}

TEST_F(HomeScreenTest, BuyingChecksTheNetworkThenThePriceAndExactlyEnoughIsEnough) {
  struct Case {
    const char* what;
    bool network;
    int32_t currency;
    const char* popup;  // shown instead of buying, or null
  };
  const Case cases[] = {
      {"exact price", true, 5, nullptr},
      {"one short", true, 4, "not_enough_stars_currency"},
      {"no network though affordable", false, 500, "no_internet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HomeFixture g;
    engine::Network::ForceReachable(c.network);
    g.game().StarCurrency = c.currency;
    g.Show();
    g.Buy(0);  // the rug, 5 stars
    EXPECT_EQ(g.Playing("tile-placed"), !c.popup);
    if (c.popup) {
      EXPECT_EQ(g.Shown(c.popup), 1);
      EXPECT_EQ(g.game().StarCurrency, c.currency);
      EXPECT_TRUE(g.game().homeDecorationProgress.empty());
      EXPECT_EQ(HomeFixture::ActivePieces(*g.screen().currentRoom), 0);
      EXPECT_EQ(g.RowTexts().size(), 2u);
    } else {
      EXPECT_EQ(g.Shown("not_enough_stars_currency"), 0);
      EXPECT_EQ(g.Shown("no_internet"), 0);
      EXPECT_EQ(g.game().StarCurrency, 0);
      EXPECT_EQ(g.screen().starCurrencyText->text, "0");
      EXPECT_EQ(g.game().homeDecorationProgress, (Progress{{"living", {0}}}));
      EXPECT_EQ(g.screen().progressPercentText->text, "12%");
      // The rug is down: the sofa and the table on it are offered after the curtains.
      EXPECT_EQ(g.RowTexts(), (std::vector<std::string>{"Hang the curtains / 8", "Bring in the sofa / 12"}));
    }
    engine::Network::ForceReachable(std::nullopt);
    g.harness().DestroyEngine();
  }
}

TEST_F(HomeScreenTest, BoughtFurnitureGrowsFromATenthToItsSizeInAFifthOfASecond) {
  f.game().StarCurrency = 50;
  f.Show();
  f.Buy(0);
  engine::GameObject* rug = f.screen().currentRoom->furnitureGroups[0].furnitures[0].get();
  EXPECT_TRUE(rug->activeSelf());
  EXPECT_LT(rug->transform()->localScale().x, 0.5f);
  EXPECT_GE(rug->transform()->localScale().x, 0.1f);
  f.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(rug->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(rug->transform()->localScale().y, 1.0f);
}

TEST_F(HomeScreenTest, FinishingARoomCelebratesASecondLaterAndNextRoomMovesOn) {
  f.game().homeDecorationProgress = {{"living", kLivingAllButCushions}};
  f.game().StarCurrency = 25;
  engine::GameObject* confetti = f.harness().scene().CreateGameObject("confetti");
  confetti->SetActive(false);
  f.screen().confettiBlastVfx = confetti;
  f.Show();
  ASSERT_EQ(f.RowTexts(), (std::vector<std::string>{"Toss cushions on the sofa / 25"}));
  f.Buy(0);
  EXPECT_EQ(f.screen().progressPercentText->text, "100%");
  EXPECT_TRUE(f.Rows().empty());
  f.StepSeconds(0.9f);
  EXPECT_EQ(f.popup().state, lumo::Popup::State::Hidden);
  EXPECT_TRUE(f.screen().currentRoom);
  EXPECT_TRUE(confetti->activeSelf()) << "the finished room celebrates while the popup waits";
  f.StepSeconds(0.2f);
  EXPECT_NE(f.popup().state, lumo::Popup::State::Hidden);
  EXPECT_FALSE(f.screen().currentRoom);
  EXPECT_FALSE(confetti->activeSelf());
  EXPECT_EQ(f.RoomCompleteEvents(), 1);
  EXPECT_TRUE(f.CheerPlaying());
  // The popup holds a large copy of the finished room, every piece in place.
  ASSERT_EQ(f.popup().roomContainer->childCount(), 1);
  Room* copy = f.popup().roomContainer->GetChild(0)->gameObject()->GetComponent<Room>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->roomID, "living");
  EXPECT_EQ(HomeFixture::ActivePieces(*copy), 9);
  EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 150.0f);
  EXPECT_FLOAT_EQ(copy->transform()->localPosition().y, 170.0f);

  f.StepSeconds(0.5f);
  engine::GameObject* next = nullptr;
  next = f.harness().scene().Find("nextRoomButton");
  ASSERT_TRUE(next);
  EXPECT_TRUE(engine::testing::Tap(f.harness(), next));
  f.StepSeconds(0.6f);
  EXPECT_FALSE(f.CheerPlaying());
  EXPECT_EQ(f.popup().roomContainer->childCount(), 0);
  EXPECT_EQ(f.screen().roomName->text, "2. Kitchen");
  EXPECT_EQ(f.screen().progressPercentText->text, "0%");
  EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"Tile the floor / 15", "Fit the counter / 25"}));
  EXPECT_EQ(f.RoomCompleteEvents(), 1);
}

TEST_F(HomeScreenTest, LeavingTheScreenEarlyLeavesNoRoomStandingBehindTheNextOne) {
  // Gone before the room appeared.
  f.screen().Show(false, true);
  f.StepSeconds(0.2f);
  f.Hide();
  f.StepSeconds(1.0f);
  EXPECT_FALSE(f.screen().currentRoom);
  // Gone during the celebration: the popup still comes, and moving on waits for the next show.
  f.game().homeDecorationProgress = {{"living", kLivingAllButCushions}};
  f.game().StarCurrency = 25;
  f.Show();
  f.Buy(0);
  f.Hide();
  f.StepSeconds(1.2f);
  ASSERT_NE(f.popup().state, lumo::Popup::State::Hidden);
  f.popup().HideWithAction(HomeScreen::kNextRoomAction);
  f.StepSeconds(1.0f);
  EXPECT_FALSE(f.screen().currentRoom);
  f.Show();
  EXPECT_EQ(f.screen().roomName->text, "2. Kitchen");
  ASSERT_TRUE(f.screen().currentRoom);
  EXPECT_EQ(f.screen().currentRoom->roomID, "kitchen");
}

TEST_F(HomeScreenTest, WithEveryRoomFinishedTheLastIsShownCompleteWithNothingToBuyAndNoPopup) {
  Progress all;
  for (const RoomTemplate& room : f.screen().rooms) {
    std::vector<int32_t> built;
    for (int i = room.plan->GroupCount() - 1; i >= 0; --i) built.push_back(i);
    all[room.plan->roomID] = built;
  }
  f.game().homeDecorationProgress = all;
  f.Show();
  f.StepSeconds(2.0f);
  EXPECT_EQ(f.screen().roomName->text, "6. Study");
  EXPECT_EQ(f.screen().progressPercentText->text, "100%");
  EXPECT_TRUE(f.Rows().empty());
  EXPECT_EQ(f.popup().state, lumo::Popup::State::Hidden);
  EXPECT_EQ(f.RoomCompleteEvents(), 0);
  ASSERT_TRUE(f.screen().currentRoom);
  EXPECT_EQ(HomeFixture::ActivePieces(*f.screen().currentRoom), 10);
}

TEST_F(HomeScreenTest, FinishingTheLastRoomAndMovingOnShowsItCompleteWithoutASecondPopup) {
  Progress all;
  for (const RoomTemplate& room : f.screen().rooms) {
    std::vector<int32_t> built;
    for (int i = 0; i < room.plan->GroupCount(); ++i) built.push_back(i);
    all[room.plan->roomID] = built;
  }
  all["study"].pop_back();  // the typewriter, 220 stars
  f.game().homeDecorationProgress = all;
  f.game().StarCurrency = 220;
  f.Show();
  f.Buy(0);
  f.StepSeconds(1.5f);
  ASSERT_NE(f.popup().state, lumo::Popup::State::Hidden);
  f.popup().HideWithAction(HomeScreen::kNextRoomAction);
  f.StepSeconds(3.0f);
  EXPECT_EQ(f.screen().roomName->text, "6. Study");
  EXPECT_TRUE(f.Rows().empty());
  EXPECT_EQ(f.popup().state, lumo::Popup::State::Hidden);
  EXPECT_EQ(f.RoomCompleteEvents(), 1);
}

TEST_F(HomeScreenTest, SavedGroupsThatDoNotExistAreIgnoredWithOneWarningAndKept) {
  // 99 names no group, the second 0 repeats one: seven real groups of eight.
  const std::vector<int32_t> saved = {0, 99, 1, 2, 3, 4, 5, 0};
  f.game().homeDecorationProgress = {{"living", saved}, {"attic", {4}}};
  f.Show();
  EXPECT_EQ(f.screen().roomName->text, "1. Living Room");
  EXPECT_EQ(f.screen().progressPercentText->text, "75%");
  EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"Hang a painting / 15", "Toss cushions on the sofa / 25"}));
  EXPECT_EQ(f.harness().CountLogs("names group 99"), 1);
  EXPECT_EQ(f.harness().CountLogs("names group 0"), 1);
  f.Hide();
  f.Show();
  EXPECT_EQ(f.harness().CountLogs("names group 99"), 1);
  EXPECT_EQ(f.game().homeDecorationProgress["living"], saved);
  EXPECT_EQ(f.game().homeDecorationProgress["attic"], (std::vector<int32_t>{4}));
}

// Rooms of our own making: the good rug of the shipped living room, a picture file that holds
// no picture, a picture that is not there at all, two groups that wait on each other.
class BadRoomTest : public ::testing::Test {
 protected:
  BadRoomTest() {
    const std::string art = content.path() + "/content/rooms/art";
    std::filesystem::create_directories(art);
    std::filesystem::copy_file(std::string(PATHGRID_SOURCE_DIR) + "/content/rooms/art/living-rug.svg",
                               art + "/rug.svg");
    EXPECT_TRUE(engine::FileStorage::WriteAllText(art + "/broken.svg", "this is no picture"));
    auto piece = [](const char* picture) {
      return std::string(R"({"picture": ")") + picture + R"(", "x": 0, "y": -1, "width": 2, "height": 0.5})";
    };
    auto group = [&](const char* task, int dep, const char* picture) {
      return std::string(R"({"taskDescription": ")") + task + R"(", "starsRequired": 1, "dependOnIndex": )" +
             std::to_string(dep) + R"(, "furnitures": [)" + piece(picture) + "]}";
    };
    const std::string json = std::string(R"({"rooms": [{"roomID": "den", "roomName": "Den", "background": )") +
                             piece("rug") + R"(, "furnitureGroups": [)" + group("Rug", -1, "rug") + "," +
                             group("Broken", -1, "broken") + "," + group("Lamp", 3, "rug") + "," +
                             group("Table", 2, "rug") + "," + group("Ghost", -1, "ghost") + "]}]}";
    EXPECT_TRUE(engine::FileStorage::WriteAllText(content.path() + "/content/rooms/rooms.json", json));
  }
  engine::testing::TempFolder content;
};

TEST_F(BadRoomTest, ACycleAMissingPictureAndAnUnreadableOneEachWarnOnceAndTheRoomStillPlays) {
  HomeFixture f(1080, 1920, false, content.path());
  // Loading the catalogue warned about the cycle and the missing picture.
  EXPECT_EQ(f.harness().CountLogs("cycle"), 1);
  EXPECT_EQ(f.harness().CountLogs("\"ghost\""), 1);
  f.game().StarCurrency = 10;
  f.game().homeDecorationProgress = {{"den", {0, 7}}};
  f.Show();
  EXPECT_EQ(f.screen().roomName->text, "1. Den");
  EXPECT_EQ(f.screen().progressPercentText->text, "20%");
  EXPECT_EQ(f.harness().CountLogs("names group 7"), 1);
  // The unreadable file warns once however often its picture is asked for.
  EXPECT_EQ(f.harness().CountLogs("broken.svg"), 1);
  // The cycle is broken at its first group: the lamp is offered, the table waits for it.
  EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"Broken / 1", "Lamp / 1"}));
  // Its task shows no picture rather than a white box, and buying it works.
  EXPECT_FALSE(f.Rows()[0]->icon->enabled());
  f.Buy(0);
  EXPECT_EQ(f.game().homeDecorationProgress["den"], (std::vector<int32_t>{0, 7, 1}));
  EXPECT_EQ(f.RowTexts(), (std::vector<std::string>{"Lamp / 1", "Ghost / 1"}));
  engine::GameObject* broken = f.screen().currentRoom->furnitureGroups[1].furnitures[0].get();
  EXPECT_TRUE(broken->activeSelf());
  EXPECT_FALSE(broken->GetComponent<engine::Image>()->enabled());
  f.Hide();
  f.Show();
  EXPECT_EQ(f.harness().CountLogs("broken.svg"), 1);
  f.harness().DestroyEngine();
}

TEST_F(HomeScreenTest, RewardedButtonShowsOnlyTwoMinutesAfterTheLastRewardedAdvert) {
  const int now = HomeScreen::GetLocalEpochTime();
  struct Case {
    int lastShown;
    bool offered;
  };
  const Case cases[] = {{now - 119, false}, {now - 120, true}, {now + 119, false}, {now + 120, true}, {0, true}};
  for (const Case& c : cases) {
    engine::Prefs::SetInt(HomeScreen::kLastRewardedAdShownKey, c.lastShown);
    f.Show();
    EXPECT_EQ(f.screen().rewardedAdsButton->activeSelf(), c.offered) << now - c.lastShown;
    f.Hide();
  }
  // The button asks the advert manager, which answers "no_internet" without a network.
  f.Show();
  engine::Network::ForceReachable(false);
  EXPECT_TRUE(engine::testing::Tap(f.harness(), f.screen().rewardedAdsButton.get()));
  EXPECT_EQ(f.Shown("no_internet"), 1);
  // A granted ten-star reward refreshes the currency and takes the offer away.
  f.game().StarCurrency += 10;
  ASSERT_TRUE(MeditationAdsManager::instance() && MeditationAdsManager::instance()->rewards.homeStarReward);
  MeditationAdsManager::instance()->rewards.homeStarReward();
  EXPECT_EQ(f.screen().starCurrencyText->text, "10");
  EXPECT_FALSE(f.screen().rewardedAdsButton->activeSelf());
}

}  // namespace
}  // namespace lumo::test

namespace lumo::test {
namespace {

// A rectangle in window pixels (from the bottom-left) of a UI element, through its canvas.
engine::Rect ScreenRect(const engine::RectTransform* r) {
  const engine::Rect local = r->rect();
  const engine::Vector2 a = engine::testing::ScreenPointOf(r, {local.xMin(), local.yMin()});
  const engine::Vector2 b = engine::testing::ScreenPointOf(r, {local.xMax(), local.yMax()});
  return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
         b.yMin() < a.yMax() - 0.5f;
}

bool Inside(engine::Rect inner, engine::Rect outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.yMin() >= outer.yMin() - 0.5f &&
         inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

TEST(HomeLayoutTest, RoomPanelAndRewardedButtonFitEveryWindowWithoutOverlapping) {
  struct Case {
    int width, height;
    bool beside;
  };
  const Case cases[] = {{540, 960, false}, {1080, 1920, false}, {400, 1600, false}, {1080, 2400, false},
                        {960, 540, true},  {1920, 1080, true},  {1000, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    HomeFixture f(c.width, c.height);
    f.Show();
    ASSERT_TRUE(f.screen().currentRoom);
    const engine::Rect room = ScreenRect(f.screen().currentRoom->GetComponent<engine::RectTransform>());
    const engine::Rect panel =
        ScreenRect(f.screen().taskContainer->transform()->parent()->parent()->GetComponent<engine::RectTransform>());
    const engine::Rect rewarded = ScreenRect(f.screen().rewardedAdsButton->GetComponent<engine::RectTransform>());
    // Everything stays between the bars, which grow in wide windows.
    const float pixels = std::min(c.width / 1080.0f, c.height / 1920.0f);
    const float bars = pathgrid::BarFit::ScaleFor(c.width / pixels, c.height / pixels) * pixels;
    const engine::Rect band = engine::Rect::MinMaxRect(0, pathgrid::MenuLayout::kBottomBarHeight * bars, c.width,
                                                       c.height - pathgrid::MenuLayout::kTopBarHeight * bars);
    for (const engine::Rect& part : {room, panel, rewarded})
      EXPECT_TRUE(Inside(part, band)) << part.x << "," << part.y << " " << part.width << "x" << part.height;
    EXPECT_FALSE(Overlap(room, panel));
    EXPECT_FALSE(Overlap(room, rewarded));
    EXPECT_FALSE(Overlap(panel, rewarded));
    EXPECT_EQ(panel.xMin() > room.xMax(), c.beside);
    f.harness().DestroyEngine();
  }
}

}  // namespace
}  // namespace lumo::test
