// The game screen, built from code: the board in the middle with its finger cursor, the
// moves, lines and fill counters, and the undo, reset and hint buttons, arranged for portrait
// or landscape windows.
#pragma once

#include "engine/core/Ref.h"
#include "scene/BoardStyle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace lumo::pathgrid {

class ColorLabels;
class GameGrid;

struct GameScreenParts {
  engine::GameObject* root = nullptr;
  engine::Ref<GameGrid> board;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> moves, lines, fill;
  engine::Ref<engine::Button> undo, reset, hint;
  engine::Ref<engine::Image> cursor;
  engine::Ref<ColorLabels> colorLabels;
};

class GameScreen {
 public:
  // Builds the screen under `canvas` (a full-screen UI object) and wires the board to its
  // counters, buttons, cursor, colours and cell template.
  static GameScreenParts Create(engine::Scene& scene, engine::Transform* canvas, const BoardStyle& style);
  // The template of one cell view: a GridCell with the drawn pictures in the board's tints.
  static engine::GameObject* CreateCell(engine::Scene& scene, engine::Transform* parent, const BoardStyle& style);
};

}  // namespace lumo::pathgrid
