// A new player's first ten minutes in the real program, from an empty data folder and against
// a real leaderboard server: the consent notice, the menus, five levels of the first pack
// solved by drawing (a bonus level offered and skipped on the way, a hint bought by a video
// and one used, the rating prompt), the settings, a room task, a challenge run and its score
// on the board; then a restart that finds all of it on screen and in the save. Each step of
// the session is a named step of the script, so a failure says which step it was and the
// screen and popups it met.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../server/ServerProcess.h"
#include "ShippedLevels.h"
#include "board/LevelData.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/TextAsset.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"
#include "scene/GameContent.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";
const std::string kContent = std::string(PATHGRID_SOURCE_DIR) + "/content/";
constexpr float kCommandGap = 0.3f;  // seconds between a step's commands
constexpr int kFirstLevels = 5;      // the first pack's levels the player solves
// A start that hangs is stopped after this long (a run takes seconds, more under sanitizers),
// so that the failure can still name the step it hung in.
constexpr int kRunLimitSeconds = 300;
constexpr int kTimedOut = 124;  // timeout's status for a command it stopped

// What a dump shows: the screen, the popups over it and the visible objects.
class Dump {
 public:
  explicit Dump(nlohmann::json json) : json_(std::move(json)) {}

  std::string Screen() const { return json_.value("screen", ""); }
  std::vector<std::string> Popups() const {
    std::vector<std::string> ids;
    for (const auto& id : json_["popups"])
      if (id.is_string()) ids.push_back(id);
    return ids;
  }
  // As the script's error lines put it: on screen "game" (popups: free_hint).
  std::string Where() const {
    std::string where = "on screen \"" + Screen() + "\"";
    const std::vector<std::string> popups = Popups();
    for (size_t i = 0; i < popups.size(); ++i) where += (i == 0 ? " (popups: " : ", ") + popups[i];
    return popups.empty() ? where : where + ")";
  }
  std::vector<std::string> Texts(const std::string& name) const {
    std::vector<std::string> texts;
    for (const auto& object : Objects(name)) texts.push_back(object.value("text", ""));
    return texts;
  }
  // The first visible object's text; "" when none is visible.
  std::string Text(const std::string& name) const {
    const std::vector<std::string> texts = Texts(name);
    return texts.empty() ? "" : texts.front();
  }
  bool Shows(const std::string& name) const { return !Objects(name).empty(); }
  int Count(const std::string& name) const { return static_cast<int>(Objects(name).size()); }
  bool HasPopup(const std::string& id) const {
    const std::vector<std::string> popups = Popups();
    return std::find(popups.begin(), popups.end(), id) != popups.end();
  }
  // Whether the settings switch of that name is on: its handle sits in its right half.
  bool SwitchOn(const std::string& toggle) const {
    const nlohmann::json& objects = json_["objects"];
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
      if (objects[i].value("name", "") != toggle) continue;
      for (size_t j = i + 1; j < objects.size(); ++j)
        if (objects[j].value("name", "") == "handle") return Centre(objects[j]) > Centre(objects[i]);
    }
    return false;
  }

 private:
  std::vector<nlohmann::json> Objects(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& object : json_["objects"])
      if (object.value("name", "") == name) found.push_back(object);
    return found;
  }
  static float Centre(const nlohmann::json& object) {
    const nlohmann::json& r = object["rect"];
    return r.size() == 4 ? r[0].get<float>() + r[2].get<float>() / 2 : 0.0f;
  }
  nlohmann::json json_;
};

// What a step's check found wrong, one line each.
struct Problems {
  std::vector<std::string> lines;
  void Expect(bool ok, const std::string& what) {
    if (!ok) lines.push_back(what);
  }
  void ExpectText(const Dump& dump, const std::string& name, const std::string& expected) {
    const std::string shown = dump.Text(name);
    Expect(shown == expected, name + " reads \"" + shown + "\" where \"" + expected + "\" was expected");
  }
};

