// Boxed value arrays (an event's or a popup's payload): values of any type, tested by their
// exact run-time type.
#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

using Boxed = std::vector<std::any>;

// Exact type: a derived class, a const-qualified or a converted type does not match.
template <class T>
bool IsExactly(const std::any& value) {
  return value.type() == typeid(T);
}
inline bool IsExactly(const std::any& value, const std::type_info& type) { return value.type() == type; }

// The value as T, or null when it is not exactly a T.
template <class T>
const T* Unbox(const std::any& value) {
  return std::any_cast<T>(&value);
}

// Boxes each value; text literals become std::string so that they read back as strings.
template <class... T>
Boxed Box(T&&... values) {
  Boxed boxed;
  boxed.reserve(sizeof...(T));
  auto push = [&boxed](auto&& value) {
    using V = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>)
      boxed.emplace_back(std::string(value));
    else
      boxed.emplace_back(std::forward<decltype(value)>(value));
  };
  (push(std::forward<T>(values)), ...);
  return boxed;
}

}  // namespace engine
