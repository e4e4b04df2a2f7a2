// Resident memory of the game after playing every screen: the real program in a real window
// (a private Xvfb display) plays bench/scripts/every-screen.txt, then rests on the main screen;
// its resident set is sampled from /proc every 20 ms on the way, read once more after a
// second of rest (current), and its peak is the kernel's high-water mark (VmHWM, maxrss).
// Run: build/default/bench/bench_memory (needs Xvfb)
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "WindowRun.h"

namespace {

using namespace lumo::bench;

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";
const std::string kTour = std::string(PATHGRID_SOURCE_DIR) + "/bench/scripts/every-screen.txt";
constexpr double kLongestTourSeconds = 120.0;

void BM_MemoryAfterEveryScreen(benchmark::State& state, std::vector<std::pair<std::string, std::string>> env) {
  const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pathgrid-memory-" + std::to_string(getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::ifstream tourFile(kTour);
    std::string tour((std::istreambuf_iterator<char>(tourFile)), std::istreambuf_iterator<char>());
    if (tour.empty()) return state.SkipWithError("no tour script");
    const std::filesystem::path done = dir / "done.json";
    std::ofstream(dir / "tour.txt") << tour << "25.0 dump " << done.string() << "\n";
    PrivateDisplay display;
    if (display.name().empty()) return state.SkipWithError("Xvfb did not start");
    // The leaderboard is a closed port: the challenge screen opens and says it cannot reach it.
    WindowRun game(display.name(),
                   {kProgram, "--data-dir", (dir / "data").string(), "--window", size, "--backend",
                    "http://127.0.0.1:9", "--input-script", (dir / "tour.txt").string()},
                   env);
    long sampledPeak = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!std::filesystem::exists(done) && game.alive() &&
           std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kLongestTourSeconds)) {
      sampledPeak = std::max(sampledPeak, StatusField(game.pid(), "VmRSS"));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!std::filesystem::exists(done)) return state.SkipWithError("the tour did not reach its end");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long current = StatusField(game.pid(), "VmRSS");
    const long highWater = StatusField(game.pid(), "VmHWM");
    // Private memory against pages of mapped files (program, libraries, fonts), which the
    // system shares with every other process that maps them.
    const long anon = StatusField(game.pid(), "RssAnon"), file = StatusField(game.pid(), "RssFile");
    long maxRss = 0;
    const bool clean = game.Stop(&maxRss);
    if (game.exitStatus() == 2) return state.SkipWithError("a step of the tour was not found (exit status 2)");
    if (!clean) return state.SkipWithError("the program did not close cleanly");
    state.counters["current_MiB"] = static_cast<double>(current) / 1024.0;
    state.counters["anon_MiB"] = static_cast<double>(anon) / 1024.0;
    state.counters["file_MiB"] = static_cast<double>(file) / 1024.0;
    state.counters["peak_MiB"] = static_cast<double>(std::max({highWater, maxRss, sampledPeak})) / 1024.0;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_MemoryAfterEveryScreen, default_renderer, {})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MemoryAfterEveryScreen, software_renderer,
                  {{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
