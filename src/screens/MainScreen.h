// The home screen ("main"): title art, the play button, the challenge and settings entries.
// It has no behaviour of its own beyond the base screen's safe-area fit; its buttons are
// wired where the scene builds it.
#pragma once

#include "ui/Screen.h"

namespace lumo::pathgrid {

class MainScreen : public lumo::Screen {};

}  // namespace lumo::pathgrid
