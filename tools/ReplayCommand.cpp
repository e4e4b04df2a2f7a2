// `replay`: a level and a gesture script on a real board. Script lines (blank lines and lines
// starting with '#' skipped): "down R C [ID]", "drag R C [ID]" (to the centre of cell R, C; a
// row or column off the board is a point outside the cells), "up [ID]" (where that pointer
// last was), "undo", "reset", "hint". One engine frame runs after each line.
#include "ReplayCommand.h"

#include "LevelFiles.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/GameGrid.h"
#include "board/GridCell.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Random.h"
#include "engine/platform/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/GameEventManager.h"

namespace lumo::pathgrid::tools {

namespace {

// Plays a gesture script on a real GameGrid in a headless engine and prints the board's state as
// JSON, once at the end or after each step. Arguments, both files, the script and the level's
// parse are checked before the engine is built. ReplayBoard then wires up the scene, Run turns a
// step into a call on the grid or its undo button, and State reads the result back. Board warnings
// and errors are collected meanwhile, and the first explains a level that cannot be played. The
// status is 0 after a replay and 2 for a refusal.
constexpr const char* kUsage = "usage: pathgrid-levels replay LEVEL_FILE SCRIPT_FILE [--seed N] [--each]";
// The board's rectangle and a cell template's size; any square works, the script speaks in cells.
constexpr float kBoardSize = 1000.0f;
constexpr float kCellTemplateSize = 100.0f;
// The time handed to each engine step, whatever the real time between them.
constexpr float kFrame = 1.0f / 60.0f;

// Row and col count only for Down and Drag, pointer for those and Up. A script line without an ID
// means pointer 0.
struct ScriptStep {
  enum class Kind { Down, Drag, Up, Undo, Reset, Hint } kind;
  int row = 0;
  int col = 0;
  int pointer = 0;
};

// The whole text must be one number in range: "12x", "+3" and an empty text fail. "-1" passes,
// which lets a script point off the board.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Needs at least one word, which ParseScript ensures by skipping blank lines. Surplus words are
// refused, not ignored.
std::optional<ScriptStep> ParseStep(const std::vector<std::string>& words) {
  using Kind = ScriptStep::Kind;
  static const std::map<std::string, Kind> kKinds = {{"down", Kind::Down},   {"drag", Kind::Drag},
                                                     {"up", Kind::Up},       {"undo", Kind::Undo},
                                                     {"reset", Kind::Reset}, {"hint", Kind::Hint}};
  auto kind = kKinds.find(words[0]);
  if (kind == kKinds.end()) return std::nullopt;
  ScriptStep step{kind->second};
  const size_t n = words.size();
  switch (step.kind) {
    case Kind::Down:
    case Kind::Drag:
      // The count is tested first, so words[1] and words[2] exist when they are parsed.
      if ((n != 3 && n != 4) || !ParseInt(words[1], step.row) || !ParseInt(words[2], step.col)) return std::nullopt;
      if (n == 4 && !ParseInt(words[3], step.pointer)) return std::nullopt;
      return step;
    case Kind::Up:
      if (n > 2 || (n == 2 && !ParseInt(words[1], step.pointer))) return std::nullopt;
      return step;
    // Undo, Reset and Hint take no arguments.
    default:
      if (n != 1) return std::nullopt;
      return step;
  }
}

// Each script line with its number, or an error naming the file and line.
bool ParseScript(const std::string& path, const std::string& text, std::vector<std::pair<int, ScriptStep>>& steps,
                 std::ostream& err) {
  std::istringstream lines(text);
  std::string line;
  // Skipped lines are counted too, so the number in an error matches the one an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // The test is on the first word, so an indented '#' starts a comment as well.
    if (words.empty() || words[0][0] == '#') continue;
    std::optional<ScriptStep> step = ParseStep(words);
    if (!step) {
      // Splitting into words already dropped the carriage return of a CRLF file, but the raw line
      // still ends in it and would spoil the message.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      err << path << ":" << number << ": bad script line: " << line << "\n";
      return false;
    }
    steps.emplace_back(number, *step);
  }
  return true;
}

// Collects the moves of every "ActiveLevelCompleted".
struct CompletionLog {
  std::vector<int32_t> moves;
  void OnCompleted(const std::string&, const engine::Boxed& data) {
    // An event whose first value is not an int32_t adds nothing.
    if (const int32_t* m = engine::Unbox<int32_t>(data.at(0))) moves.push_back(*m);
  }
};

// The board in its scene, built as the game's scene builds it.
class ReplayBoard {
 public:
  // The completion handler keeps the address of `completions` and the undo listener keeps `this`,
  // so a ReplayBoard must stay where it was built and must not be copied or moved.
  explicit ReplayBoard(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    bus = scene.CreateGameObject("event_manager")->AddComponent<GameEventManager>();
    bus->RegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                              EventHandler::Of(&completions, &CompletionLog::OnCompleted));
    engine::GameObject* board = scene.CreateGameObject<engine::RectTransform>("board");
    engine::RectTransform* container = board->GetComponent<engine::RectTransform>();
    container->SetSizeDelta(engine::Vector2{kBoardSize, kBoardSize});
    grid = board->AddComponent<GameGrid>();
    grid->gridContainer = container;
    grid->gridCellTemplate = GridCell::Template(engine::Vector2{kCellTemplateSize, kCellTemplateSize});
    auto child = [&](const char* name) { return scene.CreateGameObject<engine::RectTransform>(name, container); };
    engine::Image* cursor = child("cursor")->AddComponent<engine::Image>();
    cursor->raycastTarget = false;
    cursor->gameObject()->SetActive(false);
    grid->cursorImage = cursor;
    // The label is kept here as well as in the grid; the lines and fill labels below are kept the
    // same way, for State to read.
    grid->moveAmountText = moves = child("moves")->AddComponent<engine::Text>();
    grid->lineAmountText = lines = child("lines")->AddComponent<engine::Text>();
    grid->fillAmountText = fill = child("fill")->AddComponent<engine::Text>();
    grid->undoButton = undo = child("undo")->AddComponent<engine::Button>();
    undo->onClick.AddListener([this] { grid->UndoLastMove(); });
    // Comes last, once the container, template, labels and button it may use are set.
    grid->Initialize();
  }

