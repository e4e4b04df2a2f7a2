// A named object in a scene: owns its components, has one transform (plain or rect), and can
// be switched on and off.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"

namespace engine {

class Transform;
class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  std::string name;

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // Adds a component built from `args`. On an active object it wakes at once (Awake, then
  // OnEnable); on an inactive one when the object first becomes active. Adding a Transform
  // type (RectTransform) replaces the plain transform in place, keeping parent, children and
  // local values, and returns the existing one if it is already of that type.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its children depth-first, in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

  // Destroy() was called and the object goes at the end of the frame.
  bool destroyQueued() const { return destroyQueued_; }

  enum class Search { Self, Children, Parents };
  // Calls `visit` on each component in the search order until it returns true.
  void VisitComponents(Search search, bool includeInactive, const std::function<bool(Component*)>& visit) const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Behaviour;
  friend void Destroy(GameObject*);
  friend void DontDestroyOnLoad(GameObject*);

  GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
  void AttachComponent(std::unique_ptr<Component> component);
  void ReplaceTransform(std::unique_ptr<Transform> transform);
  // Brings every behaviour in this subtree in line with its active and enabled state: Awake,
  // OnEnable or OnDisable as needed, and stops routines of objects that went inactive.
  void RefreshHierarchy();
  void RefreshSelf();
  // This object and everything under it, depth-first in sibling order.
  void CollectSubtree(std::vector<GameObject*>& out);

  Scene* scene_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool keepOnLoad_ = false;
  bool destroyQueued_ = false;
  bool dying_ = false;                                  // being destroyed right now: inactive in hierarchy from here on
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (auto* existing = dynamic_cast<T*>(components_.front().get())) return existing;
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = made.get();
    ReplaceTransform(std::move(made));
    return raw;
  } else {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = made.get();
    AttachComponent(std::move(made));
    return raw;
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitComponents(Search::Children, includeInactive,
                  [&](Component* c) { return (found = ComponentCast<T>(c)) != nullptr; });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitComponents(Search::Children, includeInactive, [&](Component* c) {
    if (auto* t = ComponentCast<T>(c)) found.push_back(t);
    return false;
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  T* found = nullptr;
  VisitComponents(Search::Parents, true, [&](Component* c) { return (found = ComponentCast<T>(c)) != nullptr; });
  return found;
}

// Component's lookups forward to its object; defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
