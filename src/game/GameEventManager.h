// The game's event bus and its table of events.
//
// Values are boxed as these exact types (an exact-type check, no conversions):
//   "BundleSelected"       std::shared_ptr<lumo::pathgrid::BundleInfo>  (the bundle shown)
//   "PackSelected"         std::shared_ptr<lumo::pathgrid::PackInfo>    (the pack chosen)
//   "ActiveLevelCompleted" int32_t                                      (moves used)
//   "LevelStarted", "StarsIncreased": no values.
#pragma once

#include <memory>
#include <string>

#include "game/EventManager.h"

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

  const EventDataTypes& GetEventDataTypes() override;
};

}  // namespace lumo::pathgrid