  // Calls the grid's handler directly, so no raycast decides whether the gesture reaches the
  // board.
  void Send(void (GameGrid::*handler)(engine::PointerEventData&), engine::Vector2 screen, int pointer) {
    engine::PointerEventData data;
    data.pointerId = pointer;
    data.position = screen;
    (grid->*handler)(data);
  }

  void Run(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
      case Kind::Down:
      case Kind::Drag:
        // Remembered per pointer before sending, because an "up" line names no cell and is
        // released at this point.
        lastPosition[step.pointer] = grid->CellScreenPoint(CellPos(step.row, step.col));
        Send(step.kind == Kind::Down ? &GameGrid::OnPointerDown : &GameGrid::OnDrag, lastPosition[step.pointer],
             step.pointer);
        break;
      case Kind::Up:
        // A pointer that was never down or dragged gets a default Vector2 here. The entry stays
        // after the release, so a second "up" reuses it.
        Send(&GameGrid::OnPointerUp, lastPosition[step.pointer], step.pointer);
        break;
      case Kind::Undo:
        // The button does nothing while it is not interactable.
        if (undo->interactable) undo->onClick.Invoke();
        break;
      case Kind::Reset:
        grid->ResetBoard(true);
        break;
      case Kind::Hint:
        grid->ShowHint();
        break;
    }
  }

  // Needs a level set up first, since it reads the grid's current save record. The ordered JSON
  // type keeps keys in the order they are added, so outputs can be compared as text.
  std::string State() const {
    nlohmann::ordered_json state;
    nlohmann::ordered_json lineList = nlohmann::ordered_json::array();
    for (const GameGrid::PlacedLine& line : grid->PlacedLines()) {
      nlohmann::ordered_json cells = nlohmann::ordered_json::array();
      nlohmann::ordered_json cut = nlohmann::ordered_json::array();
      for (const auto& cell : line.lineSegments) {
        cells.push_back({cell->cellPos.row, cell->cellPos.col});
        // Cut cells are listed a second time here; they stay in `cells` too.
        if (cell->isCut) cut.push_back({cell->cellPos.row, cell->cellPos.col});
      }
      nlohmann::ordered_json entry;
      entry["cells"] = std::move(cells);
      entry["connected"] = {line.EndCell1().isEndConnected, line.EndCell2().isEndConnected};
      entry["cut"] = std::move(cut);
      lineList.push_back(std::move(entry));
    }
    const LevelSaveData& record = *grid->CurrentLevelSaveData();
    state["lines"] = std::move(lineList);
    state["moves"] = record.numMoves;
    // The label texts are reported as the player would see them, not worked out anew.
    state["lines_text"] = lines->text;
    state["fill_text"] = fill->text;
    state["complete"] = grid->CheckLevelComplete();
    // One move count per completion event since the board was built, so an event fired twice shows
    // as two entries.
    state["completed_events"] = completions.moves;
    state["undo"] = undo->interactable;
    state["hints"] = record.hintLineIndices;
    return state.dump();
  }

  // These pointers refer to components of the engine's scene and own nothing; the engine must
  // outlive this object.
  GameEventManager* bus = nullptr;
  GameGrid* grid = nullptr;
  engine::Text* moves = nullptr;
  engine::Text* lines = nullptr;
  engine::Text* fill = nullptr;
  engine::Button* undo = nullptr;
  CompletionLog completions;
  std::map<int, engine::Vector2> lastPosition;
};

}  // namespace

