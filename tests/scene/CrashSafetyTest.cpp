// The real game killed in the middle of scripted play: SIGKILL at random moments must leave a
// whole save no older than a second of play, SIGTERM, SIGHUP and closing the window none older
// than the last frame. PATHGRID_CRASH_KILLS sets the number of kills (200 by default, and a
// tenth as many signals), PATHGRID_CRASH_SEED replays the moments of a failing run.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ShippedLevels.h"
#include "engine/core/Json.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/Shell.h"
#include "engine/testing/TempFolder.h"

extern char** environ;

namespace lumo::test {
namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";
const std::string kContent = std::string(PATHGRID_SOURCE_DIR) + "/content/";
constexpr double kAllowedLoss = 1.0;  // seconds of play a kill may cost
// Kill moments fall in this share of an uninterrupted run's time (its end is the exit's save).
constexpr double kSpanOfWholeRun = 0.9;

using engine::testing::Shell;
using engine::testing::ShellRun;

// The hash the game's trace gives its texts (64-bit FNV-1a, hex).
std::string Fnv(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

// What the game's trace (PATHGRID_SAVE_TRACE) says of one run.
struct Trace {
  struct Noted {
    double time;
    std::string hash;
  };
  double lastFrame = 0.0;
  std::string story;                // the lines other than frames, for a failure's message
  std::vector<Noted> saves, prefs;  // each text the files would hold, from when it held
  int writes = 0, wrote = 0;

  static Trace Read(const std::string& path) {
    Trace trace;
    std::istringstream lines(engine::FileStorage::ReadAllText(path).value_or(""));
    std::string line;
    // A line cut off by the kill has no line end: std::getline still gives it, so only lines
    // of the full form count.
    while (std::getline(lines, line)) {
      if (lines.eof()) break;
      char what[8] = {};
      double time = 0.0;
      char hash[17] = {};
      const int n = std::sscanf(line.c_str(), "%7s %lf %16s", what, &time, hash);
      const std::string kind = what;
      if (n >= 2 && kind == "frame") trace.lastFrame = time;
      if (n == 3 && kind != "frame") trace.story += line + "\n";
      if (n == 3 && kind == "save") trace.saves.push_back({time, hash});
      if (n == 3 && kind == "prefs") trace.prefs.push_back({time, hash});
      if (n == 3 && kind == "write") ++trace.writes;
      if (n == 3 && kind == "wrote") ++trace.wrote;
    }
    return trace;
  }
};

// Empty when the file on disk (missing: the text of the start) is one the game held no
// earlier than `notBefore` seconds of play; otherwise what is wrong.
std::string CheckNoOlderThan(const std::vector<Trace::Noted>& noted, const std::optional<std::string>& disk,
                             double notBefore) {
  if (noted.empty()) return disk ? "a file, though the game was killed before its first frame" : "";
  // The text that held at `notBefore`: the disk must hold it or a later one.
  size_t oldest = 0;
  for (size_t i = 0; i < noted.size(); ++i)
    if (noted[i].time < notBefore) oldest = i;
  if (!disk)
    return oldest == 0 ? "" : "no file, though the text of " + std::to_string(noted[oldest].time) + " s was due";
  const std::string hash = Fnv(*disk);
  for (size_t i = noted.size(); i-- > oldest;)
    if (noted[i].hash == hash) return "";
  for (size_t i = 0; i < oldest; ++i)
    if (noted[i].hash == hash)
      return "the file holds the text of " + std::to_string(noted[i].time) + " s; due was that of " +
             std::to_string(noted[oldest].time) + " s";
  return "the file holds a text the game never had (torn?)";
}

// A player's first minute, by names and cells: settings switched, six levels solved through
// the level-complete popup, a bonus level skipped, a line undone, a hint, a reset, the
// free-hint popup declined, the rating prompt put off.
std::string LongScript(int levels) {
  std::ostringstream script;
  double t = 0.5;
  auto at = [&](double after, const std::string& command) {
    t += after;
    script << t << ' ' << command << '\n';
  };
  at(0.0, "tap settingsButton");
  at(0.8, "tap colorLabelsRow");
  at(0.4, "tap musicRow");
  at(0.4, "tap doneButton");
  at(0.6, "tap playButton");
  at(0.7, "tap PackListItem#0");
  at(0.7, "tap LevelListItem#0");
  for (int level = 0; level < levels; ++level) {
    const std::shared_ptr<pathgrid::LevelData> shipped = FirstPackLevel(level);
    const pathgrid::LevelData::LinePositionList lines =
        shipped ? shipped->LinePositions() : pathgrid::LevelData::LinePositionList();
    t += 0.7;
    if (level == 1) at(0.4, "tap hintButton");
    if (level == 2 && !lines.empty() && lines[0].size() >= 2) at(0.4, DrawCommand({lines[0][0], lines[0][1]}));
    if (level == 2) at(0.3, "tap undoButton");
    if (level == 3) {
      at(0.3, "tap resetButton");
      at(0.8, "tap noThanksButton");
    }
    for (const auto& line : lines) at(0.4, DrawCommand(line));
    // The fourth solved level asks once for a rating, over the level-complete popup.
    if (level == 3) at(2.2, "tap laterButton");
    at(level == 3 ? 0.8 : 2.2, "tap nextButton");
    // The first one leads to a bonus level: it is skipped, and the starts count as the resets
    // that offer a free hint, which is declined.
    if (level == 0) {
      at(0.8, "tap skipLevelButton");
      at(0.8, "tap noThanksButton");
    }
  }
  at(1.0, "quit");
  return script.str();
}

// Starts `command` through the shell (exec'd, so the pid is the game's).
pid_t Start(const std::string& command) {
  const std::string shell = "exec " + command;
  const char* argv[] = {"sh", "-c", shell.c_str(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

// Runs `command`, sends it `signal` after `delay` seconds, and gives its wait status.
int SignalAfter(const std::string& command, int signal, double delay) {
  const pid_t pid = Start(command);
  if (pid <= 0) return -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(delay));
  kill(pid, signal);
  return Wait(pid);
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& part) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().find(part) != std::string::npos) names.push_back(it->path().filename());
  return names;
}

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

class CrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::FileStorage::Exists(kContent + "catalogue.json")) GTEST_SKIP() << "no catalogue shipped yet";
    ASSERT_TRUE(engine::FileStorage::WriteAllText(dir_ / "play.txt", LongScript(6)));
    ASSERT_TRUE(engine::FileStorage::WriteAllText(dir_ / "quit.txt", "0 quit\n"));
  }

  std::string PlayCommand(const std::string& data) const {
    return "env SDL_AUDIODRIVER=dummy PATHGRID_SAVE_TRACE=" + data + ".trace " + kProgram + " --headless --data-dir " +
           data + " --input-script " + dir_ / "play.txt" + " >" + data + ".log 2>&1";
  }

  // The next start: it must load what the kill left without a word of damage, clear away
  // what a cut-off write left, move nothing aside, and write back exactly what it loaded.
  void ExpectNextStartLoadsItWhole(const std::string& data) {
    const std::optional<std::string> before = engine::FileStorage::ReadAllText(data + "/save.json");
    if (before) {
      const engine::Json save = engine::Json::Parse(*before);
      ASSERT_TRUE(save.IsObject()) << *before;
      for (const char* section : {"game", "sound_manager"})
        EXPECT_TRUE(save[section].IsObject()) << section << " in " << *before;
    }
    const ShellRun next = Shell("SDL_AUDIODRIVER=dummy " + kProgram + " --headless --data-dir " + data +
                                " --input-script " + dir_ / "quit.txt");
    EXPECT_EQ(next.status, 0) << next.output;
    for (const char* word : {"warning", "error"}) EXPECT_EQ(next.output.find(word), std::string::npos) << next.output;
    EXPECT_EQ(FilesIn(data, ".tmp-"), std::vector<std::string>()) << "a cut-off write's temporary file was left";
    EXPECT_EQ(FilesIn(data, ".corrupt").size() + FilesIn(data, ".damaged-").size(), 0u) << "a file was moved aside";
    if (before) EXPECT_EQ(engine::FileStorage::ReadAllText(data + "/save.json"), before) << "the start lost a part";
  }

  // No save file: the kill left what a start from nothing has, only if that is the text the
  // run held first (the next start wrote it at its exit).
  static void ExpectNoFileMeansTheFirstText(const std::string& data, const Trace& trace, bool fileWasThere) {
    if (fileWasThere || trace.saves.empty()) return;
    EXPECT_EQ(Fnv(engine::FileStorage::ReadAllText(data + "/save.json").value_or("")), trace.saves.front().hash)
        << "the save was missing, but the run had changed it before its first frame\n"
        << trace.story;
  }

  // How long a whole uninterrupted run takes here, and that it plays what it should.
  double MeasureWholeRun() {
    const std::string data = dir_ / "whole";
    const auto start = std::chrono::steady_clock::now();
    const int status = Wait(Start(PlayCommand(data)));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string log = engine::FileStorage::ReadAllText(data + ".log").value_or("");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    int completed = 0;
    for (size_t at = log.find("Level completed"); at != std::string::npos; at = log.find("Level completed", at + 1))
      ++completed;
    // At least: a line redrawn on a solved board before its popup completes it again.
    EXPECT_GE(completed, 6) << log;
    return seconds;
  }

  engine::testing::TempFolder dir_;
};

