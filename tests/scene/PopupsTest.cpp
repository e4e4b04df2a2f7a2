// The game's popups in the built scene: every id opens over the screen with something to read
// and a way out, the back key closes what it may, and the colour-label switch puts letters on
// the board's dots and line ends (kept for the next start). Renders the settings popup at the
// window sizes players use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "board/GridCell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "scene/GameScene.h"
#include "scene/PopupKit.h"
#include "screens/FreeGiftPopup.h"
#include "screens/RewardAdButton.h"
#include "screens/SettingsPopup.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/ToggleSlider.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// What one opening of a popup reported when it closed. Open fills it through a callback, so called
// stays false while the popup is still open, and action stays empty unless the popup hands back a
// value.
struct Closing {
  bool called = false;
  bool cancelled = false;
  std::string action;
};

// Depth-first search that tests the root before its children and returns the first match in child
// order, or null when the name is absent. It doesn't look at whether objects are active, so it
// also finds parts that are currently hidden. The root must not be null, because its name is read
// straight away.
engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
  if (root->name == name) return root;
  engine::Transform* t = root->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = Find(t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

class PopupsTest : public ::testing::Test {
 protected:
  PopupManager* Popups() { return PopupManager::Instance(); }
  // Shows the popup and steps the scene for half a second, after which the tests expect it to have
  // finished opening. The callback keeps a reference to the caller's closing, so that object has
  // to live until the popup is closed. The returned value is a copy taken while the popup is still
  // open; later results appear only in the caller's own object.
  Closing Open(GameScreenFixture& f, const std::string& id, Closing& closing) {
    Popups()->Show(id, {}, [&closing](bool cancelled, const engine::Boxed& out) {
      closing.called = true;
      closing.cancelled = cancelled;
      // A popup that closes without data leaves action as "", which is what the cancelled rows of
      // the table expect. When there is data, the first value is read as a std::string.
      if (!out.empty()) closing.action = *engine::Unbox<std::string>(out[0]);
    });
    f.harness().StepSeconds(0.5f);
    return closing;
  }
  // Labels shown on the board's cells, by letter.
  static std::vector<std::string> Letters(GameScreenFixture& f) {
    std::vector<std::string> letters;
    // A label counts only if the cell has one, it is enabled and the cell itself is active, so
    // switched-off labels and inactive cells add nothing. The order follows the scene search, not
    // the alphabet, so callers count letters and don't compare positions.
    for (GridCell* cell : f.harness().scene().FindObjectsOfType<GridCell>())
      if (cell->colorLabel && cell->colorLabel->enabled() && cell->gameObject()->activeInHierarchy())
        letters.push_back(cell->colorLabel->text);
    return letters;
  }
};

// Runs every row in one scene, so a popup with two rows is also shown to open again after it was
// closed. Each row opens the popup, checks its title, clicks the button and compares what the
// callback received with the row.
TEST_F(PopupsTest, EveryPopupOpensWithATitleAndItsButtonClosesIt) {
  struct Case {
    const char* id;
    const char* button;
    bool cancelled;
    const char* action;
  };
  // Each row is popup id, button name, expected cancelled flag and expected action. Only
  // nextRoomButton closes without cancelling and returns an action, "next_room". Buttons with
  // effects of their own, such as watchVideoButton and quitButton, have separate tests below.
  const Case cases[] = {
      {"settings", "closeButton", true, ""},
      {"settings", "doneButton", true, ""},
      {"no_internet", "okButton", true, ""},
      {"no_internet", "closeButton", true, ""},
      {"ads_not_ready", "okButton", true, ""},
      {"reward_ad_granted", "okButton", true, ""},
      {"not_enough_stars_currency", "okButton", true, ""},
      {"room_complete", "nextRoomButton", false, "next_room"},
      {"room_complete", "closeButton", true, ""},
      {"time_up", "closeButton", true, ""},
      {"free_gift", "collectButton", true, ""},
      {"free_gift", "closeButton", true, ""},
      {"free_hint", "noThanksButton", true, ""},
      {"free_hint", "closeButton", true, ""},
      {"rate_us", "laterButton", true, ""},
      {"rate_us", "closeButton", true, ""},
      {"quit_challenge", "keepPlayingButton", true, ""},
      {"quit_challenge", "closeButton", true, ""},
  };
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  for (const Case& c : cases) {
    Closing closing;
    Open(f, c.id, closing);
    Popup* popup = Popups()->GetPopupById(c.id);
    ASSERT_NE(popup, nullptr) << c.id;
    EXPECT_EQ(popup->gameObject()->name, c.id);
    EXPECT_EQ(popup->state, Popup::State::Shown) << c.id;
    engine::GameObject* title = Find(popup->gameObject(), "titleText");
    ASSERT_NE(title, nullptr) << c.id;
    const engine::Text* titleText = title->GetComponent<engine::Text>();
    EXPECT_FALSE(titleText->text.empty()) << c.id;
    // Measured in its own face, the title stays clear of the close button in the corner.
    ASSERT_TRUE(titleText->font) << c.id;
    // The width is measured with the title's own font and size, then compared with the room
    // PopupKit allows for a panel this wide. A longer title or a narrower panel can both make this
    // fail.
    EXPECT_LE(titleText->font->MeasureWidth(titleText->text, titleText->fontSize),
              PopupKit::TitleRoom(PopupKit::PanelOf(popup)->sizeDelta().x))
        << c.id;
    engine::GameObject* button = Find(popup->gameObject(), c.button);
    ASSERT_NE(button, nullptr) << c.id << " " << c.button;
    EXPECT_TRUE(engine::testing::Click(f.harness(), button)) << c.id << " " << c.button << " is under the finger";
    // The callback is expected during the click itself, before any more time passes. The Hidden
    // state and the inactive object are checked only after the next half second, when the closing
    // has run its course.
    EXPECT_TRUE(closing.called) << c.id << " " << c.button;
    EXPECT_EQ(closing.cancelled, c.cancelled) << c.id << " " << c.button;
    EXPECT_EQ(closing.action, c.action) << c.id << " " << c.button;
    f.harness().StepSeconds(0.5f);
    EXPECT_EQ(popup->state, Popup::State::Hidden) << c.id;
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.id;
  }
  // Checked once after all rows, so a single message with this tag from any of the openings fails
  // the test.
  EXPECT_FALSE(f.harness().HasLog("[PopupController]"));
}

TEST_F(PopupsTest, AnOpenPopupKeepsTheBoardBelowFromAnswering) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  Closing closing;
  Open(f, "no_internet", closing);
  const auto line = f.Solution()[0];
  // Looks at the second cell of the solution line, indexed by row and then column. It's a lambda
  // so that the grid is read afresh after each drag: the same gesture must leave the cell without
  // a line under the popup and with one after it has closed.
  auto covered = [&] { return f.board().Grid()[line[1].row][line[1].col].lineCell != nullptr; };
  f.Drag(line);
  EXPECT_FALSE(covered()) << "the backdrop took the gesture";
  Popups()->GetPopupById("no_internet")->Hide(true);
  f.harness().StepSeconds(0.5f);
  f.Drag(line);
  EXPECT_TRUE(covered()) << "and the board answers once it is gone";
}

