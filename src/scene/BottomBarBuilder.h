// Builds the bottom bar of the main and home-decoration screens: the bundles tab and the
// home tab, each with its highlight.
#pragma once

#include "scene/MenuStyle.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class BottomBar;

namespace lumo::pathgrid {

class BottomBarBuilder {
 public:
  static BottomBar* Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style);
};

}  // namespace lumo::pathgrid
