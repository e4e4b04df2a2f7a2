// The menus through real frames: the top bar's header per screen and per level, pack rows
// and level tiles in each lock state, the pointing hand for new players, the bundle pager,
// the bottom bar, and what broken catalogues do.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "MenuFixture.h"
#include "board/GameGrid.h"
#include "board/PackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Network.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/BundleInfo.h"
#include "scene/LevelListScreenBuilder.h"
#include "screens/BundleScreen.h"
#include "screens/LevelListItem.h"
#include "screens/LevelListScreen.h"
#include "screens/PackListItem.h"
#include "screens/TopBarRules.h"
#include "ui/PopupManager.h"
#include "ui/ProgressBar.h"
#include "ui/ScreenManager.h"

namespace lumo::test {
namespace {

using engine::Color;

bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}
const Color kAccent(0.0f, 0.83137256f, 1.0f, 1.0f);
const Color kGrey(0.6901961f, 0.6901961f, 0.6901961f, 1.0f);

std::string TextOf(MenuFixture& f, const std::string& name, int k = 0) {
  const auto found = f.Named(name);
  if (k >= static_cast<int>(found.size())) return "<none>";
  return found[static_cast<size_t>(k)]->GetComponent<engine::Text>()->text;
}

TEST(TopBarRules, HeaderPerScreenAndPerLevel) {
  struct Screen {
    const char* to;
    const char* header;  // nullptr: left as it is
  };
  const Screen screens[] = {{"main", ""},        {"bundles", "BUNDLES"},     {"pack_levels", "Classic"},
                            {"home", ""},        {"challenge", "Challenge"}, {"game", nullptr},
                            {"no_such", nullptr}};
  for (const Screen& s : screens) {
    const auto header = TopBarRules::HeaderFor(s.to, "Classic");
    if (s.header)
      EXPECT_EQ(header.value_or("<unchanged>"), s.header) << s.to;
    else
      EXPECT_FALSE(header) << s.to;
  }
  struct Level {
    bool challenge, bonus;
    int index, count;
    const char* header;
  };
  const Level levels[] = {{false, false, 6, 40, "LEVEL 7/40"},
                          {false, false, 0, 1, "LEVEL 1/1"},
                          {false, true, 6, 40, "Bonus Level"},
                          {true, false, 6, 40, "Challenge"},
                          {true, true, 0, 0, "Challenge"}};
  for (const Level& l : levels)
    EXPECT_EQ(TopBarRules::LevelHeader(l.challenge, l.bonus, l.index, l.count), l.header) << l.header;
  EXPECT_FALSE(TopBarRules::ShowsNotification(10));
  EXPECT_TRUE(TopBarRules::ShowsNotification(11));
  using Fade = TopBarRules::Fade;
  EXPECT_EQ(TopBarRules::BackButtonFade("main", "bundles", "main"), Fade::In);
  EXPECT_EQ(TopBarRules::BackButtonFade("bundles", "main", "main"), Fade::Out);
  EXPECT_EQ(TopBarRules::BackButtonFade("bundles", "pack_levels", "main"), Fade::None);
  EXPECT_EQ(TopBarRules::BackButtonFade("game", "home", "main"), Fade::None);
}

TEST(MenuScreens, TopBarFollowsTheScreensAndTheLevel) {
  MenuFixture f;
  EXPECT_EQ(f.CurrentScreen(), "main");
  auto backAlpha = [&] { return f.Named("backButton")[0]->GetComponent<engine::CanvasGroup>()->alpha; };
  EXPECT_EQ(backAlpha(), 0.0f);
  ASSERT_TRUE(f.Tap("playButton"));
  EXPECT_EQ(f.CurrentScreen(), "bundles");
  EXPECT_EQ(TextOf(f, "headerText"), "BUNDLES");
  EXPECT_EQ(backAlpha(), 1.0f);
  ASSERT_TRUE(f.Tap("PackListItem", 0));
  EXPECT_EQ(f.CurrentScreen(), "pack_levels");
  // The bundle's name, not the pack's.
  EXPECT_EQ(TextOf(f, "headerText"), f.game().BundleInfos()[0]->bundleName);
  EXPECT_EQ(backAlpha(), 1.0f);
  ASSERT_TRUE(f.Tap("LevelListItem", 0));
  EXPECT_EQ(f.CurrentScreen(), "game");
  const int count = static_cast<int>(f.game().BundleInfos()[0]->packInfos[0]->levelFiles.size());
  EXPECT_EQ(TextOf(f, "headerText"), "LEVEL 1/" + std::to_string(count));
  EXPECT_FALSE(f.game().isChallenge);
  // Back from the board to the level list, the bundles, and home, where the button fades.
  ASSERT_TRUE(f.Tap("backButton"));
  EXPECT_EQ(f.CurrentScreen(), "pack_levels");
  ASSERT_TRUE(f.Tap("backButton"));
  EXPECT_EQ(f.CurrentScreen(), "bundles");
  EXPECT_EQ(TextOf(f, "headerText"), "BUNDLES");
  ASSERT_TRUE(f.Tap("backButton"));
  EXPECT_EQ(f.CurrentScreen(), "main");
  EXPECT_EQ(backAlpha(), 0.0f);
  EXPECT_EQ(TextOf(f, "headerText"), "");
}

TEST(MenuScreens, NotificationDotAndStarCount) {
  MenuFixture f;
  struct Case {
    int currency;
    bool dot;
  };
  for (const Case c : {Case{10, false}, Case{11, true}, Case{0, false}}) {
    f.game().StarCurrency = c.currency - 1;
    f.game().StarAmount = 3;
    f.game().IncreaseStarAmount(1);  // sends "StarsIncreased"
    f.Settle(0.1f);
    EXPECT_EQ(!f.Named("homeDecorationNotification").empty(), c.dot) << c.currency;
    EXPECT_EQ(TextOf(f, "starAmountText"), "4");
  }
}

TEST(MenuScreens, PackRowsShowLocksProgressAndTheHand) {
  struct Case {
    int stars;
    int bundle;        // shown bundle (pages right from the first)
    int completed;     // levels completed in the first pack of that bundle
    bool locked;       // the first pack
    const char* text;  // its "Collect" or progress text
    bool hand;
  };
  // The second bundle's first pack opens at 30 stars.
  const Case cases[] = {
      {0, 0, 0, false, "0 / 150", true},         {4, 0, 3, false, "3 / 150", true},
      {5, 0, 3, false, "3 / 150", false},        {12, 1, 0, true, "Collect 12/30 ", false},
      {29, 1, 0, true, "Collect 29/30 ", false}, {30, 1, 0, false, "0 / 150", false},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    f.game().StarAmount = c.stars;
    auto& pack = *f.game().BundleInfos()[static_cast<size_t>(c.bundle)]->packInfos[0];
    if (c.completed > 0) f.game().packLastCompletedLevel[pack.packId] = c.completed - 1;
    ASSERT_TRUE(f.Tap("playButton"));
    for (int b = 0; b < c.bundle; ++b) ASSERT_TRUE(f.Tap("rightBundleButton"));
    const auto rows = f.Named("PackListItem");
    ASSERT_EQ(rows.size(), f.game().BundleInfos()[static_cast<size_t>(c.bundle)]->packInfos.size());
    auto* item = rows[0]->GetComponent<PackListItem>();
    const std::string label = c.locked ? item->starAmountText->text : item->progressText->text;
    EXPECT_EQ(label, c.text) << c.stars;
    EXPECT_EQ(item->lockedContainer->activeSelf(), c.locked) << c.stars;
    EXPECT_EQ(item->progressBarContainer->gameObject()->activeSelf(), !c.locked) << c.stars;
    EXPECT_TRUE(Same(item->bkg->color, c.locked ? kGrey : kAccent)) << c.stars;
    EXPECT_EQ(item->hand->activeSelf(), c.hand) << c.stars;
    // Only the first row ever shows the hand.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i]->GetComponent<PackListItem>()->hand->activeSelf());
    // A locked pack ignores the tap; an open one leads to its levels.
    ASSERT_TRUE(f.Tap("PackListItem", 0));
    EXPECT_EQ(f.CurrentScreen(), c.locked ? "bundles" : "pack_levels") << c.stars;
  }
}

TEST(MenuScreens, LevelTilesShowTheirStateAndOnlyOpenOnesStart) {
  MenuFixture f;
  auto pack = f.game().BundleInfos()[0]->packInfos[0];
  // Levels 0 and 1 completed with a star, 2 completed without, 3 open, 4 on locked.
  f.game().packLastCompletedLevel[pack->packId] = 2;
  f.game().packLevelStatuses[pack->packId] = {{0, 1}, {1, 1}, {2, 0}};
  f.game().StarAmount = 2;
  ASSERT_TRUE(f.Tap("playButton"));
  ASSERT_TRUE(f.Tap("PackListItem", 0));
  EXPECT_EQ(TextOf(f, "packNameText"), pack->packName + " (3/" + std::to_string(pack->levelFiles.size()) + ")");
  const auto tiles = f.Named("LevelListItem");
  ASSERT_GE(tiles.size(), 5u);
  using State = LevelListItem::State;
  const State want[] = {State::EarnedStar, State::EarnedStar, State::Completed, State::Playable, State::Locked};
  for (size_t i = 0; i < std::size(want); ++i) {
    auto* tile = tiles[i]->GetComponent<LevelListItem>();
    EXPECT_EQ(tile->state(), want[i]) << i;
    EXPECT_EQ(tile->levelNumberText->text, std::to_string(i + 1));
    // Exactly one icon, the state's own.
    const engine::Image* icons[] = {tile->starIcon.get(), tile->completeIcon.get(), tile->lockedIcon.get(),
                                    tile->playIcon.get()};
    int shown = 0;
    for (auto* icon : icons) shown += icon->enabled();
    EXPECT_EQ(shown, 1) << i;
    EXPECT_TRUE(Same(tile->bkg->color, want[i] == State::Locked ? kGrey : kAccent)) << i;
    EXPECT_FALSE(tile->hand->activeSelf()) << "a player with stars sees no hand";
  }
  // A locked tile does nothing; an open one starts its level, not in challenge mode.
  ASSERT_TRUE(f.Tap("LevelListItem", 4));
  EXPECT_EQ(f.CurrentScreen(), "pack_levels");
  f.game().isChallenge = true;
  ASSERT_TRUE(f.Tap("LevelListItem", 3));
  EXPECT_EQ(f.CurrentScreen(), "game");
  EXPECT_FALSE(f.game().isChallenge);
  EXPECT_EQ(f.game().ActiveLevelData->LevelIndex(), 3);

  // Levels solved since the list was set up show so, and the header counts them, whether the
  // player comes back with the back action or through the menus to the same pack.
  const std::string total = std::to_string(pack->levelFiles.size());
  const auto solve = [&](int index) {
    f.game().packLastCompletedLevel[pack->packId] = index;
    f.game().packLevelStatuses[pack->packId][index] = 1;
  };
  solve(3);
  ScreenManager::Instance()->Back();
  f.Settle();
  ASSERT_EQ(f.CurrentScreen(), "pack_levels");
  EXPECT_EQ(TextOf(f, "packNameText"), pack->packName + " (4/" + total + ")");
  EXPECT_EQ(f.Named("LevelListItem")[3]->GetComponent<LevelListItem>()->state(), State::EarnedStar);
  ASSERT_TRUE(f.Tap("LevelListItem", 4));
  PopupManager::Instance()->CloseActivePopup();  // the second level start offers a free hint
  solve(4);
  ScreenManager::Instance()->Show("bundles");
  f.Settle();
  ASSERT_TRUE(f.Tap("PackListItem", 0));
  EXPECT_EQ(TextOf(f, "packNameText"), pack->packName + " (5/" + total + ")");
  EXPECT_EQ(f.Named("LevelListItem")[4]->GetComponent<LevelListItem>()->state(), State::EarnedStar);
  EXPECT_EQ(f.Named("LevelListItem")[5]->GetComponent<LevelListItem>()->state(), State::Playable);
}

TEST(MenuScreens, NewPlayerSeesTheHandOnEveryOpenTile) {
  MenuFixture f;
  ASSERT_TRUE(f.Tap("playButton"));
  ASSERT_TRUE(f.Tap("PackListItem", 0));
  const auto tiles = f.Named("LevelListItem");
  ASSERT_GE(tiles.size(), 2u);
  EXPECT_TRUE(tiles[0]->GetComponent<LevelListItem>()->hand->activeSelf());
  EXPECT_FALSE(tiles[1]->GetComponent<LevelListItem>()->hand->activeSelf()) << "locked";
}

TEST(MenuScreens, PagingSlidesTheListsAndIgnoresClicksMeanwhile) {
  MenuFixture f;
  ASSERT_TRUE(f.Tap("playButton"));
  auto* screen = f.scene().FindObjectOfType<BundleScreen>();
  ASSERT_TRUE(screen);
  const int bundles = static_cast<int>(f.game().BundleInfos().size());
  ASSERT_GE(bundles, 3);
  EXPECT_FALSE(screen->leftBundleButton->interactable);
  EXPECT_TRUE(screen->rightBundleButton->interactable);
  engine::RectTransform* first = screen->ActivePackListContainer();
  screen->OnRightButtonClicked();
  f.harness().StepSeconds(0.1f);
  EXPECT_TRUE(screen->isAnimatingContainers);
  EXPECT_FALSE(screen->packListScrollRect->enabled());
  // Paging right: the old list leaves to the left, the new one comes from the right.
  EXPECT_LT(first->anchoredPosition().x, 0.0f);
  EXPECT_GT(screen->ActivePackListContainer()->anchoredPosition().x, 0.0f);
  screen->OnRightButtonClicked();  // ignored while sliding
  EXPECT_EQ(screen->currentBundleIndex, 1);
  f.Settle(0.6f);
  EXPECT_FALSE(screen->isAnimatingContainers);
  EXPECT_TRUE(screen->packListScrollRect->enabled());
  EXPECT_EQ(screen->ActivePackListContainer()->anchoredPosition().x, 0.0f);
  EXPECT_EQ(TextOf(f, "bundleText"), f.game().BundleInfos()[1]->bundleName);
  // Paging left brings the first bundle back from the left.
  screen->OnLeftButtonClicked();
  f.harness().StepSeconds(0.1f);
  EXPECT_LT(screen->ActivePackListContainer()->anchoredPosition().x, 0.0f);
  f.Settle(0.6f);
  EXPECT_EQ(screen->currentBundleIndex, 0);
  for (int b = 1; b < bundles; ++b) ASSERT_TRUE(f.Tap("rightBundleButton"));
  EXPECT_EQ(screen->currentBundleIndex, bundles - 1);
  EXPECT_FALSE(screen->rightBundleButton->interactable);
  EXPECT_TRUE(screen->leftBundleButton->interactable);
}

TEST(MenuScreens, BottomBarShowsOnTheMainAndHomeScreensOnly) {
  MenuFixture f;
  auto* group = f.Named("BottomBar")[0]->GetComponent<engine::CanvasGroup>();
  auto highlighted = [&](const char* tab) {
    for (auto* go : f.Named("Highlight"))
      if (go->transform()->parent()->gameObject()->name == std::string(tab) + "Slot") return true;
    return false;
  };
  EXPECT_TRUE(highlighted("bundlesTab"));
  ASSERT_TRUE(f.Tap("playButton"));
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  ASSERT_TRUE(f.Tap("backButton"));
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable);
  ASSERT_TRUE(f.Tap("homeTab"));
  EXPECT_EQ(f.CurrentScreen(), "home");
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(highlighted("homeTab"));
  EXPECT_FALSE(highlighted("bundlesTab"));
  ASSERT_TRUE(f.Tap("bundlesTab"));
  EXPECT_EQ(f.CurrentScreen(), "main");
  // Reaching the home-decoration screen from a screen without the bar (as a finished room's
  // flow does) leaves tabs that answer taps, not visible ones that ignore them.
  ASSERT_TRUE(f.Tap("playButton"));
  EXPECT_FALSE(group->interactable);
  ScreenManager::Instance()->ShowHomeScene();
  f.Settle();
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  ASSERT_TRUE(f.Tap("bundlesTab"));
  EXPECT_EQ(f.CurrentScreen(), "main");
}

}  // namespace
}  // namespace lumo::test

