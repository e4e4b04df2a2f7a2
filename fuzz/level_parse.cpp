// Fuzzes the level file reader and the board set-up with arbitrary bytes, then plays
// gestures on whatever board came out. Bytes before the first NUL are the level file; each
// pair of bytes after it is a gesture step (kind and pointer, then a cell).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/Log.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TextAsset.h"

using lumo::pathgrid::CellPos;
using lumo::pathgrid::GameGrid;
using lumo::pathgrid::LevelData;
using lumo::pathgrid::LevelParseError;
using lumo::pathgrid::LevelSaveData;

namespace {

struct Board {
  engine::Scene scene;
  engine::RectTransform* container = nullptr;
  GameGrid* grid = nullptr;

  Board() {
    engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>("board");
    container = go->GetComponent<engine::RectTransform>();
    container->SetSizeDelta(engine::Vector2{700.0f, 900.0f});
    grid = go->AddComponent<GameGrid>();
    grid->gridContainer = container;
  }

  void Send(int kind, int pointer, int row, int col) {
    engine::PointerEventData data;
    data.pointerId = pointer;
    const engine::Vector2 local = grid->CellCentre(CellPos(row, col));
    const engine::Vector3 world = container->TransformPoint(engine::Vector3{local.x, local.y, 0.0f});
    data.position = engine::Vector2{world.x, world.y};
    if (kind == 0) grid->OnPointerDown(data);
    else if (kind == 1) grid->OnPointerUp(data);
    else grid->OnDrag(data);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (engine::Log::SetMuted(true), true);
  (void)muted;
  static Board board;

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  auto asset = std::make_shared<const engine::TextAsset>(engine::TextAsset{"fuzz", bytes.substr(0, split)});
  auto level = std::make_shared<LevelData>(asset, "fuzz", 0);
  try {
    (void)level->Id();
    (void)level->LinePositions();
  } catch (const LevelParseError&) {
    // Bad contents are reported to the caller; the board must cope with the same level below.
  }
  board.grid->SetupLevel(level, std::make_shared<LevelSaveData>());

  const int rows = static_cast<int>(board.grid->Grid().size());
  const int cols = rows ? static_cast<int>(board.grid->Grid()[0].size()) : 0;
  if (split == std::string::npos) {
    // No script: draw every line from each of its dots along a snake over the whole board.
    for (const auto& line : board.grid->PlacedLines()) {
      const CellPos start = line.EndCell1().cellPos;
      board.Send(0, 0, start.row, start.col);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) board.Send(2, 0, r, r % 2 ? cols - 1 - c : c);
      board.Send(1, 0, 0, 0);
    }
    return 0;
  }
  // Steps may point one cell beyond each edge (outside the cell area).
  for (size_t i = split + 1; i + 1 < bytes.size(); i += 2) {
    const uint8_t op = static_cast<uint8_t>(bytes[i]);
    const uint8_t cell = static_cast<uint8_t>(bytes[i + 1]);
    const int row = (cell >> 4) % (rows + 2) - 1;
    const int col = (cell & 15) % (cols + 2) - 1;
    board.Send(op % 3, (op >> 2) % 2, row, col);
  }
  board.Send(1, 0, 0, 0);
  board.Send(1, 1, 0, 0);
  return 0;
}