TEST_F(CrashSafety, KillAtRandomMomentsLeavesAWholeSaveAtMostASecondOld) {
  const double whole = MeasureWholeRun();
  ASSERT_FALSE(HasFailure());
  const int kills = EnvInt("PATHGRID_CRASH_KILLS", 200);
  const unsigned seed = static_cast<unsigned>(EnvInt("PATHGRID_CRASH_SEED", static_cast<int>(std::random_device{}())));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0.0, whole * kSpanOfWholeRun);
  int duringWrite = 0, leftTemporary = 0, ranToEnd = 0;
  // Two games at a time, each in its own data folder: the kills take half as long.
  constexpr int kLanes = 2;
  for (int first = 0; first < kills && !HasFailure(); first += kLanes) {
    const int count = std::min(kLanes, kills - first);
    double delays[kLanes] = {};
    int statuses[kLanes] = {};
    for (int lane = 0; lane < count; ++lane) delays[lane] = moment(random);
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < count; ++lane)
      lanes.emplace_back([&, lane] {
        statuses[lane] =
            SignalAfter(PlayCommand(dir_ / ("kill" + std::to_string(first + lane))), SIGKILL, delays[lane]);
      });
    for (std::thread& lane : lanes) lane.join();
    for (int lane = 0; lane < count; ++lane) {
      const int n = first + lane;
      SCOPED_TRACE("kill " + std::to_string(n) + " after " + std::to_string(delays[lane]) +
                   " s; replay with PATHGRID_CRASH_SEED=" + std::to_string(seed) +
                   " PATHGRID_CRASH_KILLS=" + std::to_string(n + 1));
      const std::string data = dir_ / ("kill" + std::to_string(n));
      if (!WIFSIGNALED(statuses[lane])) ++ranToEnd;
      const Trace trace = Trace::Read(data + ".trace");
      if (trace.writes > trace.wrote) ++duringWrite;
      if (!FilesIn(data, ".tmp-").empty()) ++leftTemporary;
      const double notBefore = trace.lastFrame - kAllowedLoss;
      const bool saved = engine::FileStorage::Exists(data + "/save.json");
      EXPECT_EQ(CheckNoOlderThan(trace.saves, engine::FileStorage::ReadAllText(data + "/save.json"), notBefore), "")
          << "save.json, killed at " << trace.lastFrame << " s of play, after\n"
          << trace.story;
      EXPECT_EQ(CheckNoOlderThan(trace.prefs, engine::FileStorage::ReadAllText(data + "/prefs.json"), notBefore), "")
          << "prefs.json, killed at " << trace.lastFrame << " s of play, after\n"
          << trace.story;
      ExpectNextStartLoadsItWhole(data);
      ExpectNoFileMeansTheFirstText(data, trace, saved);
      if (!HasFailure()) std::filesystem::remove_all(data);
    }
  }
  std::cout << "[CrashSafety] " << kills << " kills with SIGKILL (seed " << seed << "): " << duringWrite
            << " while the save was written (" << leftTemporary << " left a temporary file), " << ranToEnd
            << " after the script had ended\n";
  RecordProperty("kills", kills);
  RecordProperty("killsDuringWrite", duringWrite);
}

