// The advert gateway in the built game: every reward reaches the part of the game that owns
// it, the banner keeps off the bar's screens and off the board, and an interstitial waits for
// the finger drawing a path to lift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "ads/MeditationAdsManager.h"
#include "board/CellPos.h"
#include "board/GameGrid.h"
#include "board/PackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Network.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "home/HomeScreen.h"
#include "scene/GameScene.h"
#include "scene/MenuLayout.h"
#include "scene/ServicesBuilder.h"
#include "screens/LevelCompletePopup.h"
#include "sdk/AdMediationSdk.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

// The built game with adverts that always fill and the consent answered; the services have
// started and their first adverts are in.
class ServicesSceneTest : public ::testing::Test {
 protected:
  // Sets the window size and the network before the scene is built, then runs two seconds of
  // frames before looking anything up. Fatal assertions need a function returning void, so the
  // results are handed to the tests through the fields.
  void Build(int width, int height) {
    engine::Screen::SetSize(width, height);
    engine::Network::ForceReachable(true);
    GameOptions options;
    options.contentRoot = PATHGRID_SOURCE_DIR;
    options.adsFill = 1.0f;
    options.consent = "accept";
    GameScene::Build(h.scene(), options);
    h.StepSeconds(2.0f);
    ads = MeditationAdsManager::instance();
    ASSERT_NE(ads, nullptr);
    mediation = h.scene().FindObjectOfType<sdk::AdMediationSdk>();
    ASSERT_NE(mediation, nullptr);
    game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
  }
  // The forced network state is set through a static call and so outlives the harness; without
  // this reset, tests that run later in the same process would inherit it.
  void TearDown() override { engine::Network::ForceReachable(std::nullopt); }

  // The rewarded advert for `kind`, watched to its end and closed.
  void Watch(const std::string& kind) {
    // The kind given here decides which reward the test expects afterwards. Needs a rewarded
    // advert already loaded, which the first assertion makes plain before any time is spent.
    ads->ShowRewardedVideoAds(kind);
    ASSERT_TRUE(mediation->isShowingFullScreenAd()) << kind;
    // The close button is looked up after these frames, when the advert has run its length; the
    // half second after the tap lets the closing and the reward work through before the caller
    // checks.
    h.StepSeconds(15.1f);
    ASSERT_TRUE(engine::testing::Tap(h, h.scene().Find(sdk::AdMediationSdk::kCloseButton))) << kind;
    h.StepSeconds(0.5f);
  }

  // Height on screen of the banner's upper edge, measured from the bottom. Zero stands for no
  // visible banner, so a caller must check for a positive value before comparing positions with
  // it.
  float BannerTop() {
    engine::GameObject* banner = h.scene().Find(sdk::AdMediationSdk::kBannerName);
    if (!banner || mediation->VisibleBannerHeight() <= 0.0f) return 0.0f;
    // The object found by name is a parent; the strip that takes up room is its first child, so
    // that is what gets measured.
    auto* strip = banner->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
    float top = 0.0f;
    // Taking the largest y makes the result independent of the order in which the corners come.
    for (const engine::Vector3& corner : strip->GetWorldCorners()) top = std::max(top, corner.y);
    return top;
  }

  // Declared before the pointers below, which own nothing: they point to objects of this harness's
  // scene and stay null until Build has run.
  engine::testing::Harness h;
  MeditationAdsManager* ads = nullptr;
  sdk::AdMediationSdk* mediation = nullptr;
  GameManager* game = nullptr;
};

