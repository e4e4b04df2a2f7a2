// What the scene's builders share while the scene is made: the content, the canvas they build
// under, the screens and popups they add for the screen and popup managers, and the objects
// the game manager is wired to. Lives only during GameScene::Build.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "ui/PopupManager.h"
#include "ui/Screen.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace lumo {
class ProgressBar;
}

namespace lumo::pathgrid {

class ColorLabels;
class GameContent;
class GameGrid;

struct SceneParts {
  SceneParts(engine::Scene& scene, const GameContent& content) : scene(scene), content(content) {}

  engine::Scene& scene;
  const GameContent& content;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Transform* screenLayer = nullptr;  // screens go here
  engine::Transform* popupLayer = nullptr;   // popups go here, drawn above the screens
  engine::Transform* effectLayer = nullptr;  // effects over everything (the confetti)

  // Filled by the builders, handed to the managers.
  std::vector<engine::Ref<lumo::Screen>> screens;
  std::vector<lumo::PopupManager::PopupInfo> popups;

  // The game manager's configured objects, set by whichever builder makes them.
  engine::Ref<GameGrid> board;
  engine::Ref<ColorLabels> colorLabels;
  engine::Ref<engine::Text> hintAmountText;
  engine::Ref<engine::Button> lastLevelButton;
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::GameObject> confettiBlastVfx;
  engine::Ref<engine::GameObject> nextLevelButtonOnLevelCompletePopup;
  engine::Ref<engine::GameObject> skipLevelButton;
  engine::Ref<engine::GameObject> connectInternetMessage;
  engine::Ref<engine::Text> challengeTimerText;
  engine::Ref<engine::GameObject> challengeCrownGroup;
  engine::Ref<engine::Text> currentCrownText;
  // The advert manager's: the bottom bar's tabs (active exactly while the bar is up, where no
  // banner belongs), the level-complete popup's two-star button and rank bar.
  engine::Ref<engine::GameObject> bottomBar;
  engine::Ref<engine::GameObject> rewardedStarButton;
  engine::Ref<engine::Text> giftProgressText;
  engine::Ref<lumo::ProgressBar> giftProgressBar;

  // Adds a full-screen UI object under `parent`.
  engine::GameObject* FullScreen(const char* name, engine::Transform* parent) const;
};

}  // namespace lumo::pathgrid