// SIGTERM (a supervisor) and SIGHUP (the terminal closed) end the game as a quit does: the
// save holds what the last frame held.
TEST_F(CrashSafety, TermAndHangUpSignalsLoseNothing) {
  const double whole = MeasureWholeRun();
  ASSERT_FALSE(HasFailure());
  const unsigned seed = static_cast<unsigned>(EnvInt("PATHGRID_CRASH_SEED", static_cast<int>(std::random_device{}())));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0.0, whole * kSpanOfWholeRun);
  // One stop for every ten kills (20 in the test command), at least four.
  const int stops = std::max(4, EnvInt("PATHGRID_CRASH_KILLS", 200) / 10);
  for (int stop = 0; stop < stops && !HasFailure(); ++stop) {
    const int sig = stop % 2 == 0 ? SIGTERM : SIGHUP;
    const double delay = moment(random);
    SCOPED_TRACE(std::string(sig == SIGTERM ? "SIGTERM" : "SIGHUP") + " after " + std::to_string(delay) +
                 " s; replay with PATHGRID_CRASH_SEED=" + std::to_string(seed));
    const std::string data = dir_ / ("stop" + std::to_string(stop));
    const int status = SignalAfter(PlayCommand(data), sig, delay);
    const Trace trace = Trace::Read(data + ".trace");
    // Before its first frame the game has not yet taken the signal over, nor played anything.
    const bool beforeHandlers = WIFSIGNALED(status) && WTERMSIG(status) == sig && trace.lastFrame == 0.0;
    EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) || beforeHandlers)
        << status << engine::FileStorage::ReadAllText(data + ".log").value_or("");
    // Nothing older than the very end: the last text noted (at the exit's write) is on disk.
    const double end = trace.saves.empty() ? 0.0 : trace.saves.back().time;
    EXPECT_EQ(CheckNoOlderThan(trace.saves, engine::FileStorage::ReadAllText(data + "/save.json"), end + 1e-6), "");
    const double prefsEnd = trace.prefs.empty() ? 0.0 : trace.prefs.back().time;
    EXPECT_EQ(CheckNoOlderThan(trace.prefs, engine::FileStorage::ReadAllText(data + "/prefs.json"), prefsEnd + 1e-6),
              "");
    ExpectNextStartLoadsItWhole(data);
  }
}

