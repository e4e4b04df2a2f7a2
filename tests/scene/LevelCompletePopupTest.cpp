// The level-complete popup in the built scene with the real game manager: what it shows for a
// first solve, a replay and a bonus level, the buttons by the pack's last level, the rank bar,
// the cheer and the canvas while it is open, and the one rating prompt.
#include "screens/LevelCompletePopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "board/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/TextAsset.h"
#include "game/GameManager.h"
#include "scene/GameContent.h"
#include "services/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Shows the level-complete popup through the popup manager in the built scene and checks its
// texts, buttons, animations and effects on the game. Solve holds the parts of the popup's data
// that tests vary, and Data() boxes them. The level and the star count do not travel in that data:
// a test sets them on the game manager, through AtLevel and Open or directly, before the popup is
// shown. Open waits until the animations are over, so tests that look at a running animation call
// Show and step a single frame.
struct Solve {
  bool lastOfPack = false;
  int moves = 5;
  int lines = 5;
  bool alreadyEarned = false;
  bool newProgress = true;
};

// The values are boxed by position, so their order and types must stay as the popup reads them.
// The literals are the same for every test.
engine::Boxed Data(const Solve& s) {
  return engine::Box(s.lastOfPack, s.moves, s.lines, true, s.alreadyEarned, s.newProgress, false, 0, 1, 25);
}

class LevelCompletePopupTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in the order they are declared, and the
  // ones below ask for managers that exist only once the fixture has built the scene.
  GameScreenFixture f{540, 960, FixtureLevel("window-5x5")};
  GameManager* game = GameManager::Instance();
  PopupManager* popups = PopupManager::Instance();
  LevelCompletePopup* popup = static_cast<LevelCompletePopup*>(popups->GetPopupById("level_complete"));
  std::vector<int> milestones;

  // A popup id that is not found leaves a null pointer through the cast above, and the fatal check
  // here then keeps the test body from running.
  void SetUp() override {
    ASSERT_NE(popup, nullptr);
    popup->milestoneReached = [this](int level) { milestones.push_back(level); };
  }
  // The fixture's five-line level as the given level of a pack.
  void AtLevel(int index) {
    // The index counts from zero, so AtLevel(4) is the pack's fifth level.
    auto asset = engine::TextAsset::Load(FixtureLevel("window-5x5"));
    ASSERT_TRUE(asset);
    game->ActiveLevelData = std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(*asset), "p", index);
  }
  void Open(const Solve& s, int stars) {
    game->StarAmount = stars;
    popups->Show("level_complete", Data(s));
    f.harness().StepSeconds(2.0f);
  }
  void Close() {
    popup->HideWithAction("replay");
    f.harness().StepSeconds(0.5f);
  }
  static bool Animates(engine::GameObject* go) {
    // A finished animation may still be listed as a component, so those marked destroyed are
    // passed over.
    for (UIAnimation* a : go->GetComponents<UIAnimation>())
      if (!a->isDestroyed) return true;
    return false;
  }
  int Cheering() const {
    int n = 0;
    // An entry counts only while its source exists and is playing, so a stopped one left in the
    // list adds nothing.
    for (const auto& p : SoundManager::Instance()->playingAudioSources)
      n += p.soundInfo.id == "crowd-cheer" && p.audioSource && p.audioSource->isPlaying();
    return n;
  }
};

// With five lines on the board, up to five moves are perfect, six (one over) are brilliant and
// seven only complete the level. The last case passes a count of three, which would put five moves
// two over, yet the title stays perfect.
TEST_F(LevelCompletePopupTest, TitleComesFromTheBoardsLinesAndTheMovesUsed) {
  AtLevel(0);
  struct Case {
    int moves, passedLines;
    const char* title;
  };
  // The board's level has five lines, whatever count the data carries.
  const Case cases[] = {
      {5, 5, "PERFECT!"}, {4, 5, "PERFECT!"}, {6, 5, "BRILLIANT!"}, {7, 5, "LEVEL COMPLETE!"}, {5, 3, "PERFECT!"}};
  for (const Case& c : cases) {
    Solve s;
    s.moves = c.moves;
    s.lines = c.passedLines;
    Open(s, 1);
    EXPECT_EQ(popup->titleText->text, c.title) << c.moves << " moves";
    Close();
  }
}

