// Builds the level list "pack_levels": the pack's name with its count, and a scrolling grid of
// numbered tiles (LevelListItem) that the list recycles as it scrolls.
#pragma once

#include "scene/MenuStyle.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace lumo {
class Screen;
}

namespace lumo::pathgrid {

class LevelListScreenBuilder {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kTileSide = 176.0f;
  static constexpr float kSpacing = 30.0f;
  static lumo::Screen* Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style);
};

}  // namespace lumo::pathgrid