namespace lumo::test {
namespace {

// A content folder like the shipped one but with its own catalogue.
class BrokenCatalogue {
 public:
  explicit BrokenCatalogue(const std::string& catalogue) {
    const std::filesystem::path shipped = std::filesystem::path(PATHGRID_SOURCE_DIR) / "content";
    const std::filesystem::path content = std::filesystem::path(folder_.path()) / "content";
    std::filesystem::create_directories(content);
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      if (entry.path().filename() != "catalogue.json")
        std::filesystem::create_symlink(entry.path(), content / entry.path().filename());
    EXPECT_TRUE(engine::FileStorage::WriteAllText((content / "catalogue.json").string(), catalogue));
  }
  const std::string& root() const { return folder_.path(); }

 private:
  engine::testing::TempFolder folder_;
};

TEST(MenuScreens, OneBundleAMissingLevelAndAnEmptyPackStillWork) {
  BrokenCatalogue content(R"({"bundles": [{"bundleName": "Only", "packListItemTemplate": "pack_list_item",
    "packs": [
      {"packId": "starter-5", "packName": "Holes", "packDescription": "one level is gone", "unlockType": 0,
       "unlockStarsAmount": 0, "levelFiles": ["levels/starter-5/starter-5-0001.txt", "levels/starter-5/gone.txt",
       "levels/starter-5/starter-5-0004.txt"]},
      {"packId": "empty", "packName": "Empty", "packDescription": "nothing yet", "unlockType": 0,
       "unlockStarsAmount": 0, "levelFiles": []}]}]})");
  MenuFixture f(540, 960, content.root());
  auto pack = f.game().BundleInfos()[0]->packInfos[0];
  f.game().packLastCompletedLevel[pack->packId] = 1;  // so that the missing level would be open
  f.game().StarAmount = 1;
  ASSERT_TRUE(f.Tap("playButton"));
  // One bundle: neither arrow pages.
  EXPECT_FALSE(f.Named("leftBundleButton")[0]->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(f.Named("rightBundleButton")[0]->GetComponent<engine::Button>()->interactable);
  // The empty pack reads 0 / 0 and opens an empty list.
  EXPECT_EQ(f.Named("PackListItem")[1]->GetComponent<PackListItem>()->progressText->text, "0 / 0");
  ASSERT_TRUE(f.Tap("PackListItem", 1));
  EXPECT_EQ(TextOf(f, "packNameText"), "Empty (0/0)");
  EXPECT_TRUE(f.Named("LevelListItem").empty());
  ASSERT_TRUE(f.Tap("backButton"));

  auto warnings = [&] {
    int n = 0;
    for (const auto& line : f.harness().logs()) n += line.type == engine::LogType::Warning;
    return n;
  };
  f.harness().ClearLogs();
  ASSERT_TRUE(f.Tap("PackListItem", 0));
  const auto tiles = f.Named("LevelListItem");
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[1]->GetComponent<LevelListItem>()->state(), LevelListItem::State::Unavailable);
  EXPECT_TRUE(Same(tiles[1]->GetComponent<LevelListItem>()->bkg->color, kGrey));
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(f.harness().CountLogs("gone"), 1);
  // Tapping it does nothing (and warns no more); the level after it still plays.
  ASSERT_TRUE(f.Tap("LevelListItem", 1));
  EXPECT_EQ(f.CurrentScreen(), "pack_levels");
  EXPECT_EQ(warnings(), 1);
  ASSERT_TRUE(f.Tap("LevelListItem", 0));
  EXPECT_EQ(f.CurrentScreen(), "game");
}

}  // namespace
}  // namespace lumo::test