TEST_F(LevelCompletePopupTest, FirstSolveShowsTheStarSpinTheRankBarGrowingAndTheNextButton) {
  AtLevel(4);
  // Marked as already rated, so that the rating prompt stays out of this test.
  engine::Prefs::SetInt(LevelCompletePopup::kRatedPref, 1);
  game->StarAmount = 11;  // ranks span 10, 20, ...: the 11th star is the first of the second rank
  popups->Show("level_complete", Data(Solve{}));
  // One frame only: the spin and the bar must still be running when they are checked.
  f.harness().Step();
  EXPECT_TRUE(popup->starInfoText->gameObject()->activeSelf());
  EXPECT_EQ(popup->starInfoText->text, "You earned +1 star!");
  EXPECT_TRUE(Animates(popup->starEarnedImage->gameObject())) << "the star spins in";
  EXPECT_TRUE(Animates(popup->giftProgressBar->bar->gameObject())) << "the rank bar grows";
  EXPECT_EQ(popup->giftProgressText->text, "1 / 20");
  EXPECT_EQ(popup->rankName->text, game->rankList[1].rankName);
  EXPECT_EQ(popup->numMovesText->text, "You're better than <color=#00D4FF>2.93%</color> of players!");
  EXPECT_EQ(popup->overallGameProgressPercent->text, "0.51%");
  EXPECT_TRUE(popup->nextLevelButton->activeSelf());
  EXPECT_FALSE(popup->backToMenuButton->activeSelf());
  // Index 4 is reported as level 5, so the callback's number counts from one.
  EXPECT_EQ(milestones, std::vector<int>{5});
  f.harness().StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(popup->starEarnedImage->alpha, 1.0f);
  // The spin ends on a full negative turn, and the angle is compared as stored, not wrapped round
  // to 0.
  EXPECT_NEAR(popup->starEarnedImage->transform()->localEulerZ(), -360.0f, 1e-3f);
  EXPECT_FALSE(Animates(popup->starEarnedImage->gameObject()));
}

TEST_F(LevelCompletePopupTest, ReplayShowsNoNewStarAndLeavesTheBarsAndAdvertButtonAsTheyWere) {
  AtLevel(6);
  engine::Prefs::SetInt(LevelCompletePopup::kLastRewardedAdPref, 0);
  Open(Solve{}, 3);  // a first solve deep enough into the pack offers the two stars
  ASSERT_TRUE(popup->rewardedStarsButton->activeSelf());
  const std::string percent = popup->overallGameProgressPercent->text;
  Close();

  Solve replay;
  replay.alreadyEarned = true;
  replay.newProgress = false;
  // Differs from the three stars of the first showing, so the rank text below proves that it was
  // refreshed while the percentage was not.
  game->StarAmount = 8;
  popups->Show("level_complete", Data(replay));
  // After a single frame a bar that grew would still be animating, so finding no animation means
  // that it was set directly.
  f.harness().Step();
  EXPECT_FALSE(popup->starInfoText->gameObject()->activeSelf());
  EXPECT_FALSE(Animates(popup->starEarnedImage->gameObject()));
  EXPECT_FLOAT_EQ(popup->starEarnedImage->alpha, 1.0f);
  EXPECT_FALSE(Animates(popup->giftProgressBar->bar->gameObject())) << "set at once";
  EXPECT_EQ(popup->giftProgressText->text, "8 / 10");
  EXPECT_TRUE(popup->rewardedStarsButton->activeSelf()) << "as the last showing left it";
  EXPECT_EQ(popup->overallGameProgressPercent->text, percent);
  EXPECT_TRUE(milestones.empty());
}

TEST_F(LevelCompletePopupTest, BonusLevelEarnsTheTextButNoSpinAndNoMilestone) {
  AtLevel(4);
  // Level index 4 with the same data reports milestone 5 on an ordinary first solve, so the empty
  // list below shows the effect of this flag.
  game->isBonusLevel = true;
  popups->Show("level_complete", Data(Solve{}));
  f.harness().Step();
  EXPECT_TRUE(popup->starInfoText->gameObject()->activeSelf());
  EXPECT_FALSE(Animates(popup->starEarnedImage->gameObject()));
  EXPECT_TRUE(milestones.empty());
  game->isBonusLevel = false;
}

TEST_F(LevelCompletePopupTest, RankBarIsFullOnARanksLastStarAndPastTheLastRank) {
  AtLevel(1);
  int total = 0;
  for (const RankSystem& r : game->rankList) total += r.stars;
  struct Case {
    int stars;
    std::string text;
  };
  // Ten stars read as a full first rank, not as 0 of the second; the eleventh is 11 - 10 = 1 of
  // 20. Seven stars past the end keep counting on the last rank, so a last rank of 50 would read
  // "57 / 50". The first two rows rely on the shipped ranks starting with 10 and 20, while the
  // third follows the list.
  const Case cases[] = {{10, "10 / 10"},
                        {11, "1 / 20"},
                        {total + 7, std::to_string(game->rankList.back().stars + 7) + " / " +
                                        std::to_string(game->rankList.back().stars)}};
  for (const Case& c : cases) {
    Open(Solve{}, c.stars);
    EXPECT_EQ(popup->giftProgressText->text, c.text) << c.stars;
    Close();
  }
}

