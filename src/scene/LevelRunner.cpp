// Plays levels one after the other until the game manager takes over: starts the first level
// of the shipped catalogue (or the level files it is given) and moves to the next one a second
// after the board reports the level completed.
#include "scene/LevelRunner.h"

#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/GameEventManager.h"
#include "services/SoundManager.h"

namespace lumo::pathgrid {

namespace {
constexpr const char* kTag = "[LevelRunner] ";
constexpr const char* kNextLevel = "NextLevel";
constexpr const char* kLevelCompletedSound = "level-completed";
// The level's id, or where it comes from when it has none (or cannot be read).
std::string NameOf(LevelData& level) {
  try {
    if (const auto& id = level.Id()) return *id;
  } catch (const LevelParseError&) {
  }
  return level.DisplayName();
}

}  // namespace

void LevelRunner::Start() {
  if (GameEventManager::Exists()) {
    GameEventManager::Instance()->RegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                                                       EventHandler::Of(this, &LevelRunner::OnEvent));
    listening_ = true;
  }
  if (levels.empty()) {
    engine::Log::Warning(std::string(kTag) + "No level to play");
    return;
  }
  StartLevel(0);
}

void LevelRunner::OnDestroy() {
  if (listening_ && GameEventManager::Exists())
    GameEventManager::Instance()->UnRegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                                                         EventHandler::Of(this, &LevelRunner::OnEvent));
}

void LevelRunner::StartLevel(int index) {
  if (!board || levels.empty()) return;
  current_ =
      ((index % static_cast<int>(levels.size())) + static_cast<int>(levels.size())) % static_cast<int>(levels.size());
  const std::shared_ptr<LevelData>& level = levels[current_];
  board->SetupLevel(level, std::make_shared<LevelSaveData>());
  board->ResetBoard(false);
  const std::string name = NameOf(*level);
  if (titleText) titleText->text = name;
  engine::Log::Info(std::string(kTag) + "Level started: " + name);
}

void LevelRunner::OnEvent(const std::string& eventId, const engine::Boxed&) {
  if (eventId != GameEventManager::EventId_ActiveLevelCompleted || IsInvoking(kNextLevel)) return;
  engine::Log::Info(std::string(kTag) + "Level completed: " + NameOf(*levels[current_]));
  if (SoundManager::Exists()) SoundManager::Instance()->Play(kLevelCompletedSound);
  Invoke(
      kNextLevel, [this] { StartLevel(current_ + 1); }, nextLevelDelay);
}

}  // namespace lumo::pathgrid
