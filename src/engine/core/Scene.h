// The scene: owns every GameObject, runs their lifecycle steps for the Engine, and keeps the
// per-scene state (routines, delayed calls, pending destroys, singleton instances).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Scheduler;
class Transform;
template <class T>
class SingletonComponent;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being run: the Engine's, or the first one made when there is no Engine.
  static Scene* Current();

  // A new active object with a plain Transform, under `parent` (local values zero).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // The same with a transform of type TTransform (RectTransform for UI objects).
  template <class TTransform>
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

  // First component of type T in creation order of the objects.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // First active object with that name, in creation order.
  GameObject* Find(std::string_view name) const;
  // Objects without a parent, in sibling order.
  std::vector<GameObject*> GetRootGameObjects() const;
  int objectCount() const { return static_cast<int>(objects_.size()); }

  // Moves on every change of hierarchy, sibling order, activity, components or enabled state.
  // Lists derived from the hierarchy (the draw list, the layout nodes) are rebuilt only when
  // it moved. Values are unique across scenes, so a list kept for a freed scene never matches
  // a new one at the same address.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void MarkHierarchyChanged() { ++hierarchyVersion_; }

  // Data that another engine part derives from this scene, made on first use and freed with
  // the scene (one per type).
  struct Derived {
    virtual ~Derived() = default;
  };
  template <class T>
  T& derived() const;

  Scheduler& scheduler() { return *scheduler_; }

  // Frame steps, called by the Engine in this order.
  void BeginFrame();
  void RunStart();
  void RunUpdate();
  void RunRoutines();    // routines, delayed calls, delayed destroys
  void RunEndOfFrame();  // end-of-frame waits, then destroys
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  template <class T>
  friend class SingletonComponent;

  static void SetCurrent(Scene* scene);
  GameObject* AddObject(std::unique_ptr<Transform> transform, std::string name, Transform* parent);
  void RegisterBehaviour(Behaviour* behaviour);
  // Awake, OnEnable or OnDisable as the behaviour's state now asks; stops its routines when its
  // object is inactive.
  void RefreshBehaviour(Behaviour* behaviour);
  void QueueDestroy(Object* object);
  void DestroyQueued();
  // Destroys these objects and everything under them: OnDisable, OnDestroy, then freed.
  void DestroyObjects(const std::vector<GameObject*>& roots);
  void DestroyComponentNow(Component* component);
  // Tears down every object (kept ones too unless `spareKept`), with OnDisable and OnDestroy.
  void DestroyAll(bool spareKept);
  void MoveKeptTo(Scene& next);
  void CompactBehaviours();
  std::vector<Transform*>& roots() { return roots_; }

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Transform*> roots_;                     // sibling order of root objects
  std::vector<Behaviour*> behaviours_;                // creation order; null once destroyed
  size_t frameBehaviourCount_ = 0;                    // behaviours that take part in this frame
  std::vector<Ref<Object>> destroyQueue_;
  std::unordered_map<std::type_index, Ref<Component>> singletons_;
  std::unique_ptr<Scheduler> scheduler_;
  bool tearingDown_ = false;
  // Each scene counts from its own serial number times 2^40 (a plain count: the scene is used
  // on one thread).
  uint64_t hierarchyVersion_ = ++sceneCounter_ << 40;
  mutable std::unordered_map<std::type_index, std::unique_ptr<Derived>> derived_;

  static inline std::atomic<uint64_t> sceneCounter_{0};

  static inline Scene* current_ = nullptr;
};

template <class TTransform>
GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>, "CreateGameObject<T> needs a Transform type");
  return AddObject(std::make_unique<TTransform>(), std::move(name), parent);
}

template <class T>
T& Scene::derived() const {
  static_assert(std::is_base_of_v<Derived, T>, "derived<T> needs a Scene::Derived type");
  std::unique_ptr<Derived>& slot = derived_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<T>();
  return static_cast<T&>(*slot);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (!includeInactive && !object->activeInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& object : objects_) {
    if (!includeInactive && !object->activeInHierarchy()) continue;
    for (T* c : object->GetComponents<T>()) found.push_back(c);
  }
  return found;
}

}  // namespace engine