TEST_F(LevelCompletePopupTest, TheGameManagerReadsTheNextButtonsLabel) {
  ASSERT_EQ(game->nextLevelButtonOnLevelCompletePopup.get(), popup->nextLevelButton.get());
  // The label is reached by its position among the button's children, so a child inserted before
  // it in the scene breaks this lookup.
  engine::Transform* next = popup->nextLevelButton->transform();
  ASSERT_GT(next->childCount(), 2);
  auto* label = next->GetChild(2)->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr) << "the third child carries the label";
  // It starts as the content says (the shipped one offers a bonus level).
  const auto file =
      engine::FileStorage::ReadAllText(std::string(PATHGRID_SOURCE_DIR) + "/" + GameContent::kLevelCompleteFile);
  ASSERT_TRUE(file);
  EXPECT_EQ(label->text, GameContent::ParseNextButtonLabel(*file, nullptr));
}

TEST_F(LevelCompletePopupTest, LastLevelOfAPackOffersTheMenuInsteadOfTheNextLevel) {
  AtLevel(2);
  Solve last;
  last.lastOfPack = true;
  Open(last, 3);
  EXPECT_FALSE(popup->nextLevelButton->activeSelf());
  EXPECT_TRUE(popup->backToMenuButton->activeSelf());
  Close();
  // The same popup is shown again with an ordinary level, which proves that both buttons are set
  // at each showing and not left from the last one.
  Open(Solve{}, 3);
  EXPECT_TRUE(popup->nextLevelButton->activeSelf());
  EXPECT_FALSE(popup->backToMenuButton->activeSelf());
}

TEST_F(LevelCompletePopupTest, WhileOpenItCheersUsesTheCameraCanvasAndGuidesNewPlayers) {
  AtLevel(2);
  // Set to a non-zero count first, so that the zero below is the popup's doing.
  game->resetButtonClicked = 1;
  Open(Solve{}, 4);
  EXPECT_EQ(Cheering(), 1);
  EXPECT_EQ(popup->parentCanvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(game->resetButtonClicked, 0);
  EXPECT_TRUE(popup->hand->activeSelf()) << "four stars: a new player";
  Close();
  EXPECT_EQ(Cheering(), 0);
  EXPECT_EQ(popup->parentCanvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceOverlay);
  // Five stars is the first count without the hand; the four above were the last with it.
  Open(Solve{}, 5);
  EXPECT_FALSE(popup->hand->activeSelf());
}

TEST_F(LevelCompletePopupTest, RatingIsAskedOnceAtAPacksFourthLevel) {
  // Clears the mark that an earlier prompt leaves, as on a new installation.
  engine::Prefs::DeleteKey(LevelCompletePopup::kRatedPref);
  Popup* rate = popups->GetPopupById("rate_us");
  AtLevel(2);
  Open(Solve{}, 3);
  EXPECT_EQ(rate->state, Popup::State::Hidden) << "the third level asks nothing";
  Close();
  AtLevel(3);
  Open(Solve{}, 4);
  EXPECT_EQ(rate->state, Popup::State::Shown);
  // The mark is already written while the prompt is still open, so closing it unanswered also
  // counts as having been asked.
  EXPECT_EQ(engine::Prefs::GetInt(LevelCompletePopup::kRatedPref), 1);
  ASSERT_FALSE(popups->activePopups.empty());
  EXPECT_EQ(popups->activePopups.back().get(), rate) << "over the level-complete popup, so the back key closes it";
  EXPECT_TRUE(popups->CloseActivePopup());
  f.harness().StepSeconds(0.5f);
  EXPECT_EQ(rate->state, Popup::State::Hidden);
  EXPECT_EQ(popup->state, Popup::State::Shown);
  Close();
  // Same level and stars as the showing that asked, so only the stored mark can hold the prompt
  // back.
  Open(Solve{}, 4);
  EXPECT_EQ(rate->state, Popup::State::Hidden) << "once per installation";
}

TEST_F(LevelCompletePopupTest, OddDataStillOpensThePopup) {
  AtLevel(0);
  // Two values of unexpected types stand in for the usual ten. The popup must still open, and with
  // a title.
  popups->Show("level_complete", engine::Box(std::string("odd"), 1.5f));
  f.harness().StepSeconds(1.0f);
  EXPECT_EQ(popup->state, Popup::State::Shown);
  EXPECT_FALSE(popup->titleText->text.empty());
}

}  // namespace
}  // namespace lumo::test
