// Plays levels one after the other through the game manager until the menus start them.
#include "scene/LevelRunner.h"

#include "board/LevelData.h"
#include "board/PackInfo.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "services/GameEventManager.h"
#include "ui/PopupManager.h"

namespace lumo::pathgrid {

namespace {
constexpr const char* kTag = "[LevelRunner] ";
constexpr const char* kNextLevel = "NextLevel";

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
    GameEventManager::Instance()->RegisterEventHandler(GameEventManager::EventId_LevelStarted,
                                                       EventHandler::Of(this, &LevelRunner::OnEvent));
    listening_ = true;
  }
  GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
  if (!pack && useCatalogue && game && !game->BundleInfos().empty() && !game->BundleInfos()[0]->PackInfos().empty())
    pack = game->BundleInfos()[0]->PackInfos()[0];
  if (!game || !pack || pack->levelFiles.empty()) {
    engine::Log::Warning(std::string(kTag) + "No level to play");
    return;
  }
  // Where the player left off: the level after the furthest completed one.
  StartLevel(std::min(game->GetNumCompletedLevels(*pack), static_cast<int32_t>(pack->levelFiles.size()) - 1));
}

void LevelRunner::OnDestroy() {
  if (listening_ && GameEventManager::Exists()) {
    GameEventManager::Instance()->UnRegisterEventHandler(GameEventManager::EventId_ActiveLevelCompleted,
                                                         EventHandler::Of(this, &LevelRunner::OnEvent));
    GameEventManager::Instance()->UnRegisterEventHandler(GameEventManager::EventId_LevelStarted,
                                                         EventHandler::Of(this, &LevelRunner::OnEvent));
  }
}

void LevelRunner::StartLevel(int index) {
  if (!GameManager::Exists() || !pack) return;
  const auto& levels = pack->LevelDatas();
  if (index < 0 || index >= static_cast<int>(levels.size())) index = 0;
  const std::shared_ptr<LevelData>& level = levels[static_cast<size_t>(index)];
  GameManager::Instance()->StartLevel(pack, level);
}

void LevelRunner::OnEvent(const std::string& eventId, const engine::Boxed&) {
  GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
  if (!game || !game->ActiveLevelData) return;
  // Whoever started it: this runner, or the level-complete popup's next and replay buttons.
  if (eventId == GameEventManager::EventId_LevelStarted) {
    const std::string name = NameOf(*game->ActiveLevelData);
    if (titleText) titleText->text = name;
    engine::Log::Info(std::string(kTag) + "Level started: " + name);
    return;
  }
  if (eventId != GameEventManager::EventId_ActiveLevelCompleted || IsInvoking(kNextLevel)) return;
  engine::Log::Info(std::string(kTag) + "Level completed: " + NameOf(*game->ActiveLevelData));
  // The level-complete popup leads on once there is one.
  if (PopupManager::Exists() && PopupManager::Instance()->GetPopupById(GameManager::kLevelCompletePopup)) return;
  const int next = game->ActiveLevelData->LevelIndex() + 1;
  Invoke(
      kNextLevel, [this, next] { StartLevel(next); }, nextLevelDelay);
}

}  // namespace lumo::pathgrid
