// The challenge's leaderboard screen against a scripted backend: guest names, rows, the
// player's bests, renaming, tabs, and sign-in tried again while the screen is shown; and the
// time-up popup's best and its once-per-run extra time.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/ChallengeScreen.h"
#include "screens/TimeUpPopup.h"

namespace lumo::test {
namespace {

// Records every call; answers are given by the test, later, as a real backend's would be.
class ScriptedService : public LeaderboardService {
 public:
  struct Call {
    std::string what;  // "signin", the script's name, or "rename"
    std::string argument;
    std::function<void(const std::string& answer)> answer;  // JSON text; "!" + report fails it
  };
  std::vector<Call> calls;

  // A scripted answer of "new" gives ok true, and other text without a leading '!' gives it false.
  // A leading '!' is cut off and the rest goes to err, so "!timeout: slow" reports "timeout:
  // slow".
  void SignIn(const std::string& customId, std::function<void(bool)> ok, OnError err) override {
    // The lambda captures ok and err by copy, so the test can answer long after this method has
    // returned. Until then the screen sees a request that is still under way.
    calls.push_back({"signin", customId, [ok, err](const std::string& a) {
                       if (a[0] == '!')
                         err(a.substr(1));
                       else
                         ok(a == "new");
                     }});
  }
  // The argument is stored as compact JSON text, which lets a test compare it with an exact string
  // such as {"value":"DailyScore"}. A successful answer is parsed before it reaches ok, so it has
  // to be JSON.
  void ExecuteScript(const std::string& name, const nlohmann::json& argument,
                     std::function<void(const engine::Json&)> ok, OnError err) override {
    calls.push_back({name, argument.dump(), [ok, err](const std::string& a) {
                       if (a[0] == '!')
                         err(a.substr(1));
                       else
                         ok(engine::Json::Parse(a));
                     }});
  }
  // Success carries no data here: text without a leading '!' just calls ok, and the "{}" the tests
  // pass is never read.
  void SetDisplayName(const std::string& name, std::function<void()> ok, OnError err) override {
    calls.push_back({"rename", name, [ok, err](const std::string& a) {
                       if (a[0] == '!')
                         err(a.substr(1));
                       else
                         ok();
                     }});
  }
  // Counts over the whole life of the service, as calls is never emptied. Expected numbers in a
  // test therefore add up from its start: the second rename is checked as 2, not as 1 more.
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
  }
  // Searches from the newest call backwards, so after a retry or a second rename the test answers
  // the latest request and leaves older ones of the same kind unanswered.
  Call& Last(const std::string& what) {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->what == what) return *it;
    // ADD_FAILURE marks the test failed but lets it run on, so a reference is still needed. The
    // static call's answer does nothing, which keeps a chained Last(...).answer(...) from calling
    // an empty function.
    ADD_FAILURE() << "no call " << what;
    static Call none{"", "", [](const std::string&) {}};
    return none;
  }
};

