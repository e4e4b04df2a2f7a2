// The level list: the chosen pack's levels as recycled tiles.
#include "screens/LevelListScreen.h"

#include <cstdio>

#include "board/LevelData.h"
#include "board/PackInfo.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "screens/LevelListItem.h"
#include "services/GameEventManager.h"

namespace lumo::pathgrid {

void LevelListScreen::Initialize() {
  Screen::Initialize();
  if (GameEventManager* bus = GameEventManager::Instance()) {
    bus->RegisterEventHandler(GameEventManager::EventId_PackSelected,
                              EventHandler::Of(this, &LevelListScreen::OnPackSelected));
    registered_ = true;
  }
}

void LevelListScreen::OnDestroy() {
  if (registered_ && GameEventManager::Exists())
    GameEventManager::Instance()->UnRegisterEventHandler(GameEventManager::EventId_PackSelected,
                                                         EventHandler::Of(this, &LevelListScreen::OnPackSelected));
  // The rows live on in the scene until it is torn down; the handler goes first.
  levelListHandler.reset();
}

void LevelListScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  if (back) Refresh();
}

void LevelListScreen::OnPackSelected(const std::string&, const engine::Boxed& data) {
  if (data.empty() || data[0].type() != typeid(std::shared_ptr<PackInfo>)) return;
  const auto pack = std::any_cast<std::shared_ptr<PackInfo>>(data[0]);
  if (!pack) return;
  // The same pack again keeps its tiles, but levels solved since then must show it (a player
  // can come back to the pack through the menus, not only with the back action).
  if (pack == currentPackInfo)
    Refresh();
  else
    UpdateList(pack);
}

void LevelListScreen::Refresh() {
  ShowPackName();
  if (levelListHandler) levelListHandler->Refresh();
}

void LevelListScreen::ShowPackName() {
  if (!packNameText || !currentPackInfo) return;
  GameManager* game = GameManager::Instance();
  const int completed = game ? game->GetNumCompletedLevels(*currentPackInfo) : 0;
  const int total = static_cast<int>(currentPackInfo->levelFiles.size());
  char count[48];
  std::snprintf(count, sizeof count, kHeaderFormat, completed, total);
  packNameText->SetText(currentPackInfo->packName + count);
}

void LevelListScreen::UpdateList(const std::shared_ptr<PackInfo>& pack) {
  currentPackInfo = pack;
  ShowPackName();
  if (!levelListHandler) {
    levelListHandler = std::make_unique<lumo::RecyclableListHandler<std::shared_ptr<LevelData>>>(
        pack->LevelDatas(), levelListItemTemplate, levelListItemSize, levelListContainer.get(),
        levelListScrollRect.get());
    levelListHandler->OnListItemCreated = [self = engine::Ref<LevelListScreen>(this)](auto* row) {
      if (auto* tile = dynamic_cast<LevelListItem*>(row))
        tile->onUnavailable = [self](LevelData& level) {
          if (self) self->WarnUnavailable(level);
        };
    };
    levelListHandler->columns = levelListColumns;
    levelListHandler->columnSpacing = levelListColumnSpacing;
    engine::Ref<LevelListScreen> self(this);
    levelListHandler->OnListItemClicked = [self](std::shared_ptr<LevelData> level) {
      if (self) self->OnLevelListItemClicked(level);
    };
    levelListHandler->Setup();
  } else {
    levelListHandler->UpdateDataObjects(pack->LevelDatas());
  }
}

void LevelListScreen::WarnUnavailable(LevelData& level) {
  if (!warned_.insert(&level).second) return;
  std::string reason = level.DisplayName();
  try {
    level.Id();
  } catch (const LevelParseError& e) {
    reason = e.what();  // names the level and its file
  }
  engine::Log::Warning(std::string(kUnavailableWarning) + reason);
}

void LevelListScreen::OnLevelListItemClicked(const std::shared_ptr<LevelData>& level) {
  GameManager* game = GameManager::Instance();
  if (!level || !game || game->IsLevelLocked(*level)) return;
  // A level whose file is missing shows as unavailable and is not started.
  if (!LevelListItem::IsAvailable(*level)) return;
  game->isChallenge = false;
  game->StartLevel(currentPackInfo, level);
}

}  // namespace lumo::pathgrid
