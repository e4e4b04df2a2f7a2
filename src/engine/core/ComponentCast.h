// dynamic_cast of a component, remembered per dynamic type: each frame's walks over the scene
// ask the same few questions (is this a layout group, a graphic, a canvas?) of thousands of
// components, and a dynamic_cast that fails compares type names through every base class.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);  // an interface a component may also have
  } else {
    if (!c) return nullptr;
    // Per thread, so that no lock is needed; the answer for a type never changes.
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    return it->second ? static_cast<T*>(c) : nullptr;
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
