// A board in a fresh scene with the event bus past its first frame, gestures sent at cells,
// and a compact text of the lines for tables of expected states.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

  // Runs a script: "d r c [id]", "m r c [id]" (drag), "u [id]", separated by ';'.
  void Play(const std::string& script) {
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
        Down(a, b, n >= 4 ? id : 0);
      else if (op == 'm')
        Drag(a, b, n >= 4 ? id : 0);
      else if (op == 'u')
        Up(n >= 2 ? a : 0);
      else
        ADD_FAILURE() << "bad step " << step;
    }
  }

  // "0_0 0_1* 0_2 [10]": each line's cells from EndCell1 (cut cells starred) and its two flags;
  // lines separated by " | ".
  std::string Lines() const {
    std::string out;
    for (const GameGrid::PlacedLine& line : grid->PlacedLines()) {
      if (!out.empty()) out += " | ";
      for (const auto& cell : line.lineSegments) {
        out += cell->cellPos.ToString() + (cell->isCut ? "* " : " ");
      }
      out += "[" + std::string(line.EndCell1().isEndConnected ? "1" : "0") +
             (line.EndCell2().isEndConnected ? "1" : "0") + "]";
    }
    return out;
  }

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

  GridCell& View(int row, int col) { return *grid->CellView(CellPos(row, col)); }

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
  std::shared_ptr<LevelData> level;
  std::shared_ptr<LevelSaveData> record;
  std::vector<int32_t> completed;
};

}  // namespace lumo::test
