// Base of every part attached to a GameObject (transforms, behaviours, UI parts).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;
  // The object's name.
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component();

 private:
  friend class GameObject;
  friend class Scene;
  friend void Destroy(Component*);
  GameObject* gameObject_ = nullptr;
  bool destroyQueued_ = false;
};

}  // namespace engine

// The lookups above are defined in GameObject.h.
#include "engine/core/GameObject.h"
