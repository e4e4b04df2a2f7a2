// Plays levels one after the other until the menus can start them: asks the game manager for
// the first open level of the catalogue's first pack (or the one level file it is given), and
// when no level-complete popup is there to lead on, moves to the next level a second after
// the board reports the level completed (the same level again at the end of the pack).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace lumo::pathgrid {

class PackInfo;

class LevelRunner : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleText;
  // The pack to play; the catalogue's first pack when none is given.
  std::shared_ptr<PackInfo> pack;
  bool useCatalogue = true;  // false: play only `pack` (nothing when there is none)
  float nextLevelDelay = 1.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartLevel(int index);
  void OnEvent(const std::string& eventId, const engine::Boxed& data);
  bool listening_ = false;
};

}  // namespace lumo::pathgrid
