// Weak handle to an object or component: reads as null once the target is destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // T may be a component type or an interface that a component implements.
  Ref(T* target) : target_(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      alive_ = static_cast<const Object*>(target)->aliveToken();
    } else {
      static_assert(std::is_polymorphic_v<T>, "Ref<T> needs an engine object or a polymorphic interface");
      if (auto* object = dynamic_cast<const Object*>(target))
        alive_ = object->aliveToken();
      else
        target_ = nullptr;
    }
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    alive_.reset();
    target_ = nullptr;
  }

  // Two handles to destroyed targets compare equal, as two nulls do.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<const bool> alive_;
  T* target_ = nullptr;
};

}  // namespace engine