// A real window under Xvfb, played by the same script on the real clock: closing it (as its
// close button does), SIGTERM and SIGHUP (the terminal it was started from closed) each end
// the game with the save holding what the last frame held.
TEST_F(CrashSafety, ClosingTheWindowAndStopSignalsToItLoseNothing) {
  if (Shell("command -v xvfb-run && command -v xdotool").status != 0) GTEST_SKIP() << "needs xvfb-run and xdotool";
  const unsigned seed = static_cast<unsigned>(EnvInt("PATHGRID_CRASH_SEED", static_cast<int>(std::random_device{}())));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0.5, 8.0);  // within the settings and the first levels
  struct Stop {
    const char* how;
    std::string command;  // in the session, with $pid and $win
  } stops[] = {
      {"close", std::string(PATHGRID_BINARY_DIR) + "/pathgrid-close-window $win"},
      {"close", std::string(PATHGRID_BINARY_DIR) + "/pathgrid-close-window $win"},
      {"SIGTERM", "kill -TERM $pid"},
      {"SIGHUP", "kill -HUP $pid"},
  };
  std::ostringstream session;
  std::vector<double> delays;
  for (size_t i = 0; i < std::size(stops); ++i) {
    delays.push_back(moment(random));
    const std::string data = dir_ / ("window" + std::to_string(i));
    session << "LSAN_OPTIONS=suppressions=" << PATHGRID_SOURCE_DIR << "/tests/scene/lsan-system.supp "
            << "SDL_AUDIODRIVER=dummy PATHGRID_SAVE_TRACE=" << data << ".trace " << kProgram << " --data-dir " << data
            << " --input-script " << dir_ / "play.txt"
            << " >" << data << ".log 2>&1 &\n"
            << "pid=$!\n"
            << "win=$(xdotool search --sync --pid $pid --name Pathgrid | head -n 1)\n"
            << "sleep " << delays.back() << "\n"
            << stops[i].command << "\n"
            << "wait $pid; echo \"" << i << " status $?\"\n";
  }
  ASSERT_TRUE(engine::FileStorage::WriteAllText(dir_ / "session.sh", session.str()));
  const ShellRun run = Shell("env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER xvfb-run -a -s '-screen 0 1280x1024x24' sh " +
                             dir_ / "session.sh");
  ASSERT_EQ(run.status, 0) << run.output;
  for (size_t i = 0; i < std::size(stops); ++i) {
    SCOPED_TRACE(std::string(stops[i].how) + " after " + std::to_string(delays[i]) +
                 " s; replay with PATHGRID_CRASH_SEED=" + std::to_string(seed));
    const std::string data = dir_ / ("window" + std::to_string(i));
    const std::string log = engine::FileStorage::ReadAllText(data + ".log").value_or("");
    EXPECT_NE(run.output.find(std::to_string(i) + " status 0"), std::string::npos) << run.output << log;
    const Trace trace = Trace::Read(data + ".trace");
    EXPECT_GT(trace.lastFrame, 0.0) << "the window ran\n" << log;
    const double end = trace.saves.empty() ? 0.0 : trace.saves.back().time;
    EXPECT_EQ(CheckNoOlderThan(trace.saves, engine::FileStorage::ReadAllText(data + "/save.json"), end + 1e-6), "")
        << trace.story;
    const double prefsEnd = trace.prefs.empty() ? 0.0 : trace.prefs.back().time;
    EXPECT_EQ(CheckNoOlderThan(trace.prefs, engine::FileStorage::ReadAllText(data + "/prefs.json"), prefsEnd + 1e-6),
              "")
        << trace.story;
    ExpectNextStartLoadsItWhole(data);
  }
}

}  // namespace
}  // namespace lumo::test
