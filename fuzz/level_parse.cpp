// Fuzzes the level file reader and the board with arbitrary bytes: the level file up to the
// first NUL; then, up to a second NUL, byte pairs of play steps (down, up, drag of two
// pointers at cells one beyond each edge, undo, reset, hint); after it, a saved record as
// JSON. Without a NUL every line is dragged along a snake over the whole board. The menus'
// check gives each level its verdict; every input, refused or not, plays on a board without
// views, and small boards play again on one with cell views.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "board/GameGrid.h"
#include "board/GridCell.h"
#include "board/LevelCheck.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using lumo::pathgrid::CellPos;
using lumo::pathgrid::GameGrid;
using lumo::pathgrid::GridCell;
using lumo::pathgrid::LevelData;
using lumo::pathgrid::LevelParseError;
using lumo::pathgrid::LevelSaveData;

namespace {

// Boards up to this many cells also play with views (larger ones would only fill the pool).
constexpr int kMaxViewCells = 400;

struct Board {
  GameGrid* grid = nullptr;

  Board(engine::Scene& scene, bool views) {
    engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>("board");
    engine::RectTransform* container = go->GetComponent<engine::RectTransform>();
    container->SetSizeDelta(engine::Vector2{700.0f, 900.0f});
    grid = go->AddComponent<GameGrid>();
    grid->gridContainer = container;
    if (!views) return;
    grid->gridCellTemplate = GridCell::Template(engine::Vector2{100.0f, 100.0f});
    auto child = [&](const char* name) { return scene.CreateGameObject<engine::RectTransform>(name, container); };
    grid->cursorImage = child("cursor")->AddComponent<engine::Image>();
    grid->moveAmountText = child("moves")->AddComponent<engine::Text>();
    grid->lineAmountText = child("lines")->AddComponent<engine::Text>();
    grid->fillAmountText = child("fill")->AddComponent<engine::Text>();
    grid->Initialize();
  }

  void Send(int kind, int pointer, int row, int col) {
    engine::PointerEventData data;
    data.pointerId = pointer;
    data.position = grid->CellScreenPoint(CellPos(row, col));
    if (kind == 0)
      grid->OnPointerDown(data);
    else if (kind == 1)
      grid->OnPointerUp(data);
    else
      grid->OnDrag(data);
  }

  void Play(const std::shared_ptr<LevelData>& level, const std::string& steps, bool scripted,
            const std::string& recordJson) {
    auto record = std::make_shared<LevelSaveData>();
    if (!recordJson.empty()) {
      try {
        *record = LevelSaveData::Load(engine::Json::Parse(recordJson));
      } catch (const std::exception&) {
        // A record the reader rejects is the game manager's to drop; start without one.
      }
    }
    grid->SetupLevel(level, record);
    grid->ResetBoard(false);
    const int rows = static_cast<int>(grid->Grid().size());
    const int cols = rows ? static_cast<int>(grid->Grid()[0].size()) : 0;
    if (!scripted) {
      for (const auto& line : grid->PlacedLines()) {
        const CellPos start = line.EndCell1().cellPos;
        Send(0, 0, start.row, start.col);
        for (int r = 0; r < rows; ++r)
          for (int c = 0; c < cols; ++c) Send(2, 0, r, r % 2 ? cols - 1 - c : c);
        Send(1, 0, 0, 0);
      }
      return;
    }
    for (size_t i = 0; i + 1 < steps.size(); i += 2) {
      const uint8_t op = static_cast<uint8_t>(steps[i]);
      const uint8_t cell = static_cast<uint8_t>(steps[i + 1]);
      const int row = (cell >> 4) % (rows + 2) - 1;
      const int col = (cell & 15) % (cols + 2) - 1;
      switch (op % 6) {
        case 3:
          grid->UndoLastMove();
          break;
        case 4:
          grid->ResetBoard(true);
          break;
        case 5:
          grid->ShowHint();
          break;
        default:
          Send(op % 6, (op >> 3) % 2, row, col);
          break;
      }
    }
    Send(1, 0, 0, 0);
    Send(1, 1, 0, 0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (engine::Log::SetMuted(true), true);
  (void)muted;
  static engine::Scene scene;
  static Board model(scene, false);
  static Board viewed(scene, true);

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  const bool scripted = split != std::string::npos;
  std::string steps, recordJson;
  if (scripted) {
    steps = bytes.substr(split + 1);
    if (const size_t second = steps.find('\0'); second != std::string::npos) {
      recordJson = steps.substr(second + 1);
      steps.resize(second);
    }
  }
  auto asset = std::make_shared<const engine::TextAsset>(engine::TextAsset{"fuzz", bytes.substr(0, split)});
  auto level = std::make_shared<LevelData>(asset, "fuzz", 0);
  try {
    (void)level->Id();
    (void)level->LinePositions();
  } catch (const LevelParseError&) {
    // Bad contents are reported to the caller; the board must cope with the same level below.
  }
  // The menus' check, which keeps a refused level off the board: a verdict with its reason, and
  // a board of the checked size.
  const bool playable = level->IsPlayable();
  if (playable == level->Refusal().has_value()) std::abort();
  if (playable && (level->GridRows() < 1 || level->GridRows() > lumo::pathgrid::LevelCheck::kMaxSide ||
                   level->GridCols() < 1 || level->GridCols() > lumo::pathgrid::LevelCheck::kMaxSide))
    std::abort();
  model.Play(level, steps, scripted, recordJson);
  int64_t cells = 0;
  try {
    cells = static_cast<int64_t>(level->GridRows()) * level->GridCols();
  } catch (const LevelParseError&) {
  }
  if (cells > 0 && cells <= kMaxViewCells) viewed.Play(level, steps, scripted, recordJson);
  return 0;
}