// Builds the screen by hand from bare UI objects, with the scripted service in place of a backend.
// Nothing is answered by itself, so each test decides when, and in what order, sign-in,
// leaderboard and rename requests finish.
class ChallengeScreenTest : public ScreensFixture {
 protected:
  void SetUp() override {
    engine::GameObject* root = UI("challenge");
    screen = root->AddComponent<ChallengeScreen>();
    screen->id = ChallengeScreen::kId;
    auto owned = std::make_unique<ScriptedService>();
    // The raw pointer is taken before ownership moves to the screen on the next line. It is only
    // for looking into the calls, and it is valid only while the screen keeps this service.
    service = owned.get();
    screen->service = std::move(owned);
    screen->nameText = Label("nameText", root);
    screen->leaderboardDescText = Label("leaderboardDescText", root);
    screen->todayBest = Label("todayBest", root);
    screen->weeklyBest = Label("weeklyBest", root);
    screen->dailyTab = UI("dailyTab", root->transform())->AddComponent<engine::Image>();
    screen->weeklyTab = UI("weeklyTab", root->transform())->AddComponent<engine::Image>();
    screen->content = RT(UI("content", root->transform()));
    engine::GameObject* field = UI("editNameField", root->transform());
    screen->editNameField = field->AddComponent<engine::InputField>();
    // A row: [0] face, [1] rank and name, [2] a group whose [1] is the score.
    screen->leaderboardItemTemplate = engine::Prefab("LeaderboardItem", [](engine::Scene& s, engine::Transform* p) {
      engine::GameObject* row = s.CreateGameObject<engine::RectTransform>("LeaderboardItem", p);
      s.CreateGameObject<engine::RectTransform>("face", row->transform());
      s.CreateGameObject<engine::RectTransform>("name", row->transform())->AddComponent<engine::Text>();
      engine::GameObject* score = s.CreateGameObject<engine::RectTransform>("score", row->transform());
      // Takes index 0 of the group, so that the score text lands at index 1, where Rows() reads
      // it. The row's children are found by position, so their order here matters and their names
      // do not.
      s.CreateGameObject<engine::RectTransform>("crown", score->transform());
      s.CreateGameObject<engine::RectTransform>("value", score->transform())->AddComponent<engine::Text>();
      return row;
    });
    // Runs only after every field is wired, so the screen's first frame finds its labels, tabs and
    // template in place.
    Step();
  }

  engine::Text* Label(const char* name, engine::GameObject* parent) {
    return UI(name, parent->transform())->AddComponent<engine::Text>();
  }
  // Reads each row back as its name text, a space and its score text. An entry ranked second
  // without a name has the name text "2." and so reads "2. 9".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    engine::Transform* list = screen->content.get();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* row = list->GetChild(i);
      rows.push_back(row->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text + " " +
                     row->GetChild(2)->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text);
    }
    return rows;
  }
  // Accepts "Guest_" and nine digits, 6 + 9 = 15 characters, with no leading zero: Guest_100000000
  // up to Guest_999999999. The length is checked first, so name[6] exists when it is read.
  static bool IsGuestName(const std::string& name) {
    return name.size() == 15 && name.rfind("Guest_", 0) == 0 &&
           name.find_first_not_of("0123456789", 6) == std::string::npos && name[6] != '0';
  }

  ChallengeScreen* screen = nullptr;
  ScriptedService* service = nullptr;
};

// Follows the chain a new account sets off: sign-in, a rename and a board request, then another
// rename. The first rename is never answered, which shows that neither the name on screen nor the
// board request waits for it.
TEST_F(ChallengeScreenTest, ANewAccountGetsAGuestNameAndASecondOneWhenTheBoardStillHasNone) {
  screen->Show(false, true);
  EXPECT_EQ(screen->leaderboardDescText->text, "Loading leaderboard...");
  ASSERT_EQ(service->Count("signin"), 1u);
  EXPECT_EQ(service->Last("signin").argument.back(), 'c') << "the custom id is the device id and a c";
  service->Last("signin").answer("new");
  ASSERT_EQ(service->Count("rename"), 1u);
  const std::string first = service->Last("rename").argument;
  EXPECT_TRUE(IsGuestName(first)) << first;
  EXPECT_EQ(screen->nameText->text, first);
  ASSERT_EQ(service->Count("GetLeaderboardData"), 1u);
  EXPECT_EQ(service->Last("GetLeaderboardData").argument, R"({"value":"WeeklyScore"})");
  // This answer has no displayName, and that is what makes the screen choose a name again. The
  // empty list also brings up the "No data" text.
  service->Last("GetLeaderboardData").answer(R"({"leaderboard":[],"score":[]})");
  ASSERT_EQ(service->Count("rename"), 2u);
  const std::string second = service->Last("rename").argument;
  EXPECT_TRUE(IsGuestName(second));
  EXPECT_EQ(screen->nameText->text, second);
  EXPECT_EQ(screen->leaderboardDescText->text, "No data at this time.");
  EXPECT_TRUE(screen->leaderboardDescText->gameObject()->activeSelf());
  service->Last("rename").answer("{}");
  EXPECT_TRUE(harness.HasLog("save display name complete"));
}

