// The two warning lines of SingletonComponent.
#include "engine/core/SingletonComponent.h"

#include "engine/core/Log.h"

namespace engine::singleton_log {

// Both functions only log and return, leaving the caller to refuse or return null; being outside
// the template, they keep Log.h out of its header.
void InstanceAlreadySet(const std::string& typeName) {
  Log::Warning("[SingletonComponent] Instance already set for type " + typeName);
}

void NullInstance(const std::string& typeName) {
  Log::Warning("[SingletonComponent] Returning null instance for component of type " + typeName + ".");
}

}  // namespace engine::singleton_log
