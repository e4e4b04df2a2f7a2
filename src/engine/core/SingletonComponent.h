// Base of manager components: one instance per type and scene, reached through Instance().
#pragma once

#include <string>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace singleton_log {
void InstanceAlreadySet(const std::string& typeName);
void NullInstance(const std::string& typeName);
}  // namespace singleton_log

template <class T>
class SingletonComponent : public Behaviour {
 public:
  // The instance of the current scene; when none is set it is looked up among the scene's
  // active objects and kept. Null (with a warning line) when there is none.
  static T* Instance() {
    if (Scene* scene = Scene::Current()) {
      Ref<Component>& slot = scene->singletons_[std::type_index(typeid(T))];
      if (Component* set = slot.get()) return static_cast<T*>(set);
      if (T* found = scene->template FindObjectOfType<T>()) {
        slot = Ref<Component>(found);
        return found;
      }
    }
    singleton_log::NullInstance(TypeName<T>());
    return nullptr;
  }

  static bool Exists() {
    Scene* scene = Scene::Current();
    if (!scene) return false;
    auto it = scene->singletons_.find(std::type_index(typeid(T)));
    return it != scene->singletons_.end() && static_cast<bool>(it->second);
  }

 protected:
  // Makes this the instance unless another one is set (then it warns and is not used).
  bool SetInstance() {
    Ref<Component>& slot = scene()->singletons_[std::type_index(typeid(T))];
    if (Component* set = slot.get(); set && set != this) {
      singleton_log::InstanceAlreadySet(TypeName<T>());
      return false;
    }
    slot = Ref<Component>(static_cast<Component*>(this));
    return true;
  }

  // Managers that override Awake call SetInstance() themselves.
  void Awake() override { SetInstance(); }
};

}  // namespace engine
