// The game manager's rules: locks, ranks, the completion flow and its popup data, hints,
// gifts, the free-hint offer, bonus levels and the interstitial cadence.
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// Checks the game manager's rules, mostly with tables whose rows sit on either side of a limit.
// Table tests that change progress build a fresh GameFixture per row, so stars, records and popup
// counts do not carry over. A test typically writes the manager's public state, starts a level,
// completes it through the event bus, and steps the harness past the celebration to read the
// popup's data. Clock, network and random overrides are static and sit outside the fixture.
TEST(GameManagerLocks, LevelsOpenUpToTheOneAfterTheFurthestCompleted) {
  struct Case {
    const char* what;
    int furthest;  // -1: none completed
    bool unlockAll;
    int index;
    bool locked;
  };
  const Case cases[] = {
      {"a new player's first level", -1, false, 0, false},  {"a new player's second level", -1, false, 1, true},
      {"the level after the furthest", 4, false, 5, false}, {"two after the furthest", 4, false, 6, true},
      {"below the furthest", 4, false, 2, false},           {"the debug switch opens all", -1, true, 9, false},
  };
  for (const Case& c : cases) {
    GameFixture f;
    // With -1 the pack gets no entry at all, which is how a new player looks.
    if (c.furthest >= 0) f.game->packLastCompletedLevel["a"] = c.furthest;
    f.game->unlockAllLevels = c.unlockAll;
    // A level is locked when its index is more than one above the furthest completed: with 4
    // completed, 5 is open and 6 is locked.
    EXPECT_EQ(f.game->IsLevelLocked(*f.Level(0, 0, c.index)), c.locked) << c.what;
    // Indexes count from zero, so a furthest of 4 means five completed levels. The debug switch
    // opens levels without raising this count.
    EXPECT_EQ(f.game->GetNumCompletedLevels(*f.Pack(0, 0)), c.furthest + 1) << c.what;
  }
}

TEST(GameManagerLocks, StarPacksOpenAtTheirStarCount) {
  struct Case {
    int stars;
    bool unlockAll;
    bool lockedB;  // "b" opens at 30 stars; "a" and "c" are always open
  };
  // The limit is inclusive: 29 stars keep the pack shut and 30 open it. The last row opens it with
  // no stars, through the debug switch.
  const Case cases[] = {{0, false, true}, {29, false, true}, {30, false, false}, {500, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    GameFixture f;
    f.game->StarAmount = c.stars;
    f.game->unlockAllPacks = c.unlockAll;
    EXPECT_EQ(f.game->IsPackLocked(*f.Pack(0, 1)), c.lockedB) << c.stars;
    EXPECT_FALSE(f.game->IsPackLocked(*f.Pack(0, 0))) << c.stars;
  }
}

TEST(GameManagerRanks, TheFirstBandWhoseRunningSumExceedsTheStars) {
  GameFixture f;  // spans 10, 20, 30
  // The running sums are 10, 30 and 60. 9 is below the first, so band 0; 10 does not stay below
  // it, so band 1; 30 moves on to band 2. From 60 on no sum exceeds the stars, and the last band
  // is kept.
  const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 2}, {100, 2}};
  for (auto [stars, rank] : cases) EXPECT_EQ(f.game->FindCurrentRank(stars), rank) << stars;
  // Without ranks the result is -1, so it must be checked before it is used as an index.
  f.game->rankList.clear();
  EXPECT_EQ(f.game->FindCurrentRank(5), -1);
}

