// Arbitrary text as an input script: the reader either refuses it naming a line of the text,
// or gives commands in time order within a day; then the commands run, frame by frame, against
// a small screen of named buttons and labels over a 15 x 15 board, until the script ends.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::InputScript;

namespace {

constexpr engine::Vector2 kWindow{540.0f, 960.0f};
constexpr int kBoardSide = 15;
// Gestures take one step a frame; a script of many long draws is cut off here.
constexpr int kMaxFrames = 4000;

struct World {
  std::unique_ptr<engine::Engine> engine;
  InputScript::Probes probes;

  World() {
    engine::Log::SetMuted(true);
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
    engine::Scene& scene = engine->scene();
    engine::GameObject* root = scene.CreateGameObject<engine::RectTransform>("main");
    root->AddComponent<engine::Canvas>()->FitToScreen();
    auto box = [&](const std::string& name, engine::Vector2 at, const std::string& label) {
      engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>(name, root->transform());
      auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
      rect->SetSizeDelta({200.0f, 100.0f});
      rect->SetAnchoredPosition(at);
      go->AddComponent<engine::Image>();
      go->AddComponent<engine::Button>();
      engine::GameObject* text = scene.CreateGameObject<engine::RectTransform>("label", go->transform());
      text->AddComponent<engine::Text>()->text = label;
    };
    box("playButton", {0.0f, 300.0f}, "PLAY");
    box("LevelListItem", {-250.0f, 0.0f}, "1");
    box("LevelListItem", {250.0f, 0.0f}, "2");
    box("level_complete", {0.0f, -300.0f}, "LEVEL 2/30");
    probes.cellScreenPoint = [](engine::Scene&, int row, int col) -> std::optional<engine::Vector2> {
      if (row >= kBoardSide || col >= kBoardSide) return std::nullopt;
      return engine::Vector2{100.0f + 50.0f * static_cast<float>(col), 1500.0f - 50.0f * static_cast<float>(row)};
    };
    probes.screenId = [](engine::Scene&) { return std::string("main"); };
    probes.popupIds = [](engine::Scene&) { return std::vector<std::string>{"level_complete"}; };
  }
};

World& TheWorld() {
  static World* world = new World();
  return *world;
}

// "input script line N: ..." with N a line of the text.
bool NamesALine(const std::string& error, std::string_view text) {
  constexpr std::string_view kStart = "input script line ";
  if (error.compare(0, kStart.size(), kStart) != 0) return false;
  char* end = nullptr;
  const long line = std::strtol(error.c_str() + kStart.size(), &end, 10);
  long lines = 1;
  for (char c : text) lines += c == '\n';
  return end && *end == ':' && line >= 1 && line <= lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<InputScript> script = InputScript::Parse(text, &error);
  if (!script) {
    if (!NamesALine(error, text)) std::abort();
    return 0;
  }
  float last = 0.0f;
  for (const InputScript::Event& e : script->events()) {
    if (!std::isfinite(e.time) || e.time < last || e.time > InputScript::kLatestTime) std::abort();
    if (e.kind == InputScript::Kind::Draw && e.cells.empty()) std::abort();
    // A dump writes the file the script names: not something to let a fuzzer do.
    if (e.kind == InputScript::Kind::Dump) return 0;
    last = e.time;
  }

  World& world = TheWorld();
  double realSeconds = 0.0;
  script->SetProbes(world.probes);
  // Every wait gives up after a few frames of this clock.
  script->SetRealClock([&realSeconds] { return realSeconds += 2.5; });
  // The clock leaps a day a frame, so every command is due as soon as the one before is done.
  double clock = 0.0;
  for (int frame = 0; frame < kMaxFrames && !script->finished(); ++frame) {
    clock += InputScript::kLatestTime;
    script->Run(world.engine->scene(), clock, kWindow);
    world.engine->Step(1.0f / 60.0f);
  }
  for (const std::string& line : script->errors())
    if (!NamesALine(line, text)) std::abort();
  // Release whatever the script left pressed, and forget a quit, for the next input.
  engine::Input::Reset();
  engine::Application::ResetForTests();
  return 0;
}
