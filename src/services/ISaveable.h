// An object that owns one named section of the save file (registered with the SaveManager).
#pragma once

#include <string>

#include "services/SaveDictionary.h"

namespace lumo {

class ISaveable {
 public:
  virtual ~ISaveable() = default;

  // Name of the section; unique among registered objects.
  virtual std::string SaveId() const = 0;
  // The section's contents at this moment, freshly built.
  virtual SaveDictionary Save() const = 0;
};

}  // namespace lumo