TEST(GameManagerTime, EpochSecondsComeFromTheEnginesClock) {
  GameFixture f;
  // A fixed clock makes an exact comparison possible.
  engine::Clock::SetFixed(1'700'000'123);
  EXPECT_EQ(GameManager::GetLocalEpochTime(), 1'700'000'123);
}

// The ten values the level-complete popup opens with, for completions in various standings.
TEST(GameManagerCompletion, PopupDataAfterTheCelebration) {
  struct Case {
    const char* what;
    int furthest;     // before the completion; -1 none
    bool starEarned;  // the level's star was already earned
    int index;        // the level completed (pack "a", 30 levels)
    // A gift comes when the level's one-based number is a multiple of this and the level is
    // completed for the first time: index 24 is level 25, and 25 divides evenly. Index 29 is level
    // 30, which leaves 5, so no gift. A cadence of 0 turns gifts off.
    int giftEvery;    // numLevelsForGift
    int moves;
    bool last, already, newBest, gift;
    // The fixture starts with no stars, even in rows that mark the level's star as earned. A
    // replay therefore ends at 0 and a first completion at 1.
    int starsAfter;
  };
  const Case cases[] = {
      {"first level of a new player", -1, false, 0, 25, 3, false, false, true, false, 1},
      {"a replay below the furthest", 7, true, 4, 25, 9, false, true, false, false, 0},
      {"the 25th level, first time: a gift", 23, false, 24, 25, 1, false, false, true, true, 1},
      {"the 25th level replayed: no gift", 24, true, 24, 25, 1, false, true, false, false, 0},
      {"the last level of the pack", 28, false, 29, 25, 2, true, false, true, false, 1},
      {"no gifts when the cadence is 0", 8, false, 9, 0, 2, false, false, true, false, 1},
      {"every 5th level with a cadence of 5", 3, false, 4, 5, 2, false, false, true, true, 1},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.game->numLevelsForGift = c.giftEvery;
    if (c.furthest >= 0) f.game->packLastCompletedLevel["a"] = c.furthest;
    if (c.starEarned) f.game->packLevelStatuses["a"][c.index] = 1;
    f.Start(0, static_cast<size_t>(c.index));
    // Read after the start, so the drop of one below belongs to the completion alone.
    const int tillAd = f.game->NumLevelsTillAd;
    f.Complete(c.moves);
    // Stars, the advert countdown and progress are checked before any frame runs: the completion
    // updates them at once, and only the popup is delayed.
    EXPECT_EQ(f.game->StarAmount, c.starsAfter) << c.what;
    EXPECT_EQ(f.game->StarCurrency, c.starsAfter) << c.what;
    EXPECT_EQ(f.game->NumLevelsTillAd, tillAd - 1) << c.what;
    EXPECT_TRUE(f.game->HasEarnedStar(*f.Level(0, 0, static_cast<size_t>(c.index)))) << c.what;
    EXPECT_EQ(f.game->LastCompletedLevel("a"), std::max(c.furthest, c.index)) << c.what;
    // The popup waits for the one-second celebration.
    f.h.StepSeconds(0.9f);
    EXPECT_EQ(f.Shown("level_complete"), 0u) << c.what;
    // 0.9 + 0.2 s passes the one-second wait.
    f.h.StepSeconds(0.2f);
    ASSERT_EQ(f.Shown("level_complete"), 1u) << c.what;
    const engine::Boxed& d = f.popups["level_complete"]->shownWith[0];
    // Has to hold before the items below are indexed, hence ASSERT.
    ASSERT_EQ(d.size(), 10u);
    EXPECT_EQ(*engine::Unbox<bool>(d[0]), c.last) << c.what;
    EXPECT_EQ(*engine::Unbox<int32_t>(d[1]), c.moves) << c.what;
    EXPECT_EQ(*engine::Unbox<int32_t>(d[2]), 1) << c.what;  // one line
    EXPECT_EQ(*engine::Unbox<bool>(d[3]), true) << c.what;
    EXPECT_EQ(*engine::Unbox<bool>(d[4]), c.already) << c.what;
    EXPECT_EQ(*engine::Unbox<bool>(d[5]), c.newBest) << c.what;
    EXPECT_EQ(*engine::Unbox<bool>(d[6]), c.gift) << c.what;
    // The completed count before this completion: a furthest of 23 gives 24.
    EXPECT_EQ(*engine::Unbox<int32_t>(d[7]), c.furthest + 1) << c.what;
    // The number of the level just played, not the new count: replaying index 4 with a furthest of
    // 7 gives 8 in the item before and 5 here.
    EXPECT_EQ(*engine::Unbox<int32_t>(d[8]), c.index + 1) << c.what;
    EXPECT_EQ(*engine::Unbox<int32_t>(d[9]), c.giftEvery) << c.what;
  }
}

TEST(GameManagerCompletion, AHintThatSolvesTheLevelCompletesItAndForgetsItsRecord) {
  GameFixture f;
  f.Start(0, 0);
  // Starting a level creates its record, stored under the level's id.
  EXPECT_EQ(f.game->levelSaveDatas.count("a-0"), 1u);
  // The board has a single line, so one hint solves it, and the completion comes from the board
  // itself with no call to Complete. A fresh game has five hints, which leaves four.
  f.game->ShowHint();
  EXPECT_EQ(f.game->HintAmount, 4);
  EXPECT_TRUE(f.game->IsLevelCompleted(*f.Level(0, 0, 0)));
  EXPECT_EQ(f.game->StarAmount, 1);
  EXPECT_EQ(f.game->levelSaveDatas.count("a-0"), 0u);
  EXPECT_FALSE(f.game->IsLevelLocked(*f.Level(0, 0, 1)));
}

TEST(GameManagerCompletion, AnUnfinishedLevelComesBackAsItWasLeft) {
  GameFixture f;
  // A drawn path from the left dot to the middle cell, one move.
  auto record = std::make_shared<LevelSaveData>();
  // The three cells are the line's two ends and the middle one.
  record->placedLineSegments = std::vector<std::vector<CellPos>>{{CellPos(0, 0), CellPos(0, 1), CellPos(0, 2)}};
  record->numMoves = 1;
  // Stored before the start, because the start is what restores it.
  f.game->levelSaveDatas["a-1"] = record;
  f.Start(0, 1);
  ASSERT_EQ(f.grid->PlacedLines().size(), 1u);
  EXPECT_EQ(f.grid->PlacedLines()[0].Count(), 3);
  EXPECT_EQ(f.game->levelSaveDatas.at("a-1")->numMoves, 1);
  // The start still counts as a reset: a reset by the player brings the free hint.
  EXPECT_EQ(f.game->resetButtonClicked, 1);
  // The second reset counted, which makes the offer due. It also clears the drawn middle cell,
  // leaving the line's two ends: the count falls from 3 to 2.
  f.grid->ResetBoard(true);
  EXPECT_EQ(f.Shown("free_hint"), 1u);
  EXPECT_EQ(f.grid->PlacedLines()[0].Count(), 2);
}

TEST(GameManagerCompletion, ThePopupsChoiceLeadsOn) {
  GameFixture f;
  f.Start(0, 3);
  f.Complete(1);
  f.h.StepSeconds(1.1f);
  // The action passed on closing decides what follows: "next_level" moves from index 3 to 4.
  f.popups["level_complete"]->HideWithAction("next_level");
  EXPECT_EQ(f.game->ActiveLevelData->LevelIndex(), 4);
  f.Complete(1);
  f.h.StepSeconds(1.1f);
  f.h.StepFrames(2);
  // "replay" keeps the index at 4, and the unknown action further down leaves the active level
  // alone, so 4 is expected each time.
  f.popups["level_complete"]->HideWithAction("replay");
  EXPECT_EQ(f.game->ActiveLevelData->LevelIndex(), 4);
  f.Complete(1);
  f.h.StepSeconds(1.1f);
  f.h.StepFrames(2);
  f.popups["level_complete"]->HideWithAction("something else");
  EXPECT_EQ(f.game->ActiveLevelData->LevelIndex(), 4);
}

TEST(GameManagerCompletion, NextAndLastStopAtThePacksEnds) {
  GameFixture f;
  f.Start(2, 2);  // pack "c" has three levels
  // Index 2 is the last of three, so there is nowhere to go and the level stays.
  f.game->NextLevel();
  EXPECT_EQ(f.game->ActiveLevelData->LevelIndex(), 2);
  // Steps back by one level; it does not jump to the pack's end. From 2 the calls give 1, then 0,
  // and the last one stays at 0.
  f.game->LastLevel();
  EXPECT_EQ(f.game->ActiveLevelData->LevelIndex(), 1);
  f.game->LastLevel();
  f.game->LastLevel();
  EXPECT_EQ(f.game->ActiveLevelData->LevelIndex(), 0);
}

TEST(GameManagerHints, TheLabelReadsAdWhenNoneAreLeft) {
  GameFixture f;
  // Zero and negative amounts both read "Ad".
  const std::pair<int, const char*> cases[] = {{5, "5"}, {1, "1"}, {0, "Ad"}, {-3, "Ad"}, {12, "12"}};
  for (auto [amount, label] : cases) {
    f.game->HintAmount = amount;
    // Writing HintAmount directly leaves the label as it was, so it is refreshed by hand.
    // GiveHints refreshes it itself.
    f.game->UpdateHintAmountText();
    EXPECT_EQ(f.hintLabel->text, label) << amount;
  }
}

TEST(GameManagerHints, TheLastHintIsUsedThenAnAdvertIsAskedFor) {
  struct Case {
    const char* what;
    int hints;
    // A free hint solves the level without spending, even with none owned.
    bool freeHints;
    bool online;
    int hintsAfter;
    bool solved;
    const char* popup;  // opened instead, or null
  };
  const Case cases[] = {
      {"one hint left", 1, false, true, 0, true, nullptr},
      {"none left: an advert is asked for; none is loaded, so one loads without a word", 0, false, true, 0, false,
       nullptr},
      {"free hints with none owned", 0, true, true, 0, true, nullptr},
      {"offline, even with hints", 3, false, false, 3, false, "no_internet"},
  };
  for (const Case& c : cases) {
    GameFixture f;
    // The network is checked ahead of the hint count: offline, the three hints stay unspent and
    // the no_internet popup opens.
    engine::Network::ForceReachable(c.online);
    f.Start(0, 0);
    f.game->HintAmount = c.hints;
    f.game->freeHints = c.freeHints;
    f.game->ShowHint();
    EXPECT_EQ(f.game->HintAmount, c.hintsAfter) << c.what;
    EXPECT_EQ(f.game->IsLevelCompleted(*f.Level(0, 0, 0)), c.solved) << c.what;
    for (const char* id : {"ads_not_ready", "no_internet"})
      EXPECT_EQ(f.Shown(id), c.popup && std::string(c.popup) == id ? 1u : 0u) << c.what << " " << id;
    engine::Network::ForceReachable(std::nullopt);
  }
  GameFixture f;
  // Five hints to begin with, plus two.
  f.game->GiveHints(2);
  EXPECT_EQ(f.game->HintAmount, 7);
  EXPECT_EQ(f.hintLabel->text, "7");
}

TEST(GameManagerGifts, TheFreeGiftOpensAtTheStartOfEveryTenthLevelAfterTheFirst) {
  struct Case {
    int index;
    bool challenge;
    bool gift;
  };
  // Indexes count from zero, so 10 and 20 are levels 11 and 21. Index 0 is a multiple of ten as
  // well but brings nothing, and neither does index 20 during a challenge.
  const Case cases[] = {{0, false, false},  {9, false, false}, {10, false, true},
                        {11, false, false}, {20, false, true}, {20, true, false}};
  for (const Case& c : cases) {
    GameFixture f;
    f.game->isChallenge = c.challenge;
    f.Start(0, static_cast<size_t>(c.index));
    EXPECT_EQ(f.Shown("free_gift"), c.gift ? 1u : 0u) << c.index << (c.challenge ? " challenge" : "");
  }
  // Level 21 played as a bonus level brings no gift.
  GameFixture f;
  f.game->isBonusLevel = true;
  // Index 20 would earn a gift in ordinary play, so only the bonus flag can hold it back. The null
  // pack matches how bonus levels are started.
  f.game->StartLevel(nullptr, f.Level(0, 0, 20));
  EXPECT_EQ(f.Shown("free_gift"), 0u);
}

TEST(GameManagerGifts, EverySecondResetOffersAFreeHint) {
  // Level starts reset the board too: moving on without finishing brings the offer at every
  // second start; within a level the player's first reset brings it.
  GameFixture f;
  f.Start(0, 0);
  EXPECT_EQ(f.game->resetButtonClicked, 1);
  EXPECT_EQ(f.Shown("free_hint"), 0u);
  f.grid->ResetBoard(true);
  // The counter goes back to 0 when the offer opens, so the next one again needs two resets.
  EXPECT_EQ(f.game->resetButtonClicked, 0);
  EXPECT_EQ(f.Shown("free_hint"), 1u);
  f.Close("free_hint");
  // Trace from 0: this start counts 1 and shows nothing new, and the next one counts 2 and opens
  // the second offer.
  f.Start(0, 1);
  EXPECT_EQ(f.Shown("free_hint"), 1u);
  f.Start(0, 2);
  EXPECT_EQ(f.Shown("free_hint"), 2u);
}

TEST(GameManagerBonus, ALabelOtherThanNextLevelPlaysABonusLevelThenResumesThePack) {
  GameFixture f;
  f.nextLabel->text = "BONUS";
  f.Start(0, 5);
  // The pool runs through pack 3 and then pack 4, two levels each, so entry 3 is the second level
  // of pack 4.
  engine::Random::SetOverride([](int, int) { return 3; });  // the fourth level of the pool
  f.game->NextLevel();
  engine::Random::ClearOverride();
  EXPECT_TRUE(f.game->isBonusLevel);
  EXPECT_EQ(f.game->ActivePackInfo, nullptr);
  EXPECT_EQ(f.game->ActiveLevelData, f.Level(1, 4, 1));  // packs 3 and 4 of the second bundle
  EXPECT_TRUE(f.skipButton->activeSelf());
  // The pack and its following index, 5 + 1, are put aside, since the active pack is null during a
  // bonus level.
  EXPECT_EQ(f.game->savedNextLevelIndex, 6);
  EXPECT_EQ(f.game->savedActivePackInfo, f.Pack(0, 0));
  // A bonus level completes like any other; pressing next on it again keeps the resume point.
  f.Complete(1);
  EXPECT_TRUE(f.game->HasEarnedStar(*f.Level(1, 4, 1)));
  // The label still asks for a bonus level, so another one follows. The saved index stays 6 and is
  // not overwritten from the bonus level.
  f.game->NextLevel();
  EXPECT_TRUE(f.game->isBonusLevel);
  EXPECT_EQ(f.game->savedNextLevelIndex, 6);
  // Skipping sets the label for good and resumes the pack.
  f.game->SkipLevel();
  EXPECT_EQ(f.nextLabel->text, GameManager::kNextLevelLabel);
  EXPECT_FALSE(f.game->isBonusLevel);
  EXPECT_FALSE(f.skipButton->activeSelf());
  EXPECT_EQ(f.game->ActiveLevelData, f.Level(0, 0, 6));
  f.game->NextLevel();
  EXPECT_EQ(f.game->ActiveLevelData, f.Level(0, 0, 7));
}

TEST(GameManagerBonus, WithoutTheBonusPacksTheBonusLabelAdvancesToTheNextLevel) {
  GameFixture f;
  // The pool lives in the second bundle, so NextLevel has to cope with a catalogue that ends
  // before it.
  f.game->bundleInfos.resize(1);  // a catalogue of one bundle: nothing to draw bonus levels from
  f.nextLabel->text = "BONUS";
  f.Start(0, 5);
  f.game->NextLevel();
  EXPECT_FALSE(f.game->isBonusLevel);
  EXPECT_EQ(f.game->ActiveLevelData, f.Level(0, 0, 6));
  // The label is put back too, so later presses advance normally.
  EXPECT_EQ(f.nextLabel->text, GameManager::kNextLevelLabel);
}

TEST(GameManagerBonus, ResumeData) {
  struct Case {
    const char* what;
    // Indexes 0 to 2 exist, so 3 means the bonus level interrupted the pack after its last level.
    int savedIndex;  // resume point in pack "c" (three levels)
    bool resumes;
    bool lastFlag;  // item 0 of the popup data after completing the bonus level
  };
  const Case cases[] = {
      {"inside the pack", 2, true, false},
      {"past the end", 3, false, true},
  };
  for (const Case& c : cases) {
    GameFixture f;
    // Sets by hand the state that NextLevel leaves when it enters a bonus level, so the resume
    // point can be chosen freely.
    f.game->isBonusLevel = true;
    f.game->savedNextLevelIndex = c.savedIndex;
    f.game->savedActivePackInfo = f.Pack(0, 2);
    f.game->StartLevel(nullptr, f.Level(1, 3, 0));
    f.Complete(2);
    f.h.StepSeconds(1.1f);
    ASSERT_EQ(f.Shown("level_complete"), 1u) << c.what;
    // While a bonus level is active, the last-level item speaks of the saved pack: it is true when
    // the resume point has no level left.
    EXPECT_EQ(*engine::Unbox<bool>(f.popups["level_complete"]->shownWith[0][0]), c.lastFlag) << c.what;
    f.game->NextLevel();
    // With nothing to resume, NextLevel changes nothing: the bonus flag stays set and the same
    // bonus level stays active.
    EXPECT_EQ(f.game->isBonusLevel, !c.resumes) << c.what;
    EXPECT_EQ(f.game->ActiveLevelData, c.resumes ? f.Level(0, 2, 2) : f.Level(1, 3, 0)) << c.what;
  }
}

TEST(GameManagerAdverts, TheInterstitialCooldownShortensWithStars) {
  GameFixture f;
  // The upper limits are inclusive: up to 20 stars wait 55 s, 21 to 50 wait 50 s, and more wait 45
  // s.
  const std::pair<int, int> cases[] = {{0, 55}, {20, 55}, {21, 50}, {50, 50}, {51, 45}, {4000, 45}};
  for (auto [stars, seconds] : cases) {
    f.game->StarAmount = stars;
    EXPECT_EQ(f.game->GetInterstitialCooldown(), seconds) << stars;
  }
}

// An interstitial is loaded and ready; whether the cadence shows it.
TEST(GameManagerAdverts, TheCadenceShowsAnInterstitialOnlyAfterItsCooldown) {
  // This and the values around it fit a 32-bit int, which the stored preference requires.
  constexpr int64_t kNow = 1'800'000'000;
  struct Case {
    const char* what;
    int stars;
    int64_t lastShown;  // "lastAdShowTime"
    int clicks;
    bool shown;
  };
  // The cooldown is inclusive: with 20 stars, 54 s is too early and 55 s is enough. The distance
  // between the times counts whatever its sign, so a last showing 100 s in the future passes. A
  // last showing of 0 is long past, which leaves stars or clicks to decide those rows.
  const Case cases[] = {
      {"20 stars, 54 s after the last", 20, kNow - 54, 0, false},
      {"20 stars, 55 s after the last", 20, kNow - 55, 0, true},
      {"21 stars, 50 s after the last", 21, kNow - 50, 0, true},
      {"51 stars, 44 s after the last", 51, kNow - 44, 0, false},
      {"51 stars, 45 s after the last", 51, kNow - 45, 0, true},
      {"a clock set back by 100 s still counts 100 s", 20, kNow + 100, 0, true},
      {"fewer than 3 stars", 2, 0, 0, false},
      {"exactly 3 stars", 3, 0, 0, true},
      {"10 advert clicks still pass", 30, 0, 10, true},
      {"11 advert clicks stop it", 30, 0, 11, false},
  };
  for (const Case& c : cases) {
    GameFixture f("", {{"a", 3}}, R"({"initSeconds":0,"loadSeconds":0,"fillRate":1,"interstitialSeconds":1})");
    f.h.StepSeconds(0.2f);  // the service starts and the interstitial loads
    // Without a loaded advert the rows that expect none would pass for the wrong reason.
    ASSERT_TRUE(f.ads->isInterstitialReady()) << c.what;
    engine::Clock::SetFixed(kNow);
    engine::Prefs::SetInt("lastAdShowTime", static_cast<int>(c.lastShown));
    f.game->StarAmount = c.stars;
    f.ads->clicksCount = c.clicks;
    f.game->CheckToShowInterstitial();
    // Long enough for the advert to open, and short beside the configured interstitialSeconds of
    // 1, so it is still up when checked.
    f.h.StepSeconds(0.1f);
    EXPECT_EQ(f.mediation->isShowingFullScreenAd(), c.shown) << c.what;
    // The time is written only when an advert is shown; otherwise the old value stays and the
    // cooldown keeps running from it.
    EXPECT_EQ(engine::Prefs::GetInt("lastAdShowTime"), c.shown ? kNow : c.lastShown) << c.what;
  }
}

TEST(GameManagerAdverts, WithNoInterstitialLoadedNothingIsShownOrRecorded) {
  GameFixture f;
  // Well above the three-star minimum, so the missing advert is what stops the showing.
  f.game->StarAmount = 100;
  f.game->CheckToShowInterstitial();
  // Asks whether the key exists, since a stored 0 would also count as a recording.
  EXPECT_FALSE(engine::Prefs::HasKey("lastAdShowTime"));
}

}  // namespace
}  // namespace lumo::test