TEST_F(PopupsTest, BackKeyClosesEveryPopupButTheTimeUpScore) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  for (const char* id : {"settings", "no_internet", "ads_not_ready", "reward_ad_granted", "not_enough_stars_currency",
                         "room_complete", "time_up", "free_gift", "free_hint", "rate_us", "quit_challenge"}) {
    Closing closing;
    Open(f, id, closing);
    // The return value is true even for time_up, which stays open, so it can't be used to tell
    // whether the popup closed. The callback flag checked below is what shows that.
    EXPECT_TRUE(Popups()->CloseActivePopup()) << id;
    const bool mayClose = std::string(id) != "time_up";
    EXPECT_EQ(closing.called, mayClose) << id;
    // The popup that refused the back key is closed directly, so that it isn't still open, holding
    // a reference to this round's closing, when the next id is shown.
    if (!mayClose) Popups()->GetPopupById(id)->Hide(true);
    f.harness().StepSeconds(0.5f);
  }
}

TEST_F(PopupsTest, TappingASettingsNameFlipsItsSwitch) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  Closing closing;
  Open(f, "settings", closing);
  auto* settings = static_cast<sorrel::SettingsPopup*>(Popups()->GetPopupById("settings"));
  // The flip is only meaningful from a known start: music has to be on before the tap, and off
  // afterwards in both the switch and the sound manager.
  ASSERT_TRUE(settings->musicToggle->IsOn);
  // The click goes to the whole row and not to the switch inside it.
  ASSERT_TRUE(engine::testing::Click(f.harness(), Find(settings->gameObject(), "musicRow")));
  EXPECT_FALSE(settings->musicToggle->IsOn);
  EXPECT_FALSE(SoundManager::Instance()->IsMusicOn);
}