TEST_F(ChallengeScreenTest, RowsReadRankDotNameAndTheScoreAndTheBestsComeFromTheStatistics) {
  struct Case {
    const char* what;
    const char* result;
    std::vector<std::string> rows;
    const char* today;
    const char* week;
    // What the stored best must be after the answer, given that each case starts from 5.
    int storedBest;
  };
  // The cases differ in how deeply the JSON is wrapped in strings: not at all, the whole board, or
  // each entry. The first also mixes scores given as numbers with the string "4", and has a
  // statistic, "Other", whose 99 must show up in neither best.
  const Case cases[] = {
      {"three entries, the second without a name",
       R"({"displayName":"Ann","leaderboard":[{"DisplayName":"Ann","StatValue":12},{"StatValue":9},
           {"DisplayName":"Cy","StatValue":"4"}],"score":[{"StatisticName":"DailyScore","Value":7},
           {"StatisticName":"WeeklyScore","Value":12},{"StatisticName":"Other","Value":99}]})",
       {"1.Ann 12", "2. 9", "3.Cy 4"},
       "7",
       "12",
       7},
      {"the board as a string holding its JSON, no daily score",
       R"({"displayName":"Bo","leaderboard":"[{\"DisplayName\":\"Bo\",\"StatValue\":3}]",
           "score":[{"StatisticName":"WeeklyScore","Value":3}]})",
       {"1.Bo 3"},
       "-",
       "3",
       0},
      {"each row and statistic as a string holding its JSON",
       R"({"displayName":"Di","leaderboard":["{\"DisplayName\":\"Di\",\"StatValue\":5}"],
           "score":["{\"StatisticName\":\"DailyScore\",\"Value\":5}"]})",
       {"1.Di 5"},
       "5",
       "-",
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from 5 shows that the server's daily score replaces the stored one, whether higher
    // or not: 7 raises it, and the second case, with no daily score, brings it down to 0.
    engine::Prefs::SetInt("todayBest", 5);
    screen->GetLeaderboard(ChallengeScreen::kDaily);
    service->Last("GetLeaderboardData").answer(c.result);
    // One screen serves all the cases, so this also checks that old rows go: the second case must
    // leave one row, not the three before it plus its own.
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(screen->todayBest->text, c.today);
    EXPECT_EQ(screen->weeklyBest->text, c.week);
    EXPECT_EQ(engine::Prefs::GetInt("todayBest"), c.storedBest);
    EXPECT_FALSE(screen->leaderboardDescText->gameObject()->activeSelf());
    EXPECT_EQ(service->Count("rename"), 0u) << "a named player keeps the name";
  }
}

TEST_F(ChallengeScreenTest, ATabColoursItselfAndClearsTheRowsBeforeTheAnswer) {
  const engine::Color selected(0.0f, 212.0f / 255.0f, 1.0f, 1.0f);
  const engine::Color plain(50.0f / 255.0f, 170.0f / 255.0f, 195.0f / 255.0f, 1.0f);
  screen->GetLeaderboard(ChallengeScreen::kWeekly);
  service->Last("GetLeaderboardData").answer(R"({"displayName":"A","leaderboard":[{"StatValue":1}],"score":[]})");
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(screen->weeklyTab->color, selected);
  screen->GetLeaderboard(ChallengeScreen::kDaily);
  EXPECT_EQ(screen->dailyTab->color, selected);
  EXPECT_EQ(screen->weeklyTab->color, plain);
  // The daily request has not been answered yet, so it is the tab change itself that removed the
  // weekly row. Otherwise weekly scores would stand under the daily tab while it loads.
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(screen->leaderboardDescText->text, "Loading leaderboard...");
  EXPECT_EQ(service->Last("GetLeaderboardData").argument, R"({"value":"DailyScore"})");
}