// One thing the player does: script commands without their times ("pause S" waits S seconds
// of game time), and what the screen must show once they are done (the step ends with a dump).
struct Step {
  std::string name;
  std::vector<std::string> commands;
  std::function<void(const Dump&, Problems&)> check;
};

// How the program ended, for a failure line.
std::string Ending(int status) {
  if (status < 0) return "was killed";
  if (status == kTimedOut) return "did not end within " + std::to_string(kRunLimitSeconds) + " s";
  return "exited with status " + std::to_string(status);
}

// One start of the program playing a list of steps, and the report of what went wrong.
class Session {
 public:
  // `name` says which start this is in the failures; `key` names its files in `folder`.
  Session(std::string folder, std::string key, std::string name)
      : folder_(std::move(folder)), key_(std::move(key)), name_(std::move(name)) {}

  void Add(Step step) { steps_.push_back(std::move(step)); }

  // The script: a "step" line for each step, its commands kCommandGap apart, a dump at its end.
  std::string Script() const {
    std::ostringstream script;
    float t = 0.0f;
    auto line = [&](const std::string& text) {
      t += kCommandGap;
      script << t << ' ' << text << '\n';
    };
    for (size_t i = 0; i < steps_.size(); ++i) {
      line("step " + steps_[i].name);
      for (const std::string& command : steps_[i].commands) {
        if (command.rfind("pause ", 0) == 0)
          t += std::stof(command.substr(6));
        else
          line(command);
      }
      if (steps_[i].check) line("dump " + DumpFile(i));
    }
    line("quit");
    return script.str();
  }

  // Runs the program with `command` (the program's path and options; the script is added)
  // and reports every fault as a test failure that names its step.
  void Play(const std::string& command) {
    const std::string scriptFile = folder_ + "/" + key_ + ".txt";
    ASSERT_TRUE(engine::FileStorage::WriteAllText(scriptFile, Script()));
    const engine::testing::ShellRun run = engine::testing::Shell(command + " --input-script " + scriptFile);
    // What went wrong, by step, so that the first failing step comes first.
    std::vector<std::pair<size_t, std::string>> failures;
    // The log: a script error line names its step; any other warning or error is told with
    // the step it came in.
    size_t step = 0;
    std::string stepName = "(before the first step)";
    bool scriptFailed = false;
    std::istringstream lines(run.output);
    for (std::string text; std::getline(lines, text);) {
      const std::string stepTag = "[InputScript] step \"";
      if (text.rfind(stepTag, 0) == 0) {
        stepName = text.substr(stepTag.size(), text.size() - stepTag.size() - 1);
        for (size_t i = 0; i < steps_.size(); ++i)
          if (steps_[i].name == stepName) step = i;
      }
      const size_t scriptError = text.find("[InputScript] input script line ");
      if (scriptError != std::string::npos) {
        scriptFailed = true;
        const size_t what = text.find(": ", scriptError);
        failures.emplace_back(step, what == std::string::npos ? text : text.substr(what + 2));
      } else if (text.rfind("warning: ", 0) == 0 || text.rfind("error: ", 0) == 0 ||
                 text.rfind("exception: ", 0) == 0) {
        failures.emplace_back(step, "step \"" + stepName + "\" logged: " + text);
      }
    }
    if (run.status != 0 && !scriptFailed)
      failures.emplace_back(step,
                            "the program " + Ending(run.status) + " during step \"" + stepName + "\"\n" + run.output);
    // Each step's screen, as far as the script got.
    for (size_t i = 0; i < steps_.size(); ++i) {
      if (!steps_[i].check) continue;
      const auto text = engine::FileStorage::ReadAllText(DumpFile(i));
      if (!text) {
        if (!scriptFailed && run.status == 0) failures.emplace_back(i, "step \"" + steps_[i].name + "\" left no dump");
        break;  // the script stopped here
      }
      const Dump dump(nlohmann::json::parse(*text, nullptr, false));
      Problems problems;
      steps_[i].check(dump, problems);
      for (const std::string& problem : problems.lines)
        failures.emplace_back(i, "step \"" + steps_[i].name + "\" failed " + dump.Where() + ": " + problem);
    }
    std::stable_sort(failures.begin(), failures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& failure : failures) ADD_FAILURE() << name_ << ": " << failure.second;
  }

