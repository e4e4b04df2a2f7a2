// The game screen ("game"), built from code: the board with its finger cursor, the moves,
// lines and fill counters, and the undo, reset, hint and skip buttons, arranged for portrait
// or landscape windows below the top bar.
#pragma once

#include "engine/core/Ref.h"
#include "scene/BoardStyle.h"
#include "scene/MenuStyle.h"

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
  engine::GameObject* root = nullptr;  // named "game", carrying the screen
  engine::Ref<GameGrid> board;
  // None: the top bar carries the level's header ("LEVEL 7/40").
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> moves, lines, fill;
  engine::Ref<engine::Button> undo, reset, hint, skip;
  engine::Ref<engine::Text> hintAmountText;
  engine::Ref<engine::Image> cursor;
  engine::Ref<ColorLabels> colorLabels;
};

class GameScreen {
 public:
  // Builds the screen under `canvas` (a full-screen UI object) and wires the board to its
  // counters, buttons, cursor, colours and cell template.
  static GameScreenParts Create(engine::Scene& scene, engine::Transform* canvas, const BoardStyle& style,
                                const MenuStyle& menu);
  // The template of one cell view: a GridCell with the drawn pictures in the board's tints.
  static engine::GameObject* CreateCell(engine::Scene& scene, engine::Transform* parent, const BoardStyle& style);
};

}  // namespace lumo::pathgrid
