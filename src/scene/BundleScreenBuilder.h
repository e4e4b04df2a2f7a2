// Builds the bundle screen "bundles": the bundle's name between the two arrows, and the pack
// list whose rows come from the template each bundle names ("pack_list_item").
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

class BundleScreenBuilder {
 public:
  static constexpr const char* kPackListItemTemplate = "pack_list_item";
  static lumo::Screen* Build(engine::Scene& scene, engine::Transform* parent, const MenuStyle& style);
};

}  // namespace lumo::pathgrid