 private:
  std::string DumpFile(size_t step) const { return folder_ + "/" + key_ + "-" + std::to_string(step) + ".json"; }

  std::string folder_;
  std::string key_;
  std::string name_;
  std::vector<Step> steps_;
};

// The commands that draw every line of the level's solution.
std::vector<std::string> Solve(LevelData& level) {
  std::vector<std::string> commands;
  for (const auto& line : level.LinePositions()) commands.push_back(DrawCommand(line));
  return commands;
}

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST(NewPlayerEndToEnd, TheFirstTenMinutesAndARestartThatFindsThemAll) {
  const auto catalogue = engine::FileStorage::ReadAllText(kContent + "catalogue.json");
  ASSERT_TRUE(catalogue);
  const nlohmann::json pack = nlohmann::json::parse(*catalogue)["bundles"][0]["packs"][0];
  const int packSize = static_cast<int>(pack["levelFiles"].size());
  std::vector<std::shared_ptr<LevelData>> levels;
  for (int i = 0; i < kFirstLevels; ++i) {
    levels.push_back(FirstPackLevel(i));
    ASSERT_TRUE(levels.back()) << "level " << i << " of the first pack";
  }
  // The label the shipped next button starts with (it offers a bonus level).
  const std::string bonusLabel = GameContent::ParseNextButtonLabel(
      engine::FileStorage::ReadAllText(std::string(PATHGRID_SOURCE_DIR) + "/" + GameContent::kLevelCompleteFile)
          .value_or(""),
      nullptr);
  ASSERT_NE(bonusLabel, GameManager::kNextLevelLabel);
  auto header = [&](int level) { return "LEVEL " + std::to_string(level) + "/" + std::to_string(packSize); };
  auto lines = [&](int level, int joined) {
    return std::to_string(joined) + "/" +
           std::to_string(levels[static_cast<size_t>(level - 1)]->LinePositions().size());
  };

  engine::testing::TempFolder dir;
  const std::string data = dir.path() + "/data";
  ServerProcess server;
  const std::string serverError =
      server.Start(dir.path(), {"--store", "sqlite:" + dir.path() + "/leaderboard.db", "--secret-file",
                                dir.path() + "/secret", "--signin-limit", "0"});
  ASSERT_EQ(serverError, "");
  // Adverts fill, and a rewarded one can be closed after a second. The consent notice is not
  // answered by the environment: the player answers it.
  std::filesystem::create_directories(data);
  ASSERT_TRUE(engine::FileStorage::WriteAllText(data + "/services.json", R"({"ads": {"rewardedSeconds": 1}})"));
  const std::string game = "timeout -k 10 " + std::to_string(kRunLimitSeconds) +
                           " env -u PATHGRID_CONSENT SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "
                           "SDL_AUDIODRIVER=dummy " +
                           kProgram + " --headless --window 540x960 --ads-fill 1 --backend http://127.0.0.1:" +
                           std::to_string(server.port()) + " --data-dir " + data;

  // ---- The first start --------------------------------------------------------------------
  std::string guestName;
  Session first(dir.path(), "first", "first start");
  first.Add({"answer the consent notice",
             {"wait-for consentNotice", "tap consentAcceptButton", "wait-for playButton"},
             [](const Dump& d, Problems& p) {
               p.Expect(d.Screen() == "main", "the game opens on the main screen");
               p.Expect(!d.Shows("consentNotice"), "the notice is gone once answered");
             }});
  first.Add(
      {"open the first pack",
       {"tap playButton", "wait-for PackListItem", "tap PackListItem#0", "wait-for LevelListItem"},
       [](const Dump& d, Problems& p) { p.Expect(d.Screen() == "pack_levels", "the pack's level list is shown"); }});
  first.Add({"solve level 1",
             Then({"tap LevelListItem#0", "wait-for Board"}, Then(Solve(*levels[0]), {"wait-for level_complete"})),
             [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "headerText", header(1));
               p.ExpectText(d, "starInfoText", "You earned +1 star!");
               p.ExpectText(d, "starAmountText", "1");
               const std::vector<std::string> labels = d.Texts("Label");
               p.Expect(std::find(labels.begin(), labels.end(), bonusLabel) != labels.end(),
                        "the next button reads \"" + bonusLabel + "\"");
             }});
  // The shipped next button offers a bonus level; its skip leads on to the pack's next level,
  // whose start (the second since the popup) offers a free hint for a video.
  first.Add({"play a bonus level", {"tap nextButton", "wait-for skipLevelButton"}, [](const Dump& d, Problems& p) {
               p.Expect(d.Screen() == "game" && d.Popups().empty(), "the bonus level is on the board");
               p.ExpectText(d, "headerText", "Bonus Level");
             }});
  first.Add({"skip the bonus level", {"tap skipLevelButton", "wait-for free_hint"}, [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "headerText", header(2));
               p.Expect(!d.Shows("skipLevelButton"), "no skip button on a pack's level");
               p.ExpectText(d, "hintAmountText", "5");
             }});
  first.Add({"buy a hint by a rewarded advert",
             {"tap watchVideoButton", "wait-for advertCloseButton", "tap advertCloseButton",
              "wait-for reward_ad_granted", "pause 0.5"},
             [](const Dump& d, Problems& p) {
               p.Expect(!d.Shows("advertOverlay"), "the advert is closed");
               p.ExpectText(d, "hintAmountText", "6");
             }});
  first.Add(
      {"use a hint", {"tap okButton", "pause 0.3", "tap hintButton", "pause 0.5"}, [&](const Dump& d, Problems& p) {
         p.Expect(d.Popups().empty(), "no popup over the board");
         p.ExpectText(d, "hintAmountText", "5");
         // The board's counters read moves, lines and fill, in that order.
         p.Expect(d.Texts("Value").size() > 1 && d.Texts("Value")[1] == lines(2, 1),
                  "the hint joins one line: " + lines(2, 1));
       }});
  first.Add({"solve level 2", Then(Solve(*levels[1]), {"wait-for level_complete"}),
             [](const Dump& d, Problems& p) { p.ExpectText(d, "starAmountText", "2"); }});
  // From now on the button advances: skipping set its label for the rest of the run.
  first.Add(
      {"solve level 3",
       Then({"tap nextButton", "wait-for Board", "pause 0.3"}, Then(Solve(*levels[2]), {"wait-for level_complete"})),
       [&](const Dump& d, Problems& p) {
         p.ExpectText(d, "headerText", header(3));
         p.ExpectText(d, "starAmountText", "3");
         // Three stars would allow an interstitial, but the rewarded advert just watched
         // starts its cooldown again.
         p.Expect(!d.Shows("advertOverlay"), "no interstitial right after a rewarded advert");
       }});
  // The fourth level of a pack asks once for a rating.
  first.Add({"solve level 4", Then({"tap nextButton", "pause 0.5"}, Then(Solve(*levels[3]), {"wait-for rate_us"})),
             [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "headerText", header(4));
               p.Expect(d.HasPopup("level_complete"), "the rating prompt comes over the level-complete popup");
             }});
  first.Add({"solve level 5",
             Then({"tap laterButton", "pause 0.3", "tap nextButton", "pause 0.5"},
                  Then(Solve(*levels[4]), {"wait-for level_complete"})),
             [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "headerText", header(5));
               p.ExpectText(d, "starAmountText", "5");
             }});
  first.Add({"back to the level list",
             {"tap levelsButton", "wait-for pack_levels", "pause 0.5"},
             [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "packNameText",
                            pack["packName"].get<std::string>() + " (" + std::to_string(kFirstLevels) + "/" +
                                std::to_string(packSize) + ")");
               p.Expect(d.Count("starIcon") == kFirstLevels,
                        std::to_string(d.Count("starIcon")) + " levels show a star");
             }});
  first.Add({"change the settings",
             {"key back", "wait-for bundles", "key back", "wait-for main", "tap settingsButton", "wait-for settings",
              "tap musicRow", "tap colorLabelsRow", "pause 0.5"},
             [](const Dump& d, Problems& p) {
               p.Expect(!d.SwitchOn("musicToggle"), "music is off");
               p.Expect(d.SwitchOn("soundToggle"), "sound effects stay on");
               p.Expect(d.SwitchOn("colorLabelsToggle"), "colour labels are on");
             }});
  // Five stars buy the rug; the home screen's video for stars waits two minutes after the last
  // rewarded advert.
  first.Add({"buy a room task",
             {"tap doneButton", "wait-for main", "tap homeTab", "wait-for addFurnitureButton",
              "tap addFurnitureButton#0", "wait-for living-rug"},
             [](const Dump& d, Problems& p) {
               p.ExpectText(d, "starCurrencyText", "0");
               p.ExpectText(d, "progressPercentText", "12%");
               p.Expect(!d.Shows("rewardedAdsButton"), "no video for stars within two minutes of the last");
             }});
  first.Add({"open the challenge",
             {"tap bundlesTab", "wait-for main", "tap mainChallengeButton", "wait-text No data at this time."},
             [&](const Dump& d, Problems& p) {
               guestName = d.Text("nameText");
               p.Expect(guestName.rfind("Guest_", 0) == 0, "a guest name, not \"" + guestName + "\"");
               p.ExpectText(d, "todayBest", "-");
             }});
  // A scripted player cannot read the random levels of a run: the clock runs out on the first.
  first.Add({"play the challenge until the time is up",
             {"tap startChallengeButton", "wait-for Board", "pause 302", "wait-for submitScoreButton"},
             [](const Dump& d, Problems& p) {
               p.Expect(d.HasPopup("time_up"), "the time-up popup");
               p.ExpectText(d, "challengeTimerText", "00:00");
               p.ExpectText(d, "scoreText", "0");
               p.Expect(d.Shows("colorLabel"), "the challenge board carries colour labels");
               p.Expect(d.Shows("watchAdsButton"), "thirty more seconds are offered for a video");
             }});
  first.Add({"watch a video for thirty more seconds",
             {"tap watchAdsButton", "wait-for advertCloseButton", "tap advertCloseButton", "pause 1"},
             [](const Dump& d, Problems& p) {
               p.Expect(d.Screen() == "game" && d.Popups().empty(), "the run goes on");
               const std::string clock = d.Text("challengeTimerText");
               p.Expect(clock >= "00:20" && clock <= "00:30", "the clock reads " + clock + ", not about 00:29");
             }});
  first.Add({"let the extra time run out", {"pause 30", "wait-for submitScoreButton"}, [](const Dump& d, Problems& p) {
               p.ExpectText(d, "challengeTimerText", "00:00");
               p.Expect(!d.Shows("watchAdsButton"), "the extra time is offered once a run");
             }});
  first.Add(
      {"submit the score",
       {"tap submitScoreButton", "wait-for LeaderboardItem", "tap dailyTab", "pause 0.5", "wait-for LeaderboardItem"},
       [&](const Dump& d, Problems& p) {
         p.Expect(d.Screen() == "challenge", "the leaderboard follows the submission");
         p.ExpectText(d, "rankNameText", "1." + guestName);
         p.ExpectText(d, "scoreText", "0");
         p.ExpectText(d, "todayBest", "0");
       }});
  first.Play(game);
  if (HasFailure()) return;  // the restart builds on all of it

  // ---- The restart ------------------------------------------------------------------------
  Session again(dir.path(), "restart", "restart");
  again.Add({"open the game again", {"wait-for playButton", "pause 1"}, [](const Dump& d, Problems& p) {
               p.Expect(!d.Shows("consentNotice"), "the consent answer is kept");
               p.ExpectText(d, "starAmountText", "5");
             }});
  again.Add({"look at the settings",
             {"tap settingsButton", "wait-for settings", "pause 0.5"},
             [](const Dump& d, Problems& p) {
               p.Expect(!d.SwitchOn("musicToggle"), "music stays off");
               p.Expect(d.SwitchOn("colorLabelsToggle"), "colour labels stay on");
             }});
  again.Add({"look at the pack",
             {"tap doneButton", "wait-for main", "tap playButton", "wait-for PackListItem"},
             [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "progressText", std::to_string(kFirstLevels) + " / " + std::to_string(packSize));
             }});
  again.Add(
      {"look at the level list", {"tap PackListItem#0", "wait-for LevelListItem"}, [&](const Dump& d, Problems& p) {
         // A star on every solved level, the next one open, the rest locked.
         p.Expect(d.Count("starIcon") == kFirstLevels, std::to_string(d.Count("starIcon")) + " levels show a star");
         p.Expect(d.Count("playIcon") == 1, std::to_string(d.Count("playIcon")) + " levels are open to play");
       }});
  again.Add({"open the next level",
             {"tap LevelListItem#" + std::to_string(kFirstLevels), "wait-for Board", "pause 0.5"},
             [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "headerText", header(kFirstLevels + 1));
               p.ExpectText(d, "hintAmountText", "5");
               p.Expect(d.Shows("colorLabel"), "the dots carry their letters");
             }});
  again.Add({"look at the room",
             {"key back", "wait-for pack_levels", "key back", "wait-for bundles", "key back", "wait-for main",
              "tap homeTab", "wait-for living-rug"},
             [](const Dump& d, Problems& p) {
               p.ExpectText(d, "starCurrencyText", "0");
               p.ExpectText(d, "progressPercentText", "12%");
             }});
  again.Add({"look at the leaderboard",
             {"tap bundlesTab", "wait-for main", "tap mainChallengeButton", "wait-for LeaderboardItem", "tap dailyTab",
              "pause 0.5", "wait-for LeaderboardItem"},
             [&](const Dump& d, Problems& p) {
               p.ExpectText(d, "nameText", guestName);
               p.ExpectText(d, "rankNameText", "1." + guestName);
               p.ExpectText(d, "scoreText", "0");
               p.ExpectText(d, "todayBest", "0");
             }});
  again.Play(game);

  // The save file and the preferences, as the restart left them.
  const auto saveText = engine::FileStorage::ReadAllText(data + "/save.json");
  ASSERT_TRUE(saveText);
  const nlohmann::json save = nlohmann::json::parse(*saveText, nullptr, false);
  const nlohmann::json& progress = save["game"];
  EXPECT_EQ(progress["star_amount"], kFirstLevels) << *saveText;
  EXPECT_EQ(progress["star_currency"], 0) << *saveText;
  EXPECT_EQ(progress["hint_amount"], 5) << *saveText;
  EXPECT_EQ(progress["last_completed"].dump(), R"([{"last_completed_level":)" + std::to_string(kFirstLevels - 1) +
                                                   R"(,"pack_id":")" + pack["packId"].get<std::string>() + "\"}]")
      << *saveText;
  EXPECT_EQ(progress["home_progress"].dump(), R"([{"pack_id":"living","progress":"0"}])") << *saveText;
  EXPECT_EQ(save["sound_manager"]["is_music_on"], false) << *saveText;
  const auto prefs = engine::FileStorage::ReadAllText(data + "/prefs.json");
  ASSERT_TRUE(prefs);
  const nlohmann::json kept = nlohmann::json::parse(*prefs, nullptr, false);
  EXPECT_EQ(kept["colorLabels"], 1) << *prefs;
  EXPECT_EQ(kept["isRate"], 1) << *prefs;
  // The services heard of the rewarded video and of the fifth level (the player consented).
  const auto attribution = engine::FileStorage::ReadAllText(data + "/attribution.jsonl").value_or("");
  EXPECT_NE(attribution.find("\"watched_rewarded_video\""), std::string::npos);
  EXPECT_NE(attribution.find("\"Level5_achieve\""), std::string::npos);
}

}  // namespace
}  // namespace lumo::test
