// Builds the home screen "main": the title art, the play button to the bundles, and the
// challenge and settings entries.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "scene/MenuStyle.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace lumo {
class Screen;
}

namespace lumo::pathgrid {

class MainScreenBuilder {
 public:
  // `lineColors`: the board's palette, which the title art borrows.
  static lumo::Screen* Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style,
                             const std::vector<engine::Color>& lineColors);
};

}  // namespace lumo::pathgrid
