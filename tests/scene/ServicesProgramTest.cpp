// The real program with its outside services: a hint paid for with a rewarded advert, and what
// the measurement files hold after the consent notice is answered either way.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/FileStorage.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"

namespace lumo::test {
namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";

using ProgramRun = engine::testing::ShellRun;

// Runs the program headless on `data` with `script`; `prefix` goes before the command (an
// environment change), `flags` after the program's name.
ProgramRun Program(const engine::testing::TempFolder& data, const std::string& script, const std::string& prefix,
                   const std::string& flags) {
  EXPECT_TRUE(engine::FileStorage::WriteAllText(data / "script.txt", script));
  return engine::testing::Shell(prefix + " '" + kProgram + "' --data-dir '" + data.path() + "' --window 540x960 " +
                                flags + " --input-script '" + (data / "script.txt") + "' --headless");
}

std::string Text(const engine::testing::TempFolder& data, const char* file) {
  return engine::FileStorage::ReadAllText(data / file).value_or("");
}

TEST(ServicesProgram, APlayerWithoutHintsWatchesARewardedAdvertToItsEndAndGetsOne) {
  engine::testing::TempFolder data;
  ASSERT_TRUE(engine::FileStorage::WriteAllText(data / "save.json",
                                                R"({"game":{"star_amount":0,"star_currency":0,"hint_amount":0}})"));
  // A short advert: a script's wait gives up after ten seconds.
  ASSERT_TRUE(engine::FileStorage::WriteAllText(data / "services.json", R"({"ads":{"rewardedSeconds":3}})"));
  const ProgramRun run = Program(data,
                                 "0.3 tap playButton\n"
                                 "0.6 wait-for PackListItem\n"
                                 "0.9 tap PackListItem#0\n"
                                 "1.2 wait-for LevelListItem\n"
                                 "1.5 tap LevelListItem#0\n"
                                 "1.8 wait-for Board\n"
                                 "3.0 tap hintButton\n"
                                 "3.1 wait-for advertOverlay\n"
                                 "3.2 wait-for advertCloseButton\n"
                                 "3.3 tap advertCloseButton\n"
                                 "3.4 wait-for reward_ad_granted\n"
                                 "3.8 quit\n",
                                 "", "--ads-fill 1 --consent accept");
  ASSERT_EQ(run.status, 0) << run.output;

  const nlohmann::json save = nlohmann::json::parse(Text(data, "save.json"), nullptr, false);
  ASSERT_TRUE(save.is_object()) << Text(data, "save.json");
  EXPECT_EQ(save["game"]["hint_amount"], 1) << "the watched advert's hint is the player's";
  // The impression with its six parameters in order, then the business event on both services.
  EXPECT_NE(Text(data, "analytics.jsonl")
                .find(R"("event":"ad_impression","parameters":{"ad_platform":"Pathgrid Mediation",)"
                      R"("ad_source":"House","ad_unit_name":"607ecabd7cd6eb35","ad_format":"REWARDED","value":)"),
            std::string::npos)
      << Text(data, "analytics.jsonl");
  EXPECT_NE(Text(data, "app_events.jsonl").find(R"("event":"initiated_checkout")"), std::string::npos);
  EXPECT_NE(Text(data, "attribution.jsonl").find(R"("event":"watched_rewarded_video")"), std::string::npos);
}

TEST(ServicesProgram, TheMeasurementFilesFollowTheConsentAnswer) {
  // The banner on the bundle screen is an impression; the app-events and attribution services
  // record their start before the notice can be answered, which is held back until it is.
  const std::string toBundles = "1.3 tap playButton\n1.6 wait-for PackListItem\n3.5 wait-for advertBanner\n4.0 quit\n";
  struct Case {
    const char* name;
    const char* environment;
    const char* flag;
    const char* tap;  // the notice's button the player taps (after a press of the back key), if any
    bool recorded;
  };
  const Case cases[] = {
      {"accepted by the option", "", "--consent accept", nullptr, true},
      {"declined by the option", "", "--consent decline", nullptr, false},
      {"accepted on the notice", "env -u PATHGRID_CONSENT", "", "consentAcceptButton", true},
      {"declined on the notice", "env -u PATHGRID_CONSENT", "", "consentDeclineButton", false},
      {"declined by the environment", "env PATHGRID_CONSENT=decline", "", nullptr, false},
      {"the option over the environment", "env PATHGRID_CONSENT=decline", "--consent accept", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder data;
    // The back key neither answers the notice nor leaves the game behind it.
    std::string script = c.tap ? std::string("0.6 wait-for consentNotice\n0.7 key back\n1.0 tap ") + c.tap + "\n" : "";
    const ProgramRun run = Program(data, script + toBundles, c.environment, std::string("--ads-fill 1 ") + c.flag);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string analytics = Text(data, "analytics.jsonl");
    const std::string appEvents = Text(data, "app_events.jsonl");
    const std::string attribution = Text(data, "attribution.jsonl");
    if (c.recorded) {
      EXPECT_NE(analytics.find(R"("ad_format":"BANNER")"), std::string::npos) << analytics;
      EXPECT_NE(appEvents.find(R"("event":"activated_app")"), std::string::npos) << appEvents;
      EXPECT_NE(attribution.find(R"("event":"connect")"), std::string::npos) << attribution;
      EXPECT_NE(attribution.find(R"("event":"ad_revenue")"), std::string::npos) << attribution;
    } else {
      EXPECT_EQ(analytics + appEvents + attribution, "") << "nothing is measured once the player declined";
    }
    // The answer is kept, so the notice does not come back at the next start.
    const nlohmann::json prefs = nlohmann::json::parse(Text(data, "prefs.json"), nullptr, false);
    EXPECT_EQ(prefs.is_object() ? prefs.value("consentStatus", 0) : 0, c.recorded ? 1 : 2) << Text(data, "prefs.json");
  }
}

}  // namespace
}  // namespace lumo::test
