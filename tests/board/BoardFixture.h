// The board under test two ways: the plain model with gestures given as cells, and the board
// component in a fresh scene with gestures sent at the cells' screen points; both run the
// same gesture scripts and give the same compact text of the lines for tables of states.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/GameGrid.h"
#include "board/GridCell.h"
#include "board/LevelData.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextAsset.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/RectTransform.h"
#include "services/GameEventManager.h"

namespace lumo::test {
using namespace lumo::pathgrid;

// A level file from a board drawn as text: '.' playable, '#' block, ' ' blank; and lines
// given as "r,c r,c ..." solution paths.
inline std::string LevelText(const std::string& id, const std::vector<std::string>& rows,
                             const std::vector<std::string>& lines) {
  std::string text = id + "\n{\"rows\":" + std::to_string(rows.size()) +
                     ",\"cols\":" + std::to_string(rows.empty() ? 0 : rows[0].size()) + ",\"cells\":[";
  for (size_t r = 0; r < rows.size(); ++r) {
    text += r ? ",[" : "[";
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      text += (c ? "," : "") + std::string(ch == '#' ? "1" : ch == ' ' ? "2" : "0");
    }
    text += "]";
  }
  text += "],\"line_coords\":[";
  for (size_t i = 0; i < lines.size(); ++i) {
    text += i ? ",[" : "[";
    std::string numbers = lines[i];
    for (char& ch : numbers) {
      if (ch == ' ') ch = ',';
    }
    text += numbers + "]";
  }
  return text + "]}";
}

// Runs a script: "d r c [id]", "m r c [id]" (drag), "u [id]", separated by ';'.
template <class Down, class Drag, class Up>
void PlayScript(const std::string& script, Down down, Drag drag, Up up) {
  size_t pos = 0;
  while (pos < script.size()) {
    size_t end = script.find(';', pos);
    if (end == std::string::npos) end = script.size();
    const std::string step = script.substr(pos, end - pos);
    pos = end + 1;
    char op = 0;
    int a = 0, b = 0, id = 0;
    const int n = std::sscanf(step.c_str(), " %c %d %d %d", &op, &a, &b, &id);
    if (n < 1) continue;
    if (op == 'd')
      down(a, b, n >= 4 ? id : 0);
    else if (op == 'm')
      drag(a, b, n >= 4 ? id : 0);
    else if (op == 'u')
      up(n >= 2 ? a : 0);
    else
      ADD_FAILURE() << "bad step " << step;
  }
}

// "0_0 0_1* 0_2 [10]": each line's cells from EndCell1 (cut cells starred) and its two flags;
// lines separated by " | ".
inline std::string LinesText(const std::vector<BoardModel::PlacedLine>& lines) {
  std::string out;
  for (const BoardModel::PlacedLine& line : lines) {
    if (!out.empty()) out += " | ";
    for (const auto& cell : line.lineSegments) out += cell->cellPos.ToString() + (cell->isCut ? "* " : " ");
    out += "[" + std::string(line.EndCell1().isEndConnected ? "1" : "0") +
           (line.EndCell2().isEndConnected ? "1" : "0") + "]";
  }
  return out;
}

inline std::shared_ptr<LevelData> LevelOf(const std::string& text) {
  return std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(engine::TextAsset{"fixture.txt", text}),
                                     "pack", 0);
}

// The model alone, no scene: what it reports is collected, and the hint's choices are given.
class ModelTest : public ::testing::Test, public BoardModel::Observer {
 protected:
  // Puts a level on the model with a fresh record (the level as its file reads).
  void Load(const std::string& text) {
    level = LevelOf(text);
    record = std::make_shared<LevelSaveData>();
    refusal = model.SetupLevel(level->GridRows(), level->GridCols(), level->GridCells(), level->LinePositions(), record)
                  .refusal;
  }
  // A gesture script, with "z" (undo), "r" (reset) and "h" (hint) as steps of their own.
  void Play(const std::string& script) {
    auto cell = [this](int r, int c) {
      return r >= 0 && c >= 0 && r < model.Rows() && c < model.Cols() ? std::optional<CellPos>(CellPos(r, c))
                                                                      : std::nullopt;
    };
    size_t pos = 0;
    while (pos < script.size()) {
      size_t end = script.find(';', pos);
      if (end == std::string::npos) end = script.size();
      std::string step = script.substr(pos, end - pos);
      pos = end + 1;
      step.erase(0, step.find_first_not_of(' '));
      step.erase(step.find_last_not_of(' ') + 1);
      if (step == "z") {
        model.UndoLastMove();
      } else if (step == "r") {
        model.ResetBoard();
      } else if (step == "h") {
        model.ShowHint();
      } else {
        PlayScript(
            step, [&](int r, int c, int id) { model.PointerDown(id, cell(r, c)); },
            [&](int r, int c, int id) { model.Drag(id, cell(r, c)); }, [&](int id) { model.PointerUp(id); });
      }
    }
  }
  std::string Lines() const { return LinesText(model.PlacedLines()); }

  void OnLevelCompleted(int32_t numMoves) override { completed.push_back(numMoves); }
  void OnRedraw() override { ++redraws; }
  void OnUndoAvailable(bool available) override { undoAvailable = available; }

  // The next hints choose these entries of their candidate lists; a pick outside the range
  // asked for fails the test (nothing clamps it), and the ranges are kept.
  void HintPicks(std::vector<int> list) {
    picks = std::move(list);
    nextPick = 0;
  }
  int32_t Pick(int32_t min, int32_t maxExclusive) {
    ranges.push_back(maxExclusive - min);
    if (nextPick >= picks.size()) {
      ADD_FAILURE() << "a hint nobody chose for";
      return min;
    }
    const int pick = picks[nextPick++];
    EXPECT_TRUE(pick >= min && pick < maxExclusive)
        << "pick " << pick << " outside [" << min << ", " << maxExclusive << ")";
    return pick;
  }

