// Start-up of the whole game scene to its first frame for a seasoned player: the full shipped
// catalogue and a save holding 2,000 completed levels and 200 unfinished ones. Measured three
// ways: the scene built and stepped once inside this process, with and without painting that
// frame on the software renderer (fonts opened, text and pictures made); the game program run
// headless to its first frame as a whole process, with its peak resident memory; and the
// program in a real window (a private Xvfb display) from its start until its first frame of
// "main" has been presented (the next frame writes a file the benchmark waits for).
// Run pinned to one core: taskset -c N build/default/bench/bench_game_startup
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "WindowRun.h"
#include "art/PrebuiltAssets.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderList.h"
#include "engine/testing/Harness.h"
#include "scene/GameScene.h"

namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";
constexpr int kCompleted = 2000;
constexpr int kUnfinished = 200;

// The save of a player who finished the first 2,000 levels in catalogue order and left 200
// of the following ones half drawn.
std::string SeasonedSave() {
  const auto catalogue = engine::FileStorage::ReadAllText(std::string(PATHGRID_SOURCE_DIR) + "/content/catalogue.json");
  const nlohmann::json doc = nlohmann::json::parse(catalogue.value_or("{}"));
  std::ostringstream last, statuses, records;
  int done = 0, left = 0;
  bool firstPack = true, firstRecord = true;
  for (const auto& bundle : doc.value("bundles", nlohmann::json::array())) {
    for (const auto& pack : bundle.value("packs", nlohmann::json::array())) {
      const std::string id = pack.value("packId", "");
      const auto files = pack.value("levelFiles", std::vector<std::string>{});
      std::string joined;
      int furthest = -1;
      for (size_t i = 0; i < files.size(); ++i) {
        if (done < kCompleted) {
          joined += (joined.empty() ? "" : "_") + std::to_string(i) + "_1";
          furthest = static_cast<int>(i);
          ++done;
        } else if (left < kUnfinished) {
          std::string stem = files[i].substr(files[i].find_last_of('/') + 1);
          stem = stem.substr(0, stem.find_last_of('.'));
          records << (firstRecord ? "" : ",") << "{\"placed_line_segments\":[";
          for (int line = 0; line < 8; ++line)
            records << (line ? "," : "") << "[" << line << ",0," << line << ",1," << line << ",2," << line << ",3]";
          records << "],\"num_moves\":12,\"hints\":[2,5],\"id\":\"" << stem << "\"}";
          firstRecord = false;
          ++left;
        }
      }
      if (furthest < 0) continue;
      last << (firstPack ? "" : ",") << "{\"pack_id\":\"" << id << "\",\"last_completed_level\":" << furthest << "}";
      statuses << (firstPack ? "" : ",") << "{\"pack_id\":\"" << id << "\",\"level_statuses\":\"" << joined << "\"}";
      firstPack = false;
    }
  }
  return "{\"sound_manager\":{\"is_music_on\":true,\"is_sound_effects_on\":true,\"is_haptic_on\":true},"
         "\"game\":{\"home_progress\":[],\"num_stars_earned\":[],\"last_completed\":[" +
         last.str() + "],\"level_statuses\":[" + statuses.str() + "],\"level_save_datas\":[" + records.str() +
         "],\"star_amount\":2000,\"star_currency\":1500,\"hint_amount\":9,\"num_levels_till_ad\":-1997}}";
}

// The scene made and stepped to its first frame in this process, from the seasoned save.
void BM_SceneToFirstFrame(benchmark::State& state) {
  const std::string save = SeasonedSave();
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto h = std::make_unique<engine::testing::Harness>();
      engine::FileStorage::WriteAllText(h->dataDir() + "/save.json", save);
      lumo::pathgrid::GameOptions options;
      options.contentRoot = PATHGRID_SOURCE_DIR;
      state.ResumeTiming();
      lumo::pathgrid::GameScene::Build(h->scene(), options);
      h->Step();
      state.PauseTiming();
      h.reset();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same, with the first frame painted as the window paints it.
void BM_SceneToFirstPaintedFrame(benchmark::State& state) {
  const std::string save = SeasonedSave();
  lumo::pathgrid::PrebuiltAssets::SetFolder(std::string(PATHGRID_BINARY_DIR) + "/prebuilt");
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto h = std::make_unique<engine::testing::Harness>();
      engine::FileStorage::WriteAllText(h->dataDir() + "/save.json", save);
      lumo::pathgrid::GameOptions options;
      options.contentRoot = PATHGRID_SOURCE_DIR;
      state.ResumeTiming();
      engine::Screen::SetSize(540, 960);
      std::string error;
      auto renderer = engine::OffscreenRenderer::Create(540, 960, &error, "software");
      if (!renderer) {
        state.SkipWithError(error.c_str());
        break;
      }
      renderer->InstallFontMeasurer();
      engine::Screen::SetSize(540, 960);
      lumo::pathgrid::GameScene::Build(h->scene(), options);
      h->Step();
      renderer->Draw(engine::SceneRenderList::Build(h->scene(), 540, 960), false);
      state.PauseTiming();
      h.reset();
      renderer.reset();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneToFirstPaintedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

using lumo::bench::RunOnce;

// The program, headless, from the seasoned save to its first frame and out. The save is put
// back before every run, since the run writes its own on exit.
void BM_ProgramToFirstFrame(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pathgrid-game-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "data");
  const std::string save = SeasonedSave();
  std::ofstream(dir / "quit.txt") << "0.01 quit\n";
  const std::vector<std::string> args = {
      kProgram, "--data-dir", (dir / "data").string(), "--input-script", (dir / "quit.txt").string(), "--headless"};
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::FileStorage::WriteAllText((dir / "data" / "save.json").string(), save);
    state.ResumeTiming();
    long rss = 0;
    if (!RunOnce(args, rss)) {
      state.SkipWithError(("the program failed: " + kProgram).c_str());
      break;
    }
    peak = std::max(peak, rss);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
  state.counters["save_KiB"] = static_cast<double>(save.size()) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProgramToFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The program in a window: from the fork to the file its second frame writes, so the first
// frame of "main" has been drawn and presented by then.
void BM_WindowToFirstFrame(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pathgrid-window-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "data");
  const std::string save = SeasonedSave();
  const std::filesystem::path shown = dir / "shown.json";
  std::ofstream(dir / "shown.txt") << "0.001 dump " << shown.string() << "\n";
  const std::vector<std::string> args = {kProgram, "--data-dir", (dir / "data").string(), "--input-script",
                                         (dir / "shown.txt").string()};
  lumo::bench::PrivateDisplay display;
  if (display.name().empty()) return state.SkipWithError("Xvfb did not start");
  double worst = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(shown);
    engine::FileStorage::WriteAllText((dir / "data" / "save.json").string(), save);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    lumo::bench::WindowRun game(display.name(), args);
    while (!std::filesystem::exists(shown) && game.alive()) usleep(250);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    const bool reached = std::filesystem::exists(shown);
    game.Stop();
    state.ResumeTiming();
    if (!reached) {
      state.SkipWithError("the program ended before its first frame");
      break;
    }
    worst = std::max(worst, ms);
  }
  state.counters["worst_ms"] = worst;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowToFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
