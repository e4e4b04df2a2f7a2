// Base of everything that lives in a scene (objects and components): the liveness flag that
// weak handles read, and the destroy entry points.
#pragma once

#include <memory>

namespace engine {

class GameObject;
class Component;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Shared with every Ref to this object; reads false once the object is destroyed.
  std::shared_ptr<const bool> aliveToken() const { return alive_; }
  bool alive() const { return *alive_; }

 protected:
  Object();

 private:
  friend class Scene;
  friend class GameObject;
  void MarkDestroyed() { *alive_ = false; }

  std::shared_ptr<bool> alive_;
};

// Removes the object (with its children and components) at the end of the current frame.
void Destroy(GameObject* object);
// Removes the component at the end of the current frame (an object's transform cannot be removed).
void Destroy(Component* component);
// Either of the above, chosen by the object's kind.
void Destroy(Object* object);
// The same after `delaySeconds` of scaled time.
void Destroy(Object* object, float delaySeconds);
// Keeps the object's root (and everything under it) when the engine moves to a new scene.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