// Writes to the streams it is given, so a caller can capture the output.
int Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  std::optional<uint64_t> seed;
  bool each = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--each") {
      each = true;
    } else if (args[i] == "--seed" && i + 1 < args.size()) {
      uint64_t value = 0;
      // Advances past the value so that the loop does not take it for a file name.
      const std::string& text = args[++i];
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // Leftover characters count as failure, so "7x" is refused, and so is "-1", as the seed is
      // unsigned.
      if (ec != std::errc() || ptr != text.data() + text.size()) {
        err << "replay: --seed takes a whole number, not " << text << "\n";
        return 2;
      }
      seed = value;
    } else if (args[i].rfind("--", 0) == 0) {
      err << "replay: unknown option " << args[i] << " (" << kUsage << ")\n";
      return 2;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) {
    err << "replay: needs a level file and a script (" << kUsage << ")\n";
    return 2;
  }
  const std::string& levelPath = files[0];
  const std::string& scriptPath = files[1];

  // Devices and FIFOs are refused without reading or waiting.
  std::string fault;
  std::optional<std::string> levelText = engine::FileStorage::ReadAllText(levelPath, engine::FileCaps::kLevel, &fault);
  if (!levelText) {
    err << levelPath << ": cannot read the level file: " << fault << "\n";
    return 2;
  }
  std::optional<engine::TextAsset> levelFile(
      engine::TextAsset{engine::TextAsset::NameOf(levelPath), std::move(*levelText)});
  std::optional<std::string> scriptText =
      engine::FileStorage::ReadAllText(scriptPath, engine::FileCaps::kScript, &fault);
  if (!scriptText) {
    err << scriptPath << ": cannot read the script: " << fault << "\n";
    return 2;
  }
  std::vector<std::pair<int, ScriptStep>> steps;
  if (!ParseScript(scriptPath, *scriptText, steps, err)) return 2;

  auto level =
      std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(std::move(*levelFile)), "replay", 0);
  // Asking for the id and the lines here brings a parse error out while it can still be reported
  // with the file's name, before any engine exists.
  try {
    (void)level->Id();
    (void)level->LinePositions();
  } catch (const LevelParseError& e) {
    err << levelPath << ": " << e.what() << "\n";
    return 2;
  }

  // The board's log lines are the tool's to report, not to print as they come.
  std::vector<std::string> errors;
  // The callback refers to the local `errors`, so it must be unsubscribed before this function
  // returns.
  const int subscription =
      engine::Log::Subscribe([&errors](engine::LogType type, const std::string& message, const std::string&) {
        if (type == engine::LogType::Warning || type == engine::LogType::Error || type == engine::LogType::Exception) {
          errors.push_back(message);
        }
      });
  engine::Log::SetMuted(true);
  int status = 0;
  {
    // The inner block destroys the board and then the engine while the log is still muted and
    // subscribed, so lines logged during teardown are collected and not printed.
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    // Seeded before the board and level are set up. Without --seed the value is 0, so repeated
    // runs start from the same random state.
    engine::Random::Seed(seed.value_or(0));
    ReplayBoard board(engine);
    engine.Step(kFrame);  // the event bus is past its first frame
    // As the game starts a level: a new record, then a reset.
    board.grid->SetupLevel(level, std::make_shared<LevelSaveData>());
    // No placed lines means the grid did not take the level; the first collected message serves as
    // the reason.
    if (board.grid->PlacedLines().empty()) {
      err << levelPath << ": " << (errors.empty() ? "the level cannot be played" : errors.front()) << "\n";
      status = 2;
    } else {
      board.grid->ResetBoard(false);
      engine.Step(kFrame);
      for (const auto& [number, step] : steps) {
        board.Run(step);
        engine.Step(kFrame);
        // Taken after the frame, so the state includes what that frame changed.
        if (each) out << board.State() << "\n";
      }
      // Without --each an empty script still prints the starting state; with it, nothing is
      // printed.
      if (!each) out << board.State() << "\n";
    }
  }
  engine::Log::SetMuted(false);
  engine::Log::Unsubscribe(subscription);
  return status;
}

int RunReplay(const std::vector<std::string>& args) { return Replay(args, std::cout, std::cerr); }

}  // namespace lumo::pathgrid::tools
