// Liveness flag and the destroy entry points.
#include "engine/core/Object.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

namespace engine {

// Tracks whether an object is alive and turns destroy requests into work for its scene. The flag
// is allocated apart from the object, so tokens can still read it after the object is gone.
// Immediate requests are marked and queued with the scene, and delayed ones go to the scene's
// scheduler.
Object::Object() : alive_(std::make_shared<bool>(true)) {}

Object::~Object() { *alive_ = false; }

void Destroy(GameObject* object) {
  // The queued mark makes repeated calls harmless: an object enters the scene's queue once.
  if (!object || !object->alive() || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  object->scene_->QueueDestroy(object);
}

void Destroy(Component* component) {
  if (!component || !component->alive() || component->destroyQueued_) return;
  if (component == component->gameObject()->transform()) {
    Log::Warning("Destroy: a transform cannot be removed from its object; destroy the object instead");
    return;
  }
  component->destroyQueued_ = true;
  component->scene()->QueueDestroy(component);
}

void Destroy(Object* object) {
  // A null pointer, or an object of neither kind, falls through both casts and nothing happens.
  if (auto* go = dynamic_cast<GameObject*>(object))
    Destroy(go);
  else if (auto* component = dynamic_cast<Component*>(object))
    Destroy(component);
}

void Destroy(Object* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  if (delaySeconds <= 0.0f) return Destroy(object);
  Scene* scene = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(object))
    scene = go->scene();
  else if (auto* component = dynamic_cast<Component*>(object))
    scene = component->scene();
  // destroyQueued_ is not set here, so an immediate Destroy can still come first.
  if (scene) scene->scheduler().DestroyAfter(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  object->transform()->root()->gameObject()->keepOnLoad_ = true;
}

}  // namespace engine
