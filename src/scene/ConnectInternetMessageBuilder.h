// Builds the no-connection notice the game manager raises at every level start: a small
// strip near the top that goes away by itself once the network is back.
#pragma once

#include "scene/SceneParts.h"

namespace lumo::pathgrid {

class ConnectInternetMessageBuilder {
 public:
  static void Build(SceneParts& parts);
};

}  // namespace lumo::pathgrid