TEST_F(PopupsTest, FreeGiftGivesItsHintsOnceEachTimeItOpensAndSaysHowMany) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  GameManager* game = GameManager::Instance();
  auto* gift = static_cast<FreeGiftPopup*>(Popups()->GetPopupById("free_gift"));
  ASSERT_NE(gift, nullptr);
  // Read before the popup opens, because opening is what adds the hints, with no button pressed.
  // If before were 3 and the gift held 2, the count would be 5 once open, still 5 after the back
  // key, and 7 after the second opening.
  const int before = game->HintAmount;
  Closing closing;
  Open(f, "free_gift", closing);
  EXPECT_EQ(game->HintAmount, before + gift->hintsInGift);
  EXPECT_NE(gift->messageText->text.find(std::to_string(gift->hintsInGift) + " free hints"), std::string::npos)
      << gift->messageText->text;
  // Closed by the back key, the hints stay; the next gift adds its own.
  Popups()->CloseActivePopup();
  f.harness().StepSeconds(0.5f);
  EXPECT_EQ(game->HintAmount, before + gift->hintsInGift);
  Closing again;
  Open(f, "free_gift", again);
  EXPECT_EQ(game->HintAmount, before + 2 * gift->hintsInGift);
}

TEST_F(PopupsTest, FreeHintsVideoAsksTheAdvertManagerWhichNeedsAConnection) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  // The forced state is shared by the whole process, so it is handed back with nullopt at the end
  // and later tests don't start offline.
  engine::Network::ForceReachable(false);
  Closing closing;
  Open(f, "free_hint", closing);
  ASSERT_TRUE(
      engine::testing::Click(f.harness(), Find(Popups()->GetPopupById("free_hint")->gameObject(), "watchVideoButton")));
  // Gives the hint popup time to close and the no_internet popup time to open in its place.
  f.harness().StepSeconds(0.5f);
  EXPECT_TRUE(closing.called);
  EXPECT_EQ(Popups()->GetPopupById("no_internet")->state, Popup::State::Shown) << "offline: the advert manager says so";
  engine::Network::ForceReachable(std::nullopt);
}

TEST_F(PopupsTest, HintRewardButtonGivesItsHintsAndSaysSo) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  // The button is built here by hand, with the Button and the RewardAdButton on the same object.
  // Invoking onClick and then calling OnRewardAdGranted separately shows which of the two steps
  // gives the hints.
  engine::GameObject* host = f.harness().scene().CreateGameObject<engine::RectTransform>("rewardAdButton");
  host->AddComponent<engine::Button>();
  auto* reward = host->AddComponent<RewardAdButton>();
  reward->hintsToReward = 3;
  GameManager* game = GameManager::Instance();
  const int before = game->HintAmount;
  host->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(game->HintAmount, before) << "a click alone gives nothing";
  reward->OnRewardAdGranted();
  f.harness().StepSeconds(0.5f);
  EXPECT_EQ(game->HintAmount, before + 3);
  EXPECT_EQ(Popups()->GetPopupById("reward_ad_granted")->state, Popup::State::Shown);
}

TEST_F(PopupsTest, OfflineLevelStartShowsTheNoConnectionNoticeUntilTheNetworkIsBack) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  GameManager* game = GameManager::Instance();
  engine::GameObject* notice = game->connectInternetMessage.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeInHierarchy()) << "online: gone at once";
  engine::Network::ForceReachable(false);
  // Starts the same level again, since the notice belongs to the start of a level and the one made
  // by the fixture began online. The notice must still be there two seconds later, and be gone 1.1
  // seconds after the network returns.
  game->StartLevel(game->ActivePackInfo, game->ActiveLevelData);
  f.harness().StepSeconds(2.0f);
  EXPECT_TRUE(notice->activeInHierarchy());
  engine::Network::ForceReachable(true);
  f.harness().StepSeconds(1.1f);
  EXPECT_FALSE(notice->activeInHierarchy());
  engine::Network::ForceReachable(std::nullopt);
}

