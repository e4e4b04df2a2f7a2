// Pool of clones of a template: hands out a free clone (making one when none is free) and
// takes clones back by hiding them under its parent. It never shrinks; its clones live in
// the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "services/PoolObject.h"

namespace lumo {

class ObjectPool {
 public:
  // How a free clone is hidden.
  enum class PoolBehaviour {
    HostObject = 0,   // its object is deactivated
    CanvasGroup = 1,  // it stays active; its canvas group is transparent and ignores input
  };

  // Makes initialSize free clones under parent at once.
  ObjectPool(engine::Prefab objectTemplate, int initialSize, engine::Transform* parent, PoolBehaviour poolBehaviour);
  // Clones stay in the scene; their markers forget this pool.
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The first free clone in creation order, shown; a new one when none is free
  // (instantiated = true). With a parent the clone moves under it, keeping its local
  // placement; without one it stays under the pool's parent. Null when the template cannot
  // be built.
  engine::GameObject* GetObject();
  engine::GameObject* GetObject(bool& instantiated);
  engine::GameObject* GetObject(engine::Transform* parent);
  engine::GameObject* GetObject(engine::Transform* parent, bool& instantiated);
  // The same, returning the clone's component T (null if it has none).
  template <class T>
  T* GetObject() {
    bool instantiated = false;
    return GetObject<T>(nullptr, instantiated);
  }
  template <class T>
  T* GetObject(bool& instantiated) {
    return GetObject<T>(nullptr, instantiated);
  }
  template <class T>
  T* GetObject(engine::Transform* parent) {
    bool instantiated = false;
    return GetObject<T>(parent, instantiated);
  }
  template <class T>
  T* GetObject(engine::Transform* parent, bool& instantiated) {
    engine::GameObject* host = GetObject(parent, instantiated);
    return host ? host->GetComponent<T>() : nullptr;
  }

  // Hides the clone under the pool's parent (again, if it is already free).
  void ReturnObjectToPool(PoolObject* poolObject);
  // For any object: returns it to the pool that made it, or warns that it has none.
  static void ReturnObjectToPool(engine::GameObject* host);
  static void ReturnObjectToPool(engine::Component* component);
  void ReturnAllObjectsToPool();

  // One more free clone; null when the template cannot be built.
  PoolObject* CreateObject();

  // Destroys every clone this pool made, free or handed out (at the end of the frame), and
  // empties the pool; it refills on demand.
  void DestroyAllObjects();

  // A new, inactive, empty object under containerParent, for use as a pool's parent.
  static engine::Transform* CreatePoolContainer(engine::Transform* containerParent, const std::string& name);

  const std::vector<engine::Ref<PoolObject>>& PoolObjects() const { return poolObjects; }
  engine::Transform* Parent() const { return parent.get(); }

 private:
  void SetShown(PoolObject* poolObject, bool shown);

  engine::Prefab objectTemplate;
  std::vector<engine::Ref<PoolObject>> poolObjects;  // creation order; a destroyed clone reads null
  engine::Ref<engine::Transform> parent;
  PoolBehaviour poolBehaviour;
};

}  // namespace lumo
