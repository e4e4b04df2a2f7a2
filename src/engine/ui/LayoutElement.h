// Overrides the sizes a layout group reads for this element (negative = not overridden), or
// takes it out of layout altogether.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace engine
