// Object pool: clones made once and reused, hidden by deactivation or by a canvas group.
#include "services/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace lumo {

// Lends out clones of one template and takes them back hidden, so a clone is built only when no
// free one is left. GetObject takes the first free marker in the list or calls CreateObject, then
// shows the clone and clears its free flag; a return moves it back under the pool's parent, hides
// it and sets the flag. CreateObject ends with that same return, so new and returned clones start
// from one state. The pool pointer on each marker lets the static return find the owning pool from
// the clone alone.
ObjectPool::ObjectPool(engine::Prefab objectTemplate, int initialSize, engine::Transform* parent,
                       PoolBehaviour poolBehaviour)
    : objectTemplate(std::move(objectTemplate)), parent(parent), poolBehaviour(poolBehaviour) {
  for (int i = 0; i < initialSize; ++i) CreateObject();
}

// Clones can outlive the pool, and their back pointer is a raw one, so it has to be cleared here
// or a later return would call into a dead pool.
ObjectPool::~ObjectPool() {
  for (const engine::Ref<PoolObject>& marker : poolObjects)
    if (marker && marker->pool == this) marker->pool = nullptr;
}

engine::GameObject* ObjectPool::GetObject() {
  bool instantiated = false;
  return GetObject(nullptr, instantiated);
}

engine::GameObject* ObjectPool::GetObject(bool& instantiated) { return GetObject(nullptr, instantiated); }

engine::GameObject* ObjectPool::GetObject(engine::Transform* parent) {
  bool instantiated = false;
  return GetObject(parent, instantiated);
}

engine::GameObject* ObjectPool::GetObject(engine::Transform* parent, bool& instantiated) {
  instantiated = false;
  PoolObject* free = nullptr;
  // Destroyed clones stay in the list as null entries and are stepped over. One queued for
  // destruction is still alive until the frame ends, so it is skipped too, or the caller would get
  // an object about to vanish.
  for (const engine::Ref<PoolObject>& marker : poolObjects)
    if (marker && marker->isInPool && !marker->gameObject()->destroyQueued()) {
      free = marker.get();
      break;
    }
  if (!free) {
    // The new clone comes back hidden and marked free, which is why it goes through the same
    // showing steps below as a reused one.
    free = CreateObject();
    if (!free) return nullptr;
    instantiated = true;
  }
  SetShown(free, true);
  free->isInPool = false;
  if (parent) free->transform()->SetParent(parent, false);
  return free->gameObject();
}

void ObjectPool::SetShown(PoolObject* poolObject, bool shown) {
  // In canvas-group mode a clone whose group has been destroyed is left as it is.
  if (poolBehaviour == PoolBehaviour::HostObject) {
    poolObject->gameObject()->SetActive(shown);
  } else if (engine::CanvasGroup* group = poolObject->canvasGroup.get()) {
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
  }
}

void ObjectPool::ReturnObjectToPool(PoolObject* poolObject) {
  if (!poolObject) return;
  // The marker is not checked against this pool: it takes on this pool's parent and way of hiding,
  // so pass only clones this pool made. The static overloads ensure that by going through the
  // marker's own pool.
  poolObject->transform()->SetParent(parent.get(), false);
  SetShown(poolObject, false);
  poolObject->isInPool = true;
}

void ObjectPool::ReturnObjectToPool(engine::GameObject* host) {
  if (!host) return;
  PoolObject* marker = host->GetComponent<PoolObject>();
  if (!marker || !marker->pool) {
    engine::Log::Warning("[ObjectPool] ReturnToPool: The gameObject " + host->name + " does not belong to any pool.");
    return;
  }
  marker->pool->ReturnObjectToPool(marker);
}

void ObjectPool::ReturnObjectToPool(engine::Component* component) {
  if (component) ReturnObjectToPool(component->gameObject());
}

void ObjectPool::ReturnAllObjectsToPool() {
  // Copied: a clone's callbacks must not see the list change under them.
  std::vector<engine::Ref<PoolObject>> markers = poolObjects;
  for (const engine::Ref<PoolObject>& marker : markers)
    if (marker) ReturnObjectToPool(marker.get());
}

PoolObject* ObjectPool::CreateObject() {
  engine::Scene* scene = parent ? parent->scene() : engine::Scene::Current();
  if (!scene) return nullptr;
  engine::GameObject* clone = objectTemplate.Instantiate(*scene, nullptr);
  if (!clone) return nullptr;
  auto* marker = clone->AddComponent<PoolObject>();
  marker->pool = this;
  // The group must be on the marker before the return below, which hides the clone through it. A
  // group the template already has is reused.
  if (poolBehaviour == PoolBehaviour::CanvasGroup) {
    engine::CanvasGroup* group = clone->GetComponent<engine::CanvasGroup>();
    marker->canvasGroup = group ? group : clone->AddComponent<engine::CanvasGroup>();
  }
  poolObjects.emplace_back(marker);
  ReturnObjectToPool(marker);
  return marker;
}

void ObjectPool::DestroyAllObjects() {
  for (const engine::Ref<PoolObject>& marker : poolObjects)
    if (marker) {
      // Destruction waits for the end of the frame, so the clone is cut loose first: returning it
      // in the meantime gives a warning and does not put it back in the emptied pool.
      marker->pool = nullptr;
      engine::Destroy(marker->gameObject());
    }
  poolObjects.clear();
}

engine::Transform* ObjectPool::CreatePoolContainer(engine::Transform* containerParent, const std::string& name) {
  engine::Scene* scene = containerParent ? containerParent->scene() : engine::Scene::Current();
  if (!scene) return nullptr;
  // Under a UI parent the container is a rect transform too, so the rows keep their layout.
  const bool ui = dynamic_cast<engine::RectTransform*>(containerParent) != nullptr;
  engine::GameObject* container = ui ? scene->CreateGameObject<engine::RectTransform>(name, containerParent)
                                     : scene->CreateGameObject(name, containerParent);
  container->SetActive(false);
  return container->transform();
}

}  // namespace lumo
