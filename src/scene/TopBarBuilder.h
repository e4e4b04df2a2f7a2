// Builds the top bar over every screen: back button, header, star count, the star-currency
// counter of the home-decoration screen, the challenge button and the notification dot.
#pragma once

#include "scene/MenuStyle.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace lumo::pathgrid {

class TopBar;

class TopBarBuilder {
 public:
  // `parent` fills the safe area; the bar sits at its top.
  static TopBar* Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style);
};

}  // namespace lumo::pathgrid