TEST_F(PopupsTest, QuittingAChallengeStopsItsClock) {
  GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
  GameManager* game = GameManager::Instance();
  // The flags are set directly in place of starting a real challenge; the test only follows what
  // each button does to timerIsRunning.
  game->isChallenge = true;
  game->timerIsRunning = true;
  Closing closing;
  Open(f, "quit_challenge", closing);
  Popup* quit = Popups()->GetPopupById("quit_challenge");
  ASSERT_TRUE(engine::testing::Click(f.harness(), Find(quit->gameObject(), "keepPlayingButton")));
  EXPECT_TRUE(game->timerIsRunning) << "keep playing keeps the run";
  f.harness().StepSeconds(0.5f);
  // The first opening has already reported to closing, so the second one gets its own object.
  Closing second;
  Open(f, "quit_challenge", second);
  ASSERT_TRUE(engine::testing::Click(f.harness(), Find(quit->gameObject(), "quitButton")));
  EXPECT_FALSE(game->timerIsRunning);
}

TEST_F(PopupsTest, ColourLabelsPutALetterOnEveryDotAndLineEndAndStayForTheNextStart) {
  {
    GameScreenFixture f(540, 960, FixtureLevel("window-5x5"));
    EXPECT_TRUE(Letters(f).empty()) << "off on a fresh install";
    Closing closing;
    Open(f, "settings", closing);
    auto* settings = static_cast<sorrel::SettingsPopup*>(Popups()->GetPopupById("settings"));
    ASSERT_TRUE(settings->colorLabelsToggle);
    // A tap on the switch's "on" side.
    const engine::Vector2 onSide = engine::testing::ScreenPointOf(settings->colorLabelsToggle->RectT(), {60.0f, 0.0f});
    engine::testing::PointerDown(f.harness(), engine::testing::kMouse, onSide);
    engine::testing::PointerUp(f.harness(), engine::testing::kMouse, onSide);
    f.harness().StepSeconds(0.5f);
    EXPECT_TRUE(settings->colorLabelsToggle->IsOn);
    const size_t lines = f.Solution().size();
    std::vector<std::string> letters = Letters(f);
    ASSERT_EQ(letters.size(), 2 * lines) << "both dots of every line";
    for (size_t i = 0; i < lines; ++i)
      EXPECT_EQ(std::count(letters.begin(), letters.end(), std::string(1, static_cast<char>('A' + i))), 2) << i;
    settings->Hide(true);
    f.harness().StepSeconds(0.5f);

    // A line drawn halfway ends in a letter as well; a finished line leaves only its dots.
    const auto line = f.Solution()[0];
    // The range holds the line's first two cells, so the drag stops one step past the starting
    // dot. That loose end adds one letter: with 5 lines, 10 becomes 11, and it falls back to 10
    // when the full drag ends on the other dot.
    f.Drag({line.begin(), line.begin() + 2});
    EXPECT_EQ(Letters(f).size(), 2 * lines + 1);
    f.Drag(line);
    EXPECT_EQ(Letters(f).size(), 2 * lines);
    EXPECT_TRUE(sorrel::SettingsPopup::ColorLabelsOn()) << "kept in the preferences";
    f.Render();
    f.SavePng("colour-labels-board.png");
  }
}

TEST_F(PopupsTest, ColourLabelsKeptInThePreferencesShowFromTheFirstFrame) {
  engine::testing::Harness h;
  // Has to be written before the scene is built, since no popup is opened here and a single step
  // is all the board gets to pick the setting up.
  engine::Prefs::SetInt(sorrel::SettingsPopup::kColorLabelsKey, 1);
  GameOptions options;
  options.contentRoot = PATHGRID_SOURCE_DIR;
  options.levelFile = FixtureLevel("window-5x5");
  GameScene::Build(h.scene(), options);
  h.Step();
  int shown = 0;
  for (GridCell* cell : h.scene().FindObjectsOfType<GridCell>())
    shown += cell->colorLabel && cell->colorLabel->enabled() && cell->gameObject()->activeInHierarchy();
  EXPECT_GT(shown, 0);
}

struct WindowSize {
  int width, height;
};

