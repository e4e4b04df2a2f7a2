// The builders' shared parts.
#include "scene/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace lumo::pathgrid {

// Creates a UI object whose anchors sit on its parent's opposite corners with zero offsets, so its
// rectangle equals the parent's and follows it when the parent is resized.
engine::GameObject* SceneParts::FullScreen(const char* name, engine::Transform* parent) const {
  engine::GameObject* object = scene.CreateGameObject<engine::RectTransform>(name, parent);
  auto* rect = object->GetComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return object;
}

}  // namespace lumo::pathgrid