TEST_F(ChallengeScreenTest, ANameNeedsMoreThanThreeCharactersAndShowsOnceTheServerHasIt) {
  screen->nameText->text = "Guest_123456789";
  screen->editNameField->SetText("Ann");
  screen->EditName();
  EXPECT_EQ(service->Count("rename"), 0u);
  EXPECT_TRUE(harness.HasLog("name is too short"));
  screen->editNameField->SetText("Annie");
  screen->EditName();
  ASSERT_EQ(service->Count("rename"), 1u);
  EXPECT_EQ(screen->nameText->text, "Guest_123456789") << "not before the server confirms";
  service->Last("rename").answer("{}");
  EXPECT_EQ(screen->nameText->text, "Annie");
  screen->editNameField->SetText("Zoë");  // three letters, four bytes
  screen->EditName();
  // The count is still 1, so the last name was refused. Counted in bytes it would have had four
  // and passed, so the limit goes by characters.
  EXPECT_EQ(service->Count("rename"), 1u);
}

TEST_F(ChallengeScreenTest, AFailedSignInIsTriedAgainWithGrowingWaitsWhileTheScreenIsShown) {
  screen->Show(false, true);
  service->Last("signin").answer("!no_connection: refused");
  EXPECT_TRUE(harness.HasLog("no_connection: refused"));
  EXPECT_EQ(screen->leaderboardDescText->text, "Loading leaderboard...");
  // Each pass stops an eighth of a second short of the wait, where the count must still be 1, 2 or
  // 3, and then goes an eighth past it, where the new attempt is there to be failed. The next wait
  // is twice as long.
  for (float wait : {1.0f, 2.0f, 4.0f}) {
    Seconds(wait - 0.125f);
    EXPECT_EQ(service->Count("signin"), static_cast<size_t>(1 + (wait == 1 ? 0 : wait == 2 ? 1 : 2))) << wait;
    Seconds(0.25f);
    service->Last("signin").answer("!timeout: slow");
  }
  EXPECT_EQ(service->Count("signin"), 4u);
  // Three retries failed with this text but only the first was logged, because its text differed
  // from the "no_connection: refused" before it.
  EXPECT_EQ(harness.CountLogs("timeout: slow"), 1) << "a retry that fails as the last one did is not logged again";
  EXPECT_EQ(ChallengeScreen::RetryDelay(10), 30.0f) << "the wait stops growing at half a minute";
  screen->ReAuthenticate();
  EXPECT_EQ(service->Count("signin"), 5u) << "the retry button tries at once";
  service->Last("signin").answer("!timeout: slow");
  screen->Hide(false, true);
  // Longer than the 30-second ceiling on the wait, so a retry left pending by the failure above
  // would have come due by now.
  Seconds(40.0f);
  EXPECT_EQ(service->Count("signin"), 5u) << "no attempts while the screen is hidden";
}

TEST_F(ChallengeScreenTest, TheTimeUpPopupRaisesTodaysBestAndOffersTheExtraTimeOncePerRun) {
  engine::GameObject* host = UI("time_up");
  auto* popup = host->AddComponent<TimeUpPopup>();
  popup->scoreText = Label("scoreText", host);
  popup->todayBestText = Label("todayBestText", host);
  popup->watchAdsButton = UI("watchAdsButton", host->transform());
  struct Case {
    int stored, crowns, extraTimeUsed;
    const char* best;
    bool offer;
  };
  // The best shown is the larger of the stored one and this run's crowns: 3 and 5 give "5", 5 and
  // 2 give "5". The offer depends only on whether the extra time was used, not on the score.
  const Case cases[] = {{3, 0, 0, "3", true}, {3, 5, 0, "5", true}, {5, 2, 1, "5", false}};
  for (const Case& c : cases) {
    engine::Prefs::SetInt("todayBest", c.stored);
    engine::Prefs::SetInt("moreChallengeTime", c.extraTimeUsed);
    // The popup gets the run's crowns as a boxed int32_t, while the stored best and the used extra
    // time come from Prefs, so both must be set before this call.
    popup->OnShowing(engine::Box(int32_t{c.crowns}));
    EXPECT_EQ(popup->scoreText->text, std::to_string(c.crowns));
    EXPECT_EQ(popup->todayBestText->text, c.best);
    EXPECT_EQ(popup->watchAdsButton->activeSelf(), c.offer) << c.crowns;
  }
}

}  // namespace
}  // namespace lumo::test
