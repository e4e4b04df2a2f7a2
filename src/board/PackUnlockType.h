// How a level pack opens: always, or once the player has enough stars.
#pragma once

#include <cstdint>

namespace lumo::pathgrid {

enum class PackUnlockType : int32_t {
  None = 0,
  Stars = 1,
};

}  // namespace lumo::pathgrid
