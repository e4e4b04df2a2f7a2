// Shows, once the scene has started, the notices of problems found while it was built (a data
// folder that cannot be written, a level file that cannot be played), when the player can still
// act on them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo::pathgrid {

class StartupNotices : public engine::Behaviour {
 public:
  // (popup id, message), in showing order.
  std::vector<std::pair<std::string, std::string>> notices;
  // The level file to play could not be played: a headless run ends with a failure status.
  bool LevelRefused() const;

  // `path` on lines of at most about `width` characters, broken after a '/': the notice's
  // text wraps at spaces only, and a long path would run out of the panel.
  static std::string FoldPath(const std::string& path, size_t width = 28);

 protected:
  void Start() override;
};

}  // namespace lumo::pathgrid
