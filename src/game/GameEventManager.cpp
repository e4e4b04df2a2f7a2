// The game's event bus: the one table of events, built once and shared by every instance.
#include "game/GameEventManager.h"

#include <cstdint>
#include <typeindex>

namespace lumo::pathgrid {

const EventDataTypes& GameEventManager::GetEventDataTypes() {
  static const EventDataTypes kTable = {
      {EventId_BundleSelected, {std::type_index(typeid(std::shared_ptr<BundleInfo>))}},
      {EventId_PackSelected, {std::type_index(typeid(std::shared_ptr<PackInfo>))}},
      {EventId_ActiveLevelCompleted, {std::type_index(typeid(int32_t))}},
      {EventId_LevelStarted, {}},
      {EventId_StarsIncreased, {}},
  };
  return kTable;
}

}  // namespace lumo::pathgrid