namespace lumo::test {
namespace {

// The game screen's buttons as a player sees them: undo dimmed as a whole until there is a
// move to undo, the hint count on the hint button, the skip button only in a bonus level,
// whose header says so.
TEST(MenuScreens, GameScreenButtonsShowWhatTheyCanDo) {
  MenuFixture f;
  ASSERT_TRUE(f.Tap("playButton"));
  ASSERT_TRUE(f.Tap("PackListItem", 0));
  ASSERT_TRUE(f.Tap("LevelListItem", 0));
  auto alpha = [&](const char* name) { return f.Named(name)[0]->GetComponent<engine::CanvasGroup>()->alpha; };
  EXPECT_LT(alpha("undoButton"), 0.5f);
  EXPECT_EQ(alpha("resetButton"), 1.0f);
  EXPECT_EQ(TextOf(f, "hintAmountText"), std::to_string(f.game().HintAmount));
  EXPECT_TRUE(f.Named("skipLevelButton").empty());
  // A line drawn: now there is a move to undo.
  GameGrid* board = f.scene().FindObjectOfType<GameGrid>();
  const auto line = f.game().ActiveLevelData->LinePositions()[0];
  using Phase = engine::Input::PointerPhase;
  for (size_t i = 0; i < line.size(); ++i) {
    engine::Input::QueuePointer(-1, i == 0 ? Phase::Down : Phase::Move, board->CellScreenPoint(line[i]));
    f.harness().Step();
  }
  engine::Input::QueuePointer(-1, Phase::Up, board->CellScreenPoint(line.back()));
  f.Settle(0.2f);
  EXPECT_EQ(alpha("undoButton"), 1.0f);
  const int hints = f.game().HintAmount;
  engine::Network::ForceReachable(true);  // hints need a connection
  ASSERT_TRUE(f.Tap("hintButton"));
  EXPECT_EQ(f.game().HintAmount, hints - 1);
  EXPECT_EQ(TextOf(f, "hintAmountText"), std::to_string(hints - 1));

  f.game().StartBonusLevel();
  f.Settle();
  ASSERT_TRUE(f.game().isBonusLevel);
  EXPECT_EQ(f.Named("skipLevelButton").size(), 1u);
  EXPECT_EQ(TextOf(f, "headerText"), "Bonus Level");
}

}  // namespace
}  // namespace lumo::test

