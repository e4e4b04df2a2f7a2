// Save file speed with a game-sized section: 1,000 unfinished 12 x 12 levels of 14 lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/Harness.h"
#include "services/ISaveable.h"
#include "services/SaveFileReader.h"
#include "services/SaveManager.h"
#include "services/SaveValue.h"
#include "services/Utilities.h"

namespace {

constexpr int kLevels = 1000;
constexpr int kSide = 12;
constexpr int kLines = 14;

struct LevelRecord {
  std::string id;
  std::vector<std::vector<int32_t>> lines;  // row, col pairs per line
  int32_t moves = 0;
  std::vector<int32_t> hints;
};

// Every cell of the 12 x 12 board belongs to one of the 14 lines (snake order, cut in runs).
std::vector<LevelRecord> MakeRecords() {
  std::vector<LevelRecord> records;
  for (int level = 0; level < kLevels; ++level) {
    LevelRecord record;
    record.id = "pack_" + std::to_string(level / 50) + "_level_" + std::to_string(level % 50);
    record.lines.resize(kLines);
    for (int cell = 0; cell < kSide * kSide; ++cell) {
      const int row = cell / kSide;
      const int col = row % 2 == 0 ? cell % kSide : kSide - 1 - cell % kSide;
      auto& line = record.lines[static_cast<size_t>(cell * kLines / (kSide * kSide))];
      line.push_back(row);
      line.push_back(col);
    }
    record.moves = 10 + level % 40;
    record.hints = {level % kLines, (level + 5) % kLines};
    records.push_back(std::move(record));
  }
  return records;
}

// A section shaped like the game's: per-pack arrays and the level records.
class GameSection : public engine::Behaviour, public lumo::ISaveable {
 public:
  std::vector<LevelRecord> records = MakeRecords();

  std::string SaveId() const override { return "game"; }
  // Big lists are moved into place: initializer lists would copy them.
  lumo::SaveDictionary Save() const override {
    lumo::SaveList stars, statuses, datas;
    for (int pack = 0; pack < kLevels / 50; ++pack) {
      const std::string id = "pack_" + std::to_string(pack);
      stars.push_back(lumo::SaveDictionary{{"pack_id", id}, {"num_stars_earned", pack}});
      statuses.push_back(lumo::SaveDictionary{{"pack_id", id}, {"level_statuses", "0_1_1_1_2_1_3_1"}});
    }
    datas.reserve(records.size());
    for (const LevelRecord& record : records) {
      lumo::SaveDictionary data;
      data.Add("placed_line_segments", record.lines);
      data.Add("num_moves", record.moves);
      data.Add("hints", record.hints);
      data.Add("id", record.id);
      datas.push_back(std::move(data));
    }
    lumo::SaveDictionary section;
    section.Add("home_progress", lumo::SaveList{});
    section.Add("num_stars_earned", std::move(stars));
    section.Add("last_completed", lumo::SaveList{});
    section.Add("level_statuses", std::move(statuses));
    section.Add("level_save_datas", std::move(datas));
    section.Add("star_amount", 120);
    section.Add("star_currency", 33);
    section.Add("hint_amount", 3);
    section.Add("num_levels_till_ad", 2);
    return section;
  }
};

struct World {
  engine::testing::Harness harness;
  lumo::SaveManager* manager = harness.scene().CreateGameObject("save")->AddComponent<lumo::SaveManager>();
  GameSection* game = harness.scene().CreateGameObject("game")->AddComponent<GameSection>();
  World() { manager->Register(game); }
};

void BM_BuildAndWrite(benchmark::State& state) {
  World world;
  for (auto _ : state) benchmark::DoNotOptimize(world.manager->Save());
  state.counters["file_bytes"] =
      static_cast<double>(engine::FileStorage::ReadAllText(world.manager->SaveFilePath()).value_or("").size());
}
BENCHMARK(BM_BuildAndWrite)->Unit(benchmark::kMillisecond);

void BM_BuildAndConvert(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    lumo::SaveDictionary sections;
    sections.Add("game", world.game->Save());
    benchmark::DoNotOptimize(lumo::Utilities::ConvertToJsonString(sections, false));
  }
}
BENCHMARK(BM_BuildAndConvert)->Unit(benchmark::kMillisecond);

// The writer alone, over a section built once.
void BM_Convert(benchmark::State& state) {
  World world;
  lumo::SaveDictionary sections;
  sections.Add("game", world.game->Save());
  for (auto _ : state) benchmark::DoNotOptimize(lumo::Utilities::ConvertToJsonString(sections, false));
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

// The writer into a buffer kept from the previous round (no growth, no fresh pages).
void BM_AppendIntoKeptBuffer(benchmark::State& state) {
  World world;
  lumo::SaveDictionary sections;
  sections.Add("game", world.game->Save());
  std::string text;
  for (auto _ : state) {
    text.clear();
    lumo::Utilities::AppendJsonString(text, sections, false);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_AppendIntoKeptBuffer)->Unit(benchmark::kMillisecond);

// Building the section alone, freeing it included.
void BM_Build(benchmark::State& state) {
  World world;
  for (auto _ : state) benchmark::DoNotOptimize(world.game->Save().size());
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

// Documents are freed outside the timed part: a run keeps its one document to the end.
template <engine::Json (*parse)(std::string_view)>
void ReadAndParse(benchmark::State& state) {
  World world;
  world.manager->Save();
  const std::string path = world.manager->SaveFilePath();
  std::vector<engine::Json> kept;
  for (auto _ : state) {
    std::optional<std::string> text = engine::FileStorage::ReadAllText(path);
    engine::Json root = parse(*text);
    benchmark::DoNotOptimize(root["game"]["level_save_datas"].Count());
    state.PauseTiming();
    kept.clear();
    kept.push_back(root);
    state.ResumeTiming();
  }
}
// The save manager's reader.
void BM_ReadAndParse(benchmark::State& state) { ReadAndParse<&lumo::SaveFileReader::Parse>(state); }
BENCHMARK(BM_ReadAndParse)->Unit(benchmark::kMillisecond);
// The engine's general reader, for comparison.
void BM_ReadAndParseWithEngineJson(benchmark::State& state) { ReadAndParse<&engine::Json::Parse>(state); }
BENCHMARK(BM_ReadAndParseWithEngineJson)->Unit(benchmark::kMillisecond);

// What a run's start does: a fresh manager finds the file, reads it and hands out a section.
void BM_LoadSection(benchmark::State& state) {
  World world;
  world.manager->Save();
  for (auto _ : state) {
    state.PauseTiming();
    auto* fresh = world.harness.scene().CreateGameObject("fresh")->AddComponent<lumo::SaveManager>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fresh->LoadSave("game")["level_save_datas"].Count());
    state.PauseTiming();
    engine::Destroy(fresh->gameObject());
    world.harness.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