  BoardModel model{[this](int32_t min, int32_t maxExclusive) { return Pick(min, maxExclusive); }};
  std::shared_ptr<LevelData> level;
  std::shared_ptr<LevelSaveData> record;
  std::optional<std::string> refusal;
  std::vector<int32_t> completed;
  int redraws = 0;
  bool undoAvailable = false;
  std::vector<int> picks;
  size_t nextPick = 0;
  std::vector<int32_t> ranges;

  void SetUp() override { model.SetObserver(this); }
};

class BoardTest : public engine::testing::SceneTest {
 protected:
  void SetUp() override {
    engine::testing::SceneTest::SetUp();
    engine::Scene& scene = this->scene();
    bus = scene.CreateGameObject("bus")->AddComponent<GameEventManager>();
    bus->RegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                              EventHandler::Of(this, &BoardTest::OnLevelCompleted));
    engine::GameObject* board = scene.CreateGameObject<engine::RectTransform>("board");
    container = board->GetComponent<engine::RectTransform>();
    container->SetSizeDelta(engine::Vector2{500.0f, 500.0f});
    grid = board->AddComponent<GameGrid>();
    grid->gridContainer = container;
    Step();  // the bus sees its first frame
  }

  void OnLevelCompleted(const std::string&, const engine::Boxed& data) {
    completed.push_back(std::any_cast<int32_t>(data.at(0)));
  }

  std::shared_ptr<LevelData> Load(const std::string& text) {
    level = std::make_shared<LevelData>(
        std::make_shared<const engine::TextAsset>(engine::TextAsset{"fixture.txt", text}), "pack", 0);
    record = std::make_shared<LevelSaveData>();
    grid->SetupLevel(level, record);
    return level;
  }

  void Send(void (GameGrid::*handler)(engine::PointerEventData&), int row, int col, int id) {
    engine::PointerEventData data;
    data.pointerId = id;
    data.position = grid->CellScreenPoint(CellPos(row, col));
    (grid->*handler)(data);
  }
  void Down(int row, int col, int id = 0) { Send(&GameGrid::OnPointerDown, row, col, id); }
  void Drag(int row, int col, int id = 0) { Send(&GameGrid::OnDrag, row, col, id); }
  void Up(int id = 0) { Send(&GameGrid::OnPointerUp, -10, -10, id); }

  void Play(const std::string& script) {
    PlayScript(
        script, [this](int r, int c, int id) { Down(r, c, id); }, [this](int r, int c, int id) { Drag(r, c, id); },
        [this](int id) { Up(id); });
  }

  std::string Lines() const { return LinesText(grid->PlacedLines()); }

  // Gives the board cell views from a template of `templateSize`, a cursor, the three
  // labels and the undo button, as the game's scene does.
  void AddViews(engine::Vector2 templateSize = engine::Vector2{100.0f, 100.0f}) {
    grid->gridCellTemplate = GridCell::Template(templateSize);
    auto make = [&](const char* name) { return scene().CreateGameObject<engine::RectTransform>(name, container); };
    cursor = make("cursor")->AddComponent<engine::Image>();
    cursor->gameObject()->SetActive(false);
    grid->cursorImage = cursor;
    moves = make("moves")->AddComponent<engine::Text>();
    linesText = make("lines")->AddComponent<engine::Text>();
    fill = make("fill")->AddComponent<engine::Text>();
    undo = make("undo")->AddComponent<engine::Button>();
    grid->moveAmountText = moves;
    grid->lineAmountText = linesText;
    grid->fillAmountText = fill;
    grid->undoButton = undo;
    grid->Initialize();
  }

  // Starts a level as the game does: set up with its record, then a reset.
  void Start(const std::string& text) {
    Load(text);
    grid->ResetBoard(false);
  }

  // The view of a cell. A board without one there (a refused level) fails the test and
  // gives a spare view, so that the reads that follow fail cleanly instead of crashing.
  GridCell& View(int row, int col) {
    if (GridCell* view = grid->CellView(CellPos(row, col))) return *view;
    ADD_FAILURE() << "no cell view at " << CellPos(row, col).ToString();
    if (!spareView) {
      spareView = GridCell::Create(scene(), nullptr, engine::Vector2{100.0f, 100.0f})->GetComponent<GridCell>();
    }
    return *spareView;
  }

  // The names of a cell's images that are shown.
  std::vector<std::string> Shown(int row, int col) {
    std::vector<std::string> names;
    engine::Transform* t = View(row, col).transform();
    for (int i = 0; i < t->childCount(); ++i) {
      engine::Image* image = t->GetChild(i)->gameObject()->GetComponent<engine::Image>();
      if (image && image->enabled()) names.push_back(t->GetChild(i)->gameObject()->name);
    }
    return names;
  }

  // The line pieces a cell shows (one at most, "" for none).
  std::string Piece(int row, int col) {
    std::string names;
    for (const auto& piece : View(row, col).AllLineSegements()) {
      if (piece && piece->enabled()) names += (names.empty() ? "" : "+") + piece->gameObject()->name;
    }
    return names;
  }

  GameEventManager* bus = nullptr;
  engine::RectTransform* container = nullptr;
  engine::Image* cursor = nullptr;
  engine::Text* moves = nullptr;
  engine::Text* linesText = nullptr;
  engine::Text* fill = nullptr;
  engine::Button* undo = nullptr;
  GameGrid* grid = nullptr;
  GridCell* spareView = nullptr;
  std::shared_ptr<LevelData> level;
  std::shared_ptr<LevelSaveData> record;
  std::vector<int32_t> completed;
};

}  // namespace lumo::test