// Runs each TEST_P below once per window size, so layout faults that show only in landscape or at
// a larger scale are caught too.
class SettingsShot : public ::testing::TestWithParam<WindowSize> {};

TEST_P(SettingsShot, SettingsPopupFitsTheWindow) {
  const WindowSize size = GetParam();
  GameScreenFixture f(size.width, size.height, FixtureLevel("window-5x5"));
  PopupManager::Instance()->Show("settings");
  f.harness().StepSeconds(0.5f);
  auto* settings = static_cast<sorrel::SettingsPopup*>(PopupManager::Instance()->GetPopupById("settings"));
  const engine::Vector2 onSide = engine::testing::ScreenPointOf(settings->colorLabelsToggle->RectT(), {60.0f, 0.0f});
  engine::testing::PointerDown(f.harness(), engine::testing::kMouse, onSide);
  engine::testing::PointerUp(f.harness(), engine::testing::kMouse, onSide);
  f.harness().StepSeconds(0.5f);
  EXPECT_TRUE(settings->colorLabelsToggle->IsOn);
  f.Render();
  f.SavePng("settings-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
  // Every part of the panel lies inside the window.
  for (const char* name : {"musicToggle", "colorLabelsToggle", "doneButton", "closeButton", "titleText"}) {
    engine::GameObject* part = Find(settings->gameObject(), name);
    ASSERT_NE(part, nullptr) << name;
    // World corners are compared directly with the window's width and height, so this relies on
    // the interface using window pixels with the origin in a corner.
    for (const engine::Vector3& c : part->GetComponent<engine::RectTransform>()->GetWorldCorners()) {
      EXPECT_GE(c.x, 0.0f) << name;
      EXPECT_LE(c.x, static_cast<float>(size.width)) << name;
      EXPECT_GE(c.y, 0.0f) << name;
      EXPECT_LE(c.y, static_cast<float>(size.height)) << name;
    }
  }
}

// Every part of every popup lies inside the window, in portrait and landscape.
TEST_P(SettingsShot, EveryPopupFitsTheWindow) {
  const WindowSize size = GetParam();
  GameScreenFixture f(size.width, size.height, FixtureLevel("window-5x5"));
  PopupManager* popups = PopupManager::Instance();
  // Goes through the manager's own list, not a fixed set of names, so a newly registered popup is
  // covered without touching this test.
  for (const auto& info : popups->popupInfos) {
    popups->Show(info.popupId);
    f.harness().StepSeconds(0.5f);
    f.Render();
    f.SavePng("popup-" + info.popupId + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
    engine::Transform* panel = info.popup->animContainer->transform();
    // The list grows while it is walked, which gathers the panel and all its descendants. The loop
    // uses an index because push_back may move the storage and would break iterators.
    std::vector<engine::Transform*> parts{panel};
    for (size_t i = 0; i < parts.size(); ++i)
      for (int c = 0; c < parts[i]->childCount(); ++c) parts.push_back(parts[i]->GetChild(c));
    for (engine::Transform* part : parts) {
      auto* rect = dynamic_cast<engine::RectTransform*>(part);
      // Parts without a rectangle, or not active at the moment, have nothing on screen to measure.
      if (!rect || !part->gameObject()->activeInHierarchy()) continue;
      for (const engine::Vector3& c : rect->GetWorldCorners()) {
        // Half a unit of slack on every side absorbs rounding from scaling: in a 540 wide window a
        // corner at 540.4 passes and one at 541 fails.
        EXPECT_GE(c.x, -0.5f) << info.popupId << " " << part->gameObject()->name;
        EXPECT_LE(c.x, size.width + 0.5f) << info.popupId << " " << part->gameObject()->name;
        EXPECT_GE(c.y, -0.5f) << info.popupId << " " << part->gameObject()->name;
        EXPECT_LE(c.y, size.height + 0.5f) << info.popupId << " " << part->gameObject()->name;
      }
    }
    // Closed and stepped before the next popup is shown, so each picture and each measurement has
    // just one popup open.
    info.popup->Hide(true);
    f.harness().StepSeconds(0.5f);
  }
}

// The lambda names each run after its size, such as 540x960, in place of a bare index. GoogleTest
// needs these names to be unique, so two entries of the same size can't be listed.
INSTANTIATE_TEST_SUITE_P(Windows, SettingsShot,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920}, WindowSize{960, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace lumo::test
