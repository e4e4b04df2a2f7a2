// CPU an idle game costs: the real program in a real window (a private Xvfb display), left
// alone on a screen for ten seconds once it has settled, its CPU time read from /proc (the
// whole process and its main thread, and the X server's), with the main thread's wakes a
// second (voluntary context switches). Screens: the main menu, a 15 x 15 board in play, the
// bundles (a new player's hand keeps moving there), a level list, the home screen, the
// settings popup, and a challenge run whose clock ticks every second.
// Run on one core: taskset -c N build/default/bench/bench_idle (needs Xvfb)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "WindowRun.h"

namespace {

using namespace lumo::bench;

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";
const std::string kLevel = std::string(PATHGRID_SOURCE_DIR) + "/tests/scene/levels/window-15x15.txt";
constexpr double kSettleSeconds = 4.0;
constexpr double kIdleSeconds = 10.0;

const std::string kPlayed = std::string(PATHGRID_SOURCE_DIR) + "/tests/screens/shots/half-finished-save.json";
const std::string kHalfRoom = std::string(PATHGRID_SOURCE_DIR) + "/tests/home/program/half.json";

struct Case {
  std::vector<std::string> options;  // after the data folder
  std::string script;                // how the player got there, if not at once
  std::string save;                  // a played save: no hand showing a new player the way
};

void BM_IdleCpu(benchmark::State& state, Case what) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pathgrid-idle-" + std::to_string(getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    if (!what.save.empty()) std::filesystem::copy_file(what.save, dir / "data" / "save.json");
    PrivateDisplay display;
    if (display.name().empty()) return state.SkipWithError("Xvfb did not start");
    std::vector<std::string> args = {kProgram, "--data-dir", (dir / "data").string()};
    args.insert(args.end(), what.options.begin(), what.options.end());
    if (!what.script.empty()) {
      std::ofstream(dir / "script.txt") << what.script;
      args.insert(args.end(), {"--input-script", (dir / "script.txt").string()});
    }
    WindowRun game(display.name(), args);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    if (!game.alive()) return state.SkipWithError("the program ended before it settled");
    const std::string process = game.procPath();
    const std::string mainThread = process + "/task/" + std::to_string(game.pid());
    const std::string server = "/proc/" + std::to_string(display.pid());
    const double cpu0 = CpuSecondsOf(process), main0 = CpuSecondsOf(mainThread), x0 = CpuSecondsOf(server);
    const long switches0 = StatusField(game.pid(), "voluntary_ctxt_switches");
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = CpuSecondsOf(process) - cpu0, main = CpuSecondsOf(mainThread) - main0;
    const double x = CpuSecondsOf(server) - x0;
    const long switches = StatusField(game.pid(), "voluntary_ctxt_switches") - switches0;
    long rss = 0;
    if (!game.Stop(&rss)) return state.SkipWithError("the program did not close cleanly");
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["main_thread_percent"] = 100.0 * main / wall;
    state.counters["xvfb_percent"] = 100.0 * x / wall;
    state.counters["wakes_per_s"] = static_cast<double>(switches) / wall;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_IdleCpu, main_menu, Case{{}, "", ""})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, game_15x15, Case{{"--level", kLevel}, "", ""})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, bundles, Case{{}, "0.5 tap playButton\n", ""})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, bundles_played, Case{{}, "0.5 tap playButton\n", kPlayed})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, level_list_played, Case{{}, "0.5 tap playButton\n1.5 tap PackListItem#0\n", kPlayed})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, home_played, Case{{}, "0.5 tap homeTab\n", kHalfRoom})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, settings_popup, Case{{}, "0.5 tap settingsButton\n", ""})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleCpu, challenge_clock,
                  Case{{"--backend", "http://127.0.0.1:9"},
                       "0.5 tap mainChallengeButton\n2.5 tap startChallengeButton\n",
                       ""})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
