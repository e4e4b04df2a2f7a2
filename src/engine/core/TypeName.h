// Readable class names for log lines (the name without its namespaces).
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace engine
