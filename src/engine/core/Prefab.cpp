// Prefab: runs its builder in a scene.
#include "engine/core/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// Resolves the scene from the parent, or takes the current one when there is no parent, then
// passes it to the overload that calls the builder; either step logs and returns null when it
// can't go on.
GameObject* Prefab::Instantiate(Transform* parent) const {
  Scene* scene = parent ? parent->scene() : Scene::Current();
  if (!scene) {
    Log::Error("Prefab.Instantiate: no scene for '" + name_ + "'");
    return nullptr;
  }
  return Instantiate(*scene, parent);
}

GameObject* Prefab::Instantiate(Scene& scene, Transform* parent) const {
  if (!build_) {
    Log::Error("Prefab.Instantiate: prefab '" + name_ + "' has no builder");
    return nullptr;
  }
  return build_(scene, parent);
}

}  // namespace engine