// Runs the four kinds one after another in the same scene. Totals carry over from case to case, so
// the star and hint checks compare with counts taken just before the advert and not with fixed
// numbers.
TEST_F(ServicesSceneTest, EveryRewardReachesItsOwner) {
  Build(540, 960);
  EXPECT_EQ(ads->rewardAdUnitId, "607ecabd7cd6eb35") << "the content's units are in use";
  EXPECT_FALSE(ads->sdkKey.empty());
  // Fatal, because the cases below use these objects without checking them again.
  ASSERT_TRUE(ads->rewardedStarButton && ads->giftProgressText && ads->giftProgressBar && ads->bottomBar);
  auto* home = h.scene().FindObjectOfType<HomeScreen>();
  ASSERT_NE(home, nullptr);

  struct Case {
    const char* kind;
    // Puts the scene into a state the reward must visibly change; a button that was already
    // hidden, for example, would prove nothing when found hidden afterwards.
    std::function<void()> before;
    std::function<void(int stars, int hints)> check;
  };
  const Case cases[] = {
      {MeditationAdsManager::kHint, [] {},
       [&](int stars, int hints) {
         EXPECT_EQ(game->HintAmount, hints + 1);
         // A hint must not leak into the stars.
         EXPECT_EQ(game->StarAmount, stars);
         EXPECT_NE(h.scene().Find("reward_ad_granted"), nullptr) << "the hint is announced";
       }},
      {MeditationAdsManager::kStar, [&] { ads->rewardedStarButton->SetActive(true); },
       [&](int stars, int) {
         EXPECT_EQ(game->StarAmount, stars + 2);
         EXPECT_FALSE(ads->rewardedStarButton->activeSelf()) << "one video a level";
         // Checks that the label has the form of an amount out of a total, not which numbers it
         // shows.
         EXPECT_NE(ads->giftProgressText->text.find(" / "), std::string::npos) << ads->giftProgressText->text;
       }},
      {MeditationAdsManager::kStar10,
       [&] {
         if (home->rewardedAdsButton) home->rewardedAdsButton->SetActive(true);
       },
       [&](int stars, int) {
         EXPECT_EQ(game->StarAmount, stars + 10);
         ASSERT_TRUE(home->starCurrencyText);
         // The stars total alone is not enough: the home screen's label must already show the new
         // currency without the screen being opened again.
         EXPECT_NE(home->starCurrencyText->text.find(std::to_string(game->StarCurrency)), std::string::npos)
             << home->starCurrencyText->text;
         ASSERT_TRUE(home->rewardedAdsButton);
         EXPECT_FALSE(home->rewardedAdsButton->activeSelf());
       }},
      {MeditationAdsManager::kChallengeTime,
       [&] {
         // The clock is stopped at 10 so that the reward has to both add time and start it. The
         // expected 40 means 30 seconds were added; the tolerance of 1 covers the half second of
         // frames after the advert closes, when the clock may already be running.
         game->timeRemaining = 10.0f;
         game->timerIsRunning = false;
       },
       [&](int, int) {
         EXPECT_NEAR(game->timeRemaining, 40.0f, 1.0f);
         EXPECT_TRUE(game->timerIsRunning);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    c.before();
    // Taken after the preparation and before the advert, so the difference is the reward's alone.
    const int stars = game->StarAmount, hints = game->HintAmount;
    Watch(c.kind);
    c.check(stars, hints);
    h.StepSeconds(1.5f);  // the next rewarded advert loads
  }
}

// Goes from main to bundles to home and reads the banner's height on each, leaving a second after
// a change of screen for the banner to follow.
TEST_F(ServicesSceneTest, TheBannerShowsOnlyWhereTheBottomBarDoesNot) {
  Build(540, 960);
  ScreenManager* screens = ScreenManager::Instance();
  ASSERT_NE(screens, nullptr);
  EXPECT_EQ(screens->CurrentScreenId(), "main");
  h.StepSeconds(61.0f);  // past the click window, which brings the banner back where it belongs
  EXPECT_EQ(mediation->VisibleBannerHeight(), 0.0f) << "no banner under the main screen's bar";
  screens->Show("bundles");
  h.StepSeconds(1.0f);
  EXPECT_EQ(mediation->VisibleBannerHeight(), MenuLayout::kBannerHeight) << "the room the screens keep";
  screens->Show("home");
  h.StepSeconds(1.0f);
  EXPECT_EQ(mediation->VisibleBannerHeight(), 0.0f) << "no banner under the home screen's bar";
  // Another minute on the home screen catches a banner that would come back late, after the check
  // just above has passed.
  h.StepSeconds(61.0f);
  EXPECT_EQ(mediation->VisibleBannerHeight(), 0.0f);
}

// Calls the popup's milestone callback directly instead of playing up to those levels, then reads
// the newest line of both measurement files.
TEST_F(ServicesSceneTest, TheLevelCompletePopupsMilestonesReachBothMeasurementServices) {
  Build(540, 960);
  LevelCompletePopup* popup = nullptr;
  // The cast gives null if the popup under this id is of another type, and the assertion after the
  // loop then stops the test.
  for (const PopupManager::PopupInfo& info : PopupManager::Instance()->popupInfos)
    if (info.popupId == "level_complete") popup = dynamic_cast<LevelCompletePopup*>(info.popup.get());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->milestoneReached);
  struct Case {
    int level;
    const char* social;  // the app-events service's own event, then its value to sum
    // Null means that the event must carry no value at all.
    const char* value;
    const char* attribution;
  };
  // Level 5 stands apart: it reports a finished tutorial without a value, while the later
  // milestones share one event and differ in the level number.
  const Case cases[] = {
      {5, "completed_tutorial", nullptr, "Level5_achieve"}, {20, "achieved_level", "20", "Level20_achieve"},
      {30, "achieved_level", "30", "Level30_achieve"},      {40, "achieved_level", "40", "Level40_achieve"},
      {50, "achieved_level", "50", "Level50_achieve"},      {100, "achieved_level", "100", "Level100_achieve"},
  };
  // Drops the final line break, then takes what follows the last one left: "a\nb\n" becomes "a\nb"
  // and gives "b". With a single line rfind returns npos, and npos + 1 wraps to 0, so the whole
  // text is returned. A file that cannot be read gives an empty string.
  auto lastLine = [&](const char* file) {
    std::string text = engine::FileStorage::ReadAllText(h.dataDir() + "/" + file).value_or("");
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    popup->milestoneReached(c.level);
    const std::string social = lastLine("app_events.jsonl");
    EXPECT_NE(social.find(std::string(R"("event":")") + c.social + "\""), std::string::npos) << social;
    // One comparison covers both cases. For level 20 the text searched for is the key with 20
    // after it and must be found; for level 5 it is the bare key and must not be found.
    EXPECT_EQ(social.find(c.value ? std::string(R"("valueToSum":)") + c.value : "valueToSum") != std::string::npos,
              c.value != nullptr)
        << social;
    const std::string attribution = lastLine("attribution.jsonl");
    EXPECT_NE(attribution.find(std::string(R"("event":")") + c.attribution + "\""), std::string::npos) << attribution;
  }
}

// Each row gives the options, the environment and the expected outcome. An unusable value must
// leave its key out of the result and log a warning, not fall back to some other value.
TEST(ServicesRunOptions, OptionsWinOverTheEnvironmentAndUnusableValuesAreLeftOut) {
  struct Case {
    const char* what;
    std::optional<float> fillOption;
    std::optional<std::string> consentOption;
    const char* fillVariable;  // null: unset
    const char* consentVariable;
    std::optional<float> fill;
    std::optional<std::string> consent;
    bool warns;
  };
  const Case cases[] = {
      {"nothing given", {}, {}, nullptr, nullptr, {}, {}, false},
      {"the environment", {}, {}, "0.25", "decline", 0.25f, "decline", false},
      {"the options over it", 1.0f, "accept", "0", "decline", 1.0f, "accept", false},
      {"a rate above 1", {}, {}, "1.5", nullptr, {}, {}, true},
      {"a rate that is not a number", {}, {}, "lots", nullptr, {}, {}, true},
      {"an answer that is neither", {}, {}, nullptr, "maybe", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;  // catches the log
    // Unsetting matters as much as setting: the test environment has values of its own, which
    // would otherwise reach the rows that expect nothing.
    c.fillVariable ? setenv("PATHGRID_ADS_FILL", c.fillVariable, 1) : unsetenv("PATHGRID_ADS_FILL");
    c.consentVariable ? setenv("PATHGRID_CONSENT", c.consentVariable, 1) : unsetenv("PATHGRID_CONSENT");
    GameOptions options;
    options.adsFill = c.fillOption;
    options.consent = c.consentOption;
    const nlohmann::json run = ServicesBuilder::RunOptions(options);
    // The fallback of -1 equals no expected rate, so a missing key fails the comparison.
    if (c.fill)
      EXPECT_FLOAT_EQ(run["ads"].value("fillRate", -1.0f), *c.fill);
    else
      EXPECT_FALSE(run["ads"].contains("fillRate"));
    // A missing answer becomes an empty optional, which lets one comparison cover both outcomes.
    // The key is checked first because reading a missing key of a const json object is not
    // allowed.
    EXPECT_EQ(run.contains("consent") ? std::optional<std::string>(run["consent"]["answer"]) : std::nullopt, c.consent);
    EXPECT_EQ(h.HasLog("[ServicesBuilder]"), c.warns);
    // The screens keep the banner's room: no setting may make the strip another height.
    EXPECT_EQ(run["ads"]["bannerHeight"], MenuLayout::kBannerHeight);
  }
  // The test environment's own, for the tests after this one in the same process.
  setenv("PATHGRID_ADS_FILL", "0", 1);
  setenv("PATHGRID_CONSENT", "accept", 1);
}

// The parameter is the window's width and height. The fixture already derives from Test, so the
// parameter interface is added alone; TestWithParam would bring in a second Test base.
class ServicesOnTheBoardTest : public ServicesSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ServicesOnTheBoardTest, TheBannerCoversNoCellAndAnInterstitialWaitsForTheFingerToLift) {
  const auto [width, height] = GetParam();
  Build(width, height);
  // The first level, started as the level list starts it.
  ASSERT_FALSE(game->bundleInfos.empty());
  std::shared_ptr<PackInfo> pack = game->bundleInfos[0]->PackInfos()[0];
  game->StartLevel(pack, pack->LevelDatas()[0]);
  h.StepSeconds(1.0f);
  auto* board = h.scene().FindObjectOfType<GameGrid>();
  ASSERT_NE(board, nullptr);
  // The row spacing below is measured between the last two rows, so there must be two.
  ASSERT_GE(board->Grid().size(), 2u);
  const float bannerTop = BannerTop();
  ASSERT_GT(bannerTop, 0.0f) << "the game screen shows the banner";
  const int last = static_cast<int>(board->Grid().size()) - 1;
  const engine::Vector2 bottom = board->CellScreenPoint(CellPos(last, 0));
  // Screen y grows upwards, so the row above has the larger y. With centres at 150 and 210 the
  // pitch is 60 and the lowest cell's bottom edge lies at 150 - 30 = 120; that edge may dip at
  // most half a pixel below the banner's top.
  const float pitch = board->CellScreenPoint(CellPos(last - 1, 0)).y - bottom.y;
  EXPECT_GE(bottom.y - pitch / 2.0f, bannerTop - 0.5f) << "the lowest row stays above the banner";

  // A finger on the board, mid-path, when the game asks for an interstitial.
  using Phase = engine::Input::PointerPhase;
  // Without a loaded interstitial, seeing none during the gesture would prove nothing.
  ASSERT_TRUE(ads->isInterstitialReady());
  // Press, move and release use the same pointer id, and frames run between them, so the game sees
  // one continuing drag.
  engine::Input::QueuePointer(-1, Phase::Down, board->CellScreenPoint(CellPos(0, 0)));
  h.Step();
  engine::Input::QueuePointer(-1, Phase::Move, board->CellScreenPoint(CellPos(0, 1)));
  h.Step();
  ads->ShowInterstitialAds();
  h.StepSeconds(0.5f);
  EXPECT_FALSE(mediation->isShowingFullScreenAd()) << "never in the middle of a gesture";
  engine::Input::QueuePointer(-1, Phase::Up, board->CellScreenPoint(CellPos(0, 1)));
  // No second request is made: the one from the middle of the gesture must have been kept and must
  // now show by itself.
  h.StepSeconds(0.2f);
  EXPECT_TRUE(mediation->isShowingFullScreenAd()) << "once the finger lifts";
  // The back key leads out once the countdown has run, and only out of the advert.
  h.StepSeconds(5.5f);
  // Press and release fall into different frames, as with a real key. The screen is checked as
  // well as the advert, since a press handled twice would also leave the level.
  engine::Input::QueueKey(engine::Key::Back, true);
  h.Step();
  engine::Input::QueueKey(engine::Key::Back, false);
  h.StepSeconds(0.2f);
  EXPECT_FALSE(mediation->isShowingFullScreenAd());
  EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "game") << "the same press did not leave the board";
}

// The same window upright and on its side, because the room between board and banner differs
// between the two.
INSTANTIATE_TEST_SUITE_P(Windows, ServicesOnTheBoardTest, ::testing::Values(std::pair{540, 960}, std::pair{960, 540}));

}  // namespace
}  // namespace lumo::test
