// The game's event bus and its table of events.
//
// Values are boxed as these exact types (an exact-type check, no conversions):
//   "BundleSelected"       std::shared_ptr<lumo::pathgrid::BundleInfo>  (the bundle shown)
//   "PackSelected"         std::shared_ptr<lumo::pathgrid::PackInfo>    (the pack chosen)
//   "ActiveLevelCompleted" int32_t                                      (moves used)
//   "LevelStarted", "StarsIncreased": no values.
//
// Header-only on purpose: the board (a library below the game's in link order) sends on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "services/EventManager.h"

namespace lumo::pathgrid {
class BundleInfo;
class PackInfo;
}  // namespace lumo::pathgrid

namespace lumo::pathgrid {

class GameEventManager : public EventManager<GameEventManager> {
 public:
  static constexpr const char* EventId_BundleSelected = "BundleSelected";
  static constexpr const char* EventId_PackSelected = "PackSelected";
  static constexpr const char* EventId_ActiveLevelCompleted = "ActiveLevelCompleted";
  static constexpr const char* EventId_LevelStarted = "LevelStarted";
  static constexpr const char* EventId_StarsIncreased = "StarsIncreased";

  // Built once for the whole program and shared by every instance.
  const EventDataTypes& GetEventDataTypes() override {
    static const EventDataTypes kTable = {
        {EventId_BundleSelected, {std::type_index(typeid(std::shared_ptr<BundleInfo>))}},
        {EventId_PackSelected, {std::type_index(typeid(std::shared_ptr<PackInfo>))}},
        {EventId_ActiveLevelCompleted, {std::type_index(typeid(int32_t))}},
        {EventId_LevelStarted, {}},
        {EventId_StarsIncreased, {}},
    };
    return kTable;
  }
};

}  // namespace lumo::pathgrid