namespace lumo::test {
namespace {

// The level list of a 150-level pack scrolled to its end and back: the tiles shown are the
// right ones, five to a row in order, and no more of them exist than the visible rows and two.
TEST(MenuScreens, LongLevelListKeepsOnlyTheVisibleRowsOfTiles) {
  MenuFixture f;
  auto pack = f.game().BundleInfos()[0]->packInfos[0];
  ASSERT_GE(pack->levelFiles.size(), 150u);
  ASSERT_TRUE(f.Tap("playButton"));
  ASSERT_TRUE(f.Tap("PackListItem", 0));
  auto* list = f.scene().FindObjectOfType<LevelListScreen>();
  engine::RectTransform* content = list->levelListContainer.get();
  const float viewport = list->levelListScrollRect->viewRect()->rect().height;
  const float pitch = LevelListScreenBuilder::kTileSide + LevelListScreenBuilder::kSpacing;
  const int columns = LevelListScreenBuilder::kColumns;
  const int allowed = (static_cast<int>(std::ceil(viewport / pitch)) + 1 + 2) * columns;
  const float end = content->rect().height - viewport;
  ASSERT_GT(end, 0.0f);
  auto check = [&](float y) -> int {
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
    f.harness().StepFrames(2);
    int alive = 0;
    for (LevelListItem* tile : f.scene().FindObjectsOfType<LevelListItem>())
      alive += tile->gameObject()->activeInHierarchy();
    EXPECT_LE(alive, allowed) << "at " << y;
    // On screen, in reading order: consecutive numbers, a new row every five.
    const auto shown = f.Named("LevelListItem");
    if (shown.empty()) {
      ADD_FAILURE() << "no tile shown at " << y;
      return 0;
    }
    const int first = std::stoi(shown[0]->GetComponent<LevelListItem>()->levelNumberText->text);
    EXPECT_EQ((first - 1) % columns, 0) << "a row starts at its first column";
    // Five side by side in a row.
    auto corner = [&](size_t i) { return shown[i]->GetComponent<engine::RectTransform>()->GetWorldCorners()[0]; };
    for (size_t i = 1; i < static_cast<size_t>(columns) && i < shown.size(); ++i) {
      EXPECT_FLOAT_EQ(corner(i).y, corner(0).y) << "at " << y;
      EXPECT_GT(corner(i).x, corner(i - 1).x) << "at " << y;
    }
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i]->GetComponent<LevelListItem>()->levelNumberText->text,
                std::to_string(first + static_cast<int>(i)))
          << "at " << y;
    return std::stoi(shown.back()->GetComponent<LevelListItem>()->levelNumberText->text);
  };
  for (float y = 0.0f; y < end; y += pitch * 0.7f) check(y);
  EXPECT_EQ(check(end), static_cast<int>(pack->levelFiles.size())) << "the last tile shows at the end";
  for (float y = end; y > 0.0f; y -= pitch * 1.9f) check(y);
  check(0.0f);
  EXPECT_EQ(f.Named("LevelListItem")[0]->GetComponent<LevelListItem>()->levelNumberText->text, "1")
      << "back at the top";
}

}  // namespace
}  // namespace lumo::test
