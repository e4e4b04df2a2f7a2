// An event sent before the bus saw its first frame, held back until that frame.
#pragma once

#include <string>

#include "engine/core/Boxed.h"

namespace lumo {

struct EarlyEvent {
  std::string eventId;
  engine::Boxed data;
};

}  // namespace lumo
